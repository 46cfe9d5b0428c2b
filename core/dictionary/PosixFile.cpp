// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/PosixFile.h"

#include "dictionary/DictionaryMessages.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(int error) {
    throw FileError(messageForError(error), {}, reasonForError(error));
}

[[noreturn]] void refuseNotAFile(mode_t mode) {
    throw FileError(ACCESS_ERROR, {}, std::string(notAFile(mode)));
}

// O_NONBLOCK keeps an open of a FIFO from waiting for a writer; it is cleared once the file is
// known to be regular. O_APPEND is never used: Linux would ignore pwrite's offset.
int openAs(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the new file's directory entry durable.
void syncDirectory(const std::string& path) {
    const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
    }
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result < 0) {
        fail(error);
    }
}

// The file's lock covers the bytes up to here, however long the file grows; the byte here is
// where waiters show themselves, each with a shared lock that a giving-way holder waits out.
constexpr off_t WAITING_MARK = off_t{1} << 62;

// The bytes from start, length of them, for an open-file-description lock of this type.
struct flock rangeOf(short type, off_t start, off_t length) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

// F_OFD_SETLKW, again after a signal.
void lockRange(int fd, short type, off_t start, off_t length) {
    struct flock range = rangeOf(type, start, length);
    while (::fcntl(fd, F_OFD_SETLKW, &range) < 0) {
        if (errno != EINTR) {
            fail(errno);
        }
    }
}

bool tryLockRange(int fd, short type, off_t start, off_t length) {
    struct flock range = rangeOf(type, start, length);
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

void unlockRange(int fd, off_t start, off_t length) {
    struct flock range = rangeOf(F_UNLCK, start, length);
    ::fcntl(fd, F_OFD_SETLK, &range);
}

void checkRegularFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) < 0) {
        fail(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        refuseNotAFile(status.st_mode);
    }
}

} // namespace

bool mayFollowLinkAt(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) < 0 || !S_ISLNK(link.st_mode)) {
        return false;
    }
    if (link.st_uid != ::geteuid() && link.st_uid != 0) {
        throw FileError(ACCESS_ERROR, {}, std::string(LINK_OF_ANOTHER_USER));
    }
    return true;
}

PosixFile PosixFile::open(const std::string& path) {
    // A name that is no link now is opened without following one put there meanwhile.
    const int follow = mayFollowLinkAt(path) ? 0 : O_NOFOLLOW;
    // A look before opening keeps devices from being opened at all; fstat below settles a
    // file replaced in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        refuseNotAFile(status.st_mode);
    }

    int readOnlyReason = 0;
    bool created = false;
    int fd = openAs(path, O_RDWR | follow);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        readOnlyReason = errno; // drills and searches still work; the first write fails
        fd = openAs(path, O_RDONLY | follow);
    } else if (fd < 0 && errno == ENOENT) {
        fd = openAs(path, O_RDWR | O_CREAT | O_EXCL);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) { // another tutor created it meanwhile
            fd = openAs(path, O_RDWR | follow);
        }
    }
    if (fd < 0) {
        fail(errno);
    }
    PosixFile file(fd, readOnlyReason);

    checkRegularFile(fd);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        fail(errno);
    }
    if (created) {
        if (::fsync(fd) < 0) {
            fail(errno);
        }
        syncDirectory(path);
    }
    return file;
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(other.fd_), readOnlyReason_(other.readOnlyReason_) {
    other.fd_ = -1;
}

PosixFile::~PosixFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void PosixFile::close() {
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close reports EINTR; it must not be closed again.
    if (::close(fd) < 0 && errno != EINTR) {
        fail(errno);
    }
}

