// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Files that keep one line per finished game, appended and never rewritten, so that earlier
// games survive a crash or a full disk. A line cut off by a crash, or not whole for any other
// reason, is skipped when read, and the next append ends it first so that it spoils only itself.
#include <functional>
#include <string>
#include <string_view>

// Appends line and a line feed by the learning core's durable append, making the directory
// when missing, and returns once the bytes are on the disk. Throws FileError, naming the file
// and what was being done; the earlier lines are then as they were.
void AppendLine(const std::string& path, std::string_view line);

// Hands each whole line (ended by a line feed, given without it) to take, oldest first. Nothing
// when the file cannot be read.
void ReadWholeLines(const std::string& path, const std::function<void(std::string_view)>& take);

// <XDG_DATA_HOME or ~/.local/share>/klavirun/<name>; empty when neither gives an absolute place.
// Either argument may be null.
std::string DataFilePath(const char* dataHome, const char* home, const char* name);
