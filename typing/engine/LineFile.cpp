// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/LineFile.h"

#include "dictionary/DictionaryMessages.h"
#include "dictionary/PosixFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/types.h>

void AppendLine(const std::string& path, std::string_view line) {
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw FileError(messageForError(error.value()),
                        "making the directory " + directory.string());
    }
    try {
        PosixFile file = PosixFile::open(path);
        file.checkWritable();
        {
            // Two games that end at once append one after the other.
            const auto lock = file.lockExclusive();
            const std::int64_t end = file.size();
            std::string bytes;
            bytes.reserve(line.size() + 2);
            // A line cut off by an earlier crash is ended first, so that it spoils only itself.
            char last = '\n';
            if (end > 0 && file.readAt(end - 1, {&last, 1}) == 1 && last != '\n') {
                bytes += '\n';
            }
            bytes += line;
            bytes += '\n';
            file.appendDurably(end, bytes);
        }
        file.close();
    } catch (const FileError& failure) {
        rethrowAt(failure, "appending to " + path);
    }
}

// Through stdio rather than a C++ stream: the first stream sets up the C++ library's locales,
// a few hundred kilobytes of a window's memory for files that are bytes and line feeds.
void ReadWholeLines(const std::string& path, const std::function<void(std::string_view)>& take) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return;
    }
    struct Buffer {
        char* Bytes = nullptr;
        std::size_t Capacity = 0;
        ~Buffer() { std::free(Bytes); }
    } line;
    ssize_t length = 0;
    while ((length = getline(&line.Bytes, &line.Capacity, file.get())) > 0) {
        if (line.Bytes[length - 1] != '\n') {
            break; // no line feed: cut off while being written
        }
        take({line.Bytes, static_cast<std::size_t>(length - 1)});
    }
}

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