std::pair<std::uint64_t, std::uint64_t> PosixFile::identity() const {
    struct stat status {};
    if (::fstat(fd_, &status) < 0) {
        fail(errno);
    }
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::int64_t PosixFile::size() const {
    struct stat status {};
    if (::fstat(fd_, &status) < 0) {
        fail(errno);
    }
    return status.st_size;
}

std::size_t PosixFile::readAt(std::int64_t offset, std::span<char> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void PosixFile::checkWritable() const {
    if (readOnlyReason_ != 0) {
        fail(readOnlyReason_); // EROFS: "Permission denied"; EACCES, EPERM: the access error
    }
}

bool PosixFile::isAt(const std::string& path) const {
    struct stat named {};
    struct stat open {};
    if (::fstat(fd_, &open) < 0) {
        fail(errno);
    }
    if (::stat(path.c_str(), &named) < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        fail(errno);
    }
    return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

void PosixFile::writeDurably(std::int64_t offset, std::span<const char> data) {
    checkWritable();
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put = ::pwrite(fd_, data.data() + done, data.size() - done,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            fail(errno);
        }
        if (put == 0) {
            throw FileError(DISK_FULL, {}, std::string(reasonForError(ENOSPC)));
        }
        done += static_cast<std::size_t>(put); // a short write is retried; a full disk then fails
    }
    if (::fdatasync(fd_) < 0) {
        fail(errno);
    }
}

void PosixFile::truncateDurably(std::int64_t size) {
    checkWritable();
    int result;
    do {
        result = ::ftruncate(fd_, static_cast<off_t>(size));
    } while (result < 0 && errno == EINTR);
    if (result < 0 || ::fdatasync(fd_) < 0) {
        fail(errno);
    }
}

void PosixFile::appendDurably(std::int64_t end, std::span<const char> data) {
    try {
        writeDurably(end, data);
    } catch (const FileError&) {
        try {
            truncateDurably(end);
        } catch (const FileError&) {
        }
        throw;
    }
}

PosixFile::Lock::Lock(int fd, short type, const LockWait& wait) : fd_(fd) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_len = WAITING_MARK;
    if (::fcntl(fd_, F_OFD_SETLK, &range) == 0) {
        return; // free, as it mostly is: no waiting to show
    }
    // Shown only while waiting, and only tried: the mark is taken away for no more than a
    // moment by a holder giving way (or kept by a program that locks the whole file), and
    // a waiter not shown only waits one turn longer.
    struct WaitingShown {
        int fd;
        bool shown = tryLockRange(fd, F_RDLCK, WAITING_MARK, 1);
        ~WaitingShown() {
            if (shown) {
                unlockRange(fd, WAITING_MARK, 1);
            }
        }
    } waiting{fd_};
    // With a wait, the lock is only tried, so the caller keeps the keyboard between tries. A
    // lock held for a moment (another tutor's or an import's single write) is waited out
    // quietly first, so the caller hears only of a holder that keeps it.
    const int command = wait ? F_OFD_SETLK : F_OFD_SETLKW;
    constexpr int QUIET_TRIES = 100;
    constexpr timespec QUIET_PAUSE{0, 5'000'000}; // 5 ms
    for (int tries = 0, call = 0; ::fcntl(fd_, command, &range) < 0;) {
        if (errno == EAGAIN || errno == EACCES) {
            if (++tries <= QUIET_TRIES) {
                ::nanosleep(&QUIET_PAUSE, nullptr);
            } else {
                wait(call++);
            }
        } else if (errno != EINTR) {
            fail(errno);
        }
    }
}

PosixFile::Lock::~Lock() {
    unlockRange(fd_, 0, WAITING_MARK);
}

void PosixFile::giveWay() const {
    if (tryLockRange(fd_, F_WRLCK, WAITING_MARK, 1)) { // nobody waits
        unlockRange(fd_, WAITING_MARK, 1);
        return;
    }
    lockRange(fd_, F_WRLCK, WAITING_MARK, 1);
    unlockRange(fd_, WAITING_MARK, 1);
    // A tutor's save takes a few locks in a row (is there room, then the write): a moment more
    // lets it take them all in this turn rather than one a turn.
    constexpr timespec TURN{0, 50'000'000}; // 50 ms
    ::nanosleep(&TURN, nullptr);
}

PosixFile::Lock PosixFile::lockShared(const LockWait& wait) const {
    return Lock(fd_, F_RDLCK, wait);
}

PosixFile::Lock PosixFile::lockExclusive(const LockWait& wait) const {
    return Lock(fd_, F_WRLCK, wait);
}

// Not checked by UBSan's vptr check, which needs a free descriptor: the failure may be that none
// is left.
__attribute__((no_sanitize("vptr"))) void rethrowAt(const FileError& failure, std::string place) {
    if (!failure.place().empty()) {
        throw;
    }
    throw FileError(failure.what(), std::move(place), failure.why());
}

void syncDirectoryOf(const std::string& path) {
    syncDirectory(path);
}

void ignoreFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}
