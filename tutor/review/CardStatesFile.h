// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The file beside a review log that keeps a copy of its card states. Nothing here ever fails
// aloud: the copy only saves time, so a copy that cannot be read or written is no copy.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* CARD_STATES_SUFFIX = ".states";

std::string cardStatesBesideLog(const std::string& logPath);

// The file's bytes; none when it is missing, cannot be read, is not a regular file or is longer
// than maxSize.
std::vector<char> readCardStatesFile(const std::string& path, std::size_t maxSize);

// Replaces the file with bytes: they are written under a name of their own beside it and then
// renamed over it, so that a reader finds a whole copy, old or new, and two writers at once
// each leave a whole one. Not synced: a copy a crash cuts short fails its check and is passed
// over. A read-only directory, a full disk or any other failure leaves no new copy, silently.
void writeCardStatesFile(const std::string& path, std::span<const char> bytes);
