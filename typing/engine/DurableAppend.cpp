// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/DurableAppend.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so it must be called before any other call that may change it, such as close.
std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// One write may take only part of the bytes: if 4 of 10 go in, the loop goes on with the other 6.
// On false, errno holds the cause for Reason.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                // A write of nothing sets no errno, and Reason would otherwise report an older
                // error.
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// Returns an empty string on success, otherwise the reason in words. The line must hold no line
// feed, or ReadWholeLines would hand it back as several.
std::string AppendLineDurably(const std::string& path, std::string_view line) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        return "cannot make its directory: " + error.message();
    }
    // Opened for reading too, since pread looks at the last byte below.
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Reason("cannot open it");
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const std::string reason = Reason("cannot examine it");
        close(fd);
        return reason;
    }
    std::string bytes;
    bytes.reserve(line.size() + 2);
    // A line cut off by an earlier crash is ended first, so that it spoils only itself.
    char last = '\n';
    // After a file ending in "ab", the line "cd" is written as a line feed, "cd" and a line feed.
    // An empty file needs no leading one.
    if (info.st_size > 0 && pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        bytes += '\n';
    }
    bytes += line;
    bytes += '\n';
    std::string reason;
    if (!WriteAll(fd, bytes) || fdatasync(fd) != 0) {
        // Taken before ftruncate, which may overwrite errno.
        reason = Reason("cannot write it");
        // Take back what part of the line went in; the earlier lines are untouched either way.
        if (ftruncate(fd, info.st_size) != 0) {
            reason += " (a cut-off line is left at its end, and is skipped when read)";
        }
    }
    // An earlier reason is kept, as it names the first failure.
    if (close(fd) != 0 && reason.empty()) {
        reason = Reason("cannot write it");
    }
    return reason;
}

// A file that cannot be opened gives no lines. The view passed to take holds only during that
// call, because the next line reuses the string.
void ReadWholeLines(const std::string& path, const std::function<void(std::string_view)>& take) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) {
            break; // no line feed: cut off while being written
        }
        take(line);
    }
}

// A base that is null or not an absolute path is passed over. With no dataHome and a home of "/h",
// the result lies in /h/.local/share/klavirun; with neither usable it is empty.
std::string DataFilePath(const char* dataHome, const char* home, const char* name) {
    std::filesystem::path base;
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else if (home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return (base / "klavirun" / name).string();
}
