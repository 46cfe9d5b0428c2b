// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/AppendJournal.h"

#include "dictionary/DictionaryMessages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "VOCARINP journal", then little-endian 64-bit words: where the append began, the file's
// device and inode, and a check of the 40 bytes before it.
constexpr std::string_view MAGIC = "VOCARINP journal";
// The 16 bytes of MAGIC and four words of 8 bytes: the offset at 16, the device at 24, the inode
// at 32 and the check at 40.
constexpr std::size_t JOURNAL_SIZE = 48;
using JournalBytes = std::array<unsigned char, JOURNAL_SIZE>;

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 and six zeros.
// get() reverses it.
void put(JournalBytes& bytes, std::size_t at, std::uint64_t value) {
    for (std::size_t n = 0; n < 8; ++n) {
        bytes[at + n] = static_cast<unsigned char>(value >> (8 * n));
    }
}

std::uint64_t get(const JournalBytes& bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t n = 0; n < 8; ++n) {
        value |= std::uint64_t{bytes[at + n]} << (8 * n);
    }
    return value;
}

// The check leaves out its own 8 bytes, so it must be computed after the other fields are set.
std::uint64_t checkOf(const JournalBytes& bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ULL; // FNV-1a
    for (std::size_t n = 0; n < JOURNAL_SIZE - 8; ++n) {
        hash = (hash ^ bytes[n]) * 0x100000001B3ULL;
    }
    return hash;
}

// The error comes as an argument because close and unlink, called before some failures are
// reported, may change errno.
[[noreturn]] void fail(int error, const std::string& journal) {
    throw FileError(messageForError(error), "writing " + journal, reasonForError(error));
}

// What the journal at path says, when it is a whole journal of ours: the offset and identity.
struct Journal {
    std::int64_t offset;
    std::pair<std::uint64_t, std::uint64_t> identity;
};

// nullopt when there is no journal, or none this program wrote whole (a link is never one).
std::optional<Journal> readJournal(const std::string& path) {
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps the open from waiting for a
    // writer when the name is a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP) {
            return std::nullopt;
        }
        throw FileError(messageForError(errno), "reading " + path, reasonForError(errno));
    }
    JournalBytes bytes{};
    struct stat status {};
    // Stays -1 for anything but a regular file, which then counts as no journal.
    ssize_t got = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        got = ::read(fd, bytes.data(), bytes.size());
    }
    ::close(fd);
    if (got != static_cast<ssize_t>(JOURNAL_SIZE) ||
        !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin()) ||
        get(bytes, JOURNAL_SIZE - 8) != checkOf(bytes)) {
        return std::nullopt;
    }
    return Journal{static_cast<std::int64_t>(get(bytes, 16)), {get(bytes, 24), get(bytes, 32)}};
}

void removeJournal(const std::string& path) {
    if (::unlink(path.c_str()) < 0 && errno != ENOENT) {
        throw FileError(messageForError(errno), "removing " + path, reasonForError(errno));
    }
    // Without this a crash could bring the removed name back, and the next opening would cut off
    // an append that was complete.
    syncDirectoryOf(path);
}

} // namespace

std::string journalBeside(const std::string& dictionaryPath) {
    return dictionaryPath + JOURNAL_SUFFIX;
}

bool undoInterruptedAppend(const std::string& dictionaryPath, PosixFile& file) {
    const std::string path = journalBeside(dictionaryPath);
    struct stat status {};
    if (::lstat(path.c_str(), &status) < 0 || !S_ISREG(status.st_mode)) {
        return false; // no journal of ours: nothing is ever cut
    }
    const std::optional<Journal> journal = readJournal(path);
    bool undone = false;
    // With the offset at 3400, a file of 5000 bytes is cut to 3400; one of 3400 gained nothing and
    // is left alone.
    if (journal && journal->identity == file.identity() && file.size() > journal->offset) {
        file.truncateDurably(journal->offset);
        undone = true;
    }
    // Comes after the cut, so that a cut that throws leaves the journal for another try. A stale
    // journal must go too, since the constructor's O_EXCL refuses a name that exists.
    removeJournal(path);
    return undone;
}

AppendJournal::AppendJournal(const std::string& dictionaryPath, const PosixFile& file,
                             std::int64_t offset)
    : path_(journalBeside(dictionaryPath)) {
    JournalBytes bytes{};
    std::copy(MAGIC.begin(), MAGIC.end(), bytes.begin());
    put(bytes, 16, static_cast<std::uint64_t>(offset));
    const auto [device, inode] = file.identity();
    put(bytes, 24, device);
    put(bytes, 32, inode);
    put(bytes, JOURNAL_SIZE - 8, checkOf(bytes));
    // A new file, never a name that exists: a link planted there is not followed.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail(errno, path_);
    }
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    // A short write sets no errno: 20 bytes of 48 written is reported as ENOSPC.
    const int error = put < 0 ? errno : ENOSPC;
    if (put != static_cast<ssize_t>(bytes.size()) || ::fdatasync(fd) < 0) {
        // A full count here means that fdatasync failed, so errno is still its own; it is saved
        // before the cleaning up.
        const int reason = put == static_cast<ssize_t>(bytes.size()) ? errno : error;
        ::close(fd);
        ::unlink(path_.c_str());
        fail(reason, path_);
    }
    ::close(fd);
    // The new name must be on the disk before the caller writes a record, or a crash could leave
    // records with no journal to undo them.
    syncDirectoryOf(path_);
}

// Until the journal is gone, the next opening would cut off even a complete append.
void AppendJournal::finish() {
    removeJournal(path_);
}

std::string interruptedImportMessage(const std::string& dictionaryPath) {
    return std::string(IMPORT_INTERRUPTED) + dictionaryPath + std::string(IMPORT_NOTHING_KEPT);
}

std::optional<std::string> undoInterruptedImport(const std::string& dictionaryPath) {
    struct stat status {};
    // The usual case, no journal, ends here without opening or locking the dictionary.
    if (::lstat(journalBeside(dictionaryPath).c_str(), &status) < 0 ||
        ::stat(dictionaryPath.c_str(), &status) < 0) {
        return std::nullopt;
    }
    PosixFile file = PosixFile::open(dictionaryPath);
    // The file cannot be cut back through this opening, so the journal stays for a program that
    // can write.
    if (!file.isWritable()) {
        return std::nullopt;
    }
    const auto lock = file.lockExclusive();
    // The name is checked first, under the lock: if the file was replaced while the lock was
    // awaited, neither it nor the journal is touched.
    if (!file.isAt(dictionaryPath) || !undoInterruptedAppend(dictionaryPath, file)) {
        return std::nullopt;
    }
    return interruptedImportMessage(dictionaryPath);
}
