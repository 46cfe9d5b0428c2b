// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The benchmark's own directory, made once a run and removed by its main at the end.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

enum class ScratchPlace {
    TemporaryDirectory, // where a file's writes reach a disk, as the figure means
    Memory,             // /dev/shm where it can be written: the figure is of the program's work
};

// A new directory named NAME-XXXXXX.
inline std::filesystem::path makeScratch(const char* name, ScratchPlace place) {
    const std::filesystem::path base =
        place == ScratchPlace::Memory && ::access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}
