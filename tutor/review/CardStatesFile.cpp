// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/CardStatesFile.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool writeAll(int fd, std::span<const char> bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return true;
}

bool readAll(int fd, std::span<char> out) {
    while (!out.empty()) {
        const ssize_t got = ::read(fd, out.data(), out.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        out = out.subspan(static_cast<std::size_t>(got));
    }
    return true;
}

// A name no other writer uses at the same time: this process's number and a count of its own.
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> made{0};
    return path + '.' + std::to_string(::getpid()) + '-' + std::to_string(made++) + ".new";
}

} // namespace

std::string cardStatesBesideLog(const std::string& logPath) {
    return logPath + CARD_STATES_SUFFIX;
}

std::vector<char> readCardStatesFile(const std::string& path, std::size_t maxSize) {
    // O_NONBLOCK: a FIFO put in the copy's place must not make the tutor wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        return {};
    }
    std::vector<char> bytes(static_cast<std::size_t>(status.st_size));
    if (!readAll(file.get(), bytes)) {
        return {};
    }
    return bytes;
}

void writeCardStatesFile(const std::string& path, std::span<const char> bytes) {
    const std::string temporary = temporaryName(path);
    // The review log was opened first, which set the file size signal aside: a file size
    // limit fails the write instead of ending the tutor.
    Descriptor file(::open(temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666));
    if (file.get() < 0) {
        return;
    }
    const bool written = writeAll(file.get(), bytes);
    if (!file.close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
    }
}
