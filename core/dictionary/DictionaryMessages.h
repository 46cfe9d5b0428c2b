// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts of the dictionary's fatal errors, each the user's own words.
#include <string>
#include <string_view>

inline constexpr std::string_view DISK_FULL = "Disk full";
inline constexpr std::string_view PATH_NOT_FOUND = "Path not found";
inline constexpr std::string_view TOO_MANY_FILES = "Too many files";
inline constexpr std::string_view PERMISSION_DENIED = "Permission denied";
inline constexpr std::string_view ACCESS_ERROR = "Path/File access error";
inline constexpr std::string_view BAD_RECORD_NUMBER = "Bad record number";
inline constexpr std::string_view TOO_MANY_RECORDS = "Dictionary has more than 32767 records";
inline constexpr std::string_view DICTIONARY_FULL = "Dictionary full (32767 records)";
inline constexpr std::string_view LINK_OF_ANOTHER_USER = "a link made by another user";
inline constexpr std::string_view IMPORT_INTERRUPTED = "an import into ";
inline constexpr std::string_view IMPORT_NOTHING_KEPT =
    " was interrupted; nothing of it was kept: run it again";

// The message for a failed system call's error number.
std::string_view messageForError(int error);
// Why, in a few words of the system's: "permission denied", "file name too long".
std::string reasonForError(int error);
// Why a path that names no regular file is refused: "a FIFO, not a file".
std::string_view notAFile(unsigned int mode);
