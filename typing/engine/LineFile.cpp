// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/LineFile.h"

#include "dictionary/DictionaryMessages.h"
#include "dictionary/PosixFile.h"

#include <filesystem>
#include <fstream>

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
