// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WordFileCheck.h"

#include "app/Texts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Finds out why a word file cannot be read and words the warning about it. NoWordFileText writes
// the first line and puts WordFileProblem's answer, if there is one, beneath it. AbsolutePath
// stands apart and only gives a path its full form.
std::string WordFileProblem(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno)) + ".";
    // The kind of file is settled before the trial open, since opening a directory with O_RDONLY
    // succeeds and would pass for a readable file.
    if (S_ISDIR(info.st_mode))
        return NotAFileDirectory;
    if (S_ISFIFO(info.st_mode))
        return NotAFileFifo;
    if (!S_ISREG(info.st_mode))
        return NotAFileOther;
    // Opened without blocking, only to learn whether reading is allowed.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string(std::strerror(errno)) + ".";
    close(fd);
    return {};
}

std::string NoWordFileText(const std::string& path) {
    const bool stated = std::filesystem::path(path).filename() == WordFileName;
    std::string text = stated ? NoWordFile : NoWordFilePrefix + path;
    const std::string problem = WordFileProblem(path);
    if (!problem.empty())
        text += "\n" + problem;
    return text;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // This works on the text alone: "a/../b" becomes "b" even where a is a symbolic link.
    return error ? path : absolute.lexically_normal().string();
}
