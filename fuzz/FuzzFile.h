// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A scratch file, rewritten with each input, for code that reads a file by name. It lives on a
// memory file system where there is one, so an input costs no disk I/O, and goes at exit.
class FuzzFile {
public:
    explicit FuzzFile(const char* name)
        : directory_(std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz." +
                     std::to_string(getpid())),
          path_(directory_ + "/" + name) {
        mkdir(directory_.c_str(), 0700);
    }
    ~FuzzFile() {
        unlink(path_.c_str());
        rmdir(directory_.c_str());
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& path() const { return path_; }

    void write(const std::uint8_t* data, std::size_t size) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size))
            std::abort();
        std::fclose(file);
    }

private:
    std::string directory_;
    std::string path_;
};
