// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An open regular file reached through positioned, durable POSIX I/O: the one way both programs
// write what they keep, and the one failure they report of it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// A failed file operation: the system's reason in the user's words (what(), one of
// DictionaryMessages.h), why the system gave it ("a FIFO, not a file", "permission denied")
// and, once a layer that knows it has added it, what was being done to which file ("writing
// record 3", "reading VOCARIN.DAT.reviews").
class FileError : public std::runtime_error {
public:
    explicit FileError(std::string_view reason, std::string place = {}, std::string why = {})
        : std::runtime_error(std::string(reason)), place_(std::move(place)), why_(std::move(why)) {}
    // Not checked by UBSan's vptr check, which needs a free descriptor: the failure may be that
    // none is left.
    __attribute__((no_sanitize("vptr"))) const std::string& place() const { return place_; }
    __attribute__((no_sanitize("vptr"))) const std::string& why() const { return why_; }
    // The place with the system's reason after it: "reading V.DAT.reviews: a FIFO, not a file".
    std::string placeAndWhy() const {
        if (why_.empty() || place_.empty()) {
            return place_.empty() ? why_ : place_;
        }
        return place_ + ": " + why_;
    }

private:
    std::string place_;
    std::string why_;
};

// Throws the failure being handled again with place ("appending to FILE"), unless a deeper
// layer named its place already.
[[noreturn]] void rethrowAt(const FileError& failure, std::string place);

// Whether path is a symbolic link that may be followed: one the learner (or root) made, as
// Linux's protected_symlinks rule has it in sticky directories, since a link that another user
// planted in a shared directory could lead a write to any file the learner may write. False
// when path is no link; throws FileError (ACCESS_ERROR, "a link made by another user") for a
// link of another user's.
bool mayFollowLinkAt(const std::string& path);

// Waits until the directory entries of path's directory (a file made, renamed or removed
// there) are on the disk. Throws FileError.
void syncDirectoryOf(const std::string& path);

// Called once at start-up: a file size limit then fails a write with EFBIG ("Disk full")
// instead of killing the program with SIGXFSZ.
void ignoreFileSizeSignal();

class PosixFile {
public:
    // Opens path for reading and writing, creating it (and syncing its directory) when missing.
    // A file that may not be written is opened for reading; a path that is not a regular file
    // is refused without blocking, and so is a link of another user's (mayFollowLinkAt).
    // Throws FileError.
    static PosixFile open(const std::string& path);

    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&&) = delete;
    ~PosixFile(); // closes without reporting
    void close(); // throws FileError when the system reports a failure

    // Throws the failure a write would meet on a file opened for reading only.
    void checkWritable() const;
    bool isWritable() const { return readOnlyReason_ == 0; }
    // True while path still names this file: false once it was removed, or replaced by another
    // file (as editors and sync tools do: write a copy, then rename it over the original).
    bool isAt(const std::string& path) const;
    std::int64_t size() const;
    // The device and inode number: which file this is, whatever its name now.
    std::pair<std::uint64_t, std::uint64_t> identity() const;
    // Reads until out is full or the file ends; returns the bytes read.
    std::size_t readAt(std::int64_t offset, std::span<char> out) const;
    // Writes all of data at offset and waits until it is on the disk. A failed sync is not
    // retried: the kernel may already have dropped the unwritten pages.
    void writeDurably(std::int64_t offset, std::span<const char> data);
    // Cuts the file to size bytes and waits until that is on the disk.
    void truncateDurably(std::int64_t size);
    // Writes data at end, where the file ends, as writeDurably does. When that fails, what part
    // of data reached the file is cut off again, so that nothing half written counts as kept
    // later, and the write's failure is thrown (a failed cut leaves the part for the next append
    // to overwrite).
    void appendDurably(std::int64_t end, std::span<const char> data);

    // Called while another program holds a lock that conflicts for longer than half a second;
    // it returns within about a second and the lock is then tried again. call counts from 0
    // within one wait. Without it the lock is waited for in the system.
    using LockWait = std::function<void(int call)>;

    // An open-file-description lock on the whole file, released when destroyed. OFD locks
    // belong to this descriptor alone, so closing another descriptor of the file keeps them.
    // While a program waits for one, it says so on a byte of its own past the file's lock, so
    // that a holder who takes the lock again and again can give way (see giveWay).
    class Lock {
    public:
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();

    private:
        friend class PosixFile;
        Lock(int fd, short type, const LockWait& wait);
        int fd_;
    };
    Lock lockShared(const LockWait& wait = {}) const;
    Lock lockExclusive(const LockWait& wait = {}) const;
    // Returns at once when no program waits for the lock, else once every one that was waiting
    // has taken it, and a moment later. The kernel does not queue lock waiters: one who locks
    // again at once after unlocking would keep the lock for as long as it has work, so such a
    // holder calls this between its turns.
    void giveWay() const;

private:
    PosixFile(int fd, int readOnlyReason) : fd_(fd), readOnlyReason_(readOnlyReason) {}

    int fd_;
    int readOnlyReason_; // why the file is open for reading only, 0 when it is writable
};
