// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewLog.h"

#include "dictionary/DictionaryMessages.h"
#include "review/LogScan.h"
#include "review/ReviewMessages.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    throw FileError(messageForError(errno));
}

// Renames from to to unless to exists; errno tells why not.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the no-replace rename: a second link never replaces either.
    if (::link(from.c_str(), to.c_str()) < 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

struct EntryHash {
    std::size_t operator()(const ReviewEntry& entry) const {
        const auto bytes = encodeEntry(entry);
        return std::hash<std::string_view>{}(std::string_view(bytes.data(), bytes.size()));
    }
};

std::string_view whatIsWrong(LogState why) {
    return why == LogState::NewerVersion ? LOG_NEWER_VERSION : LOG_START_DAMAGED;
}

} // namespace

ReviewLog::ReviewLog(std::string path, LogUse use) : path_(std::move(path)), use_(use) {}

std::string ReviewLog::besideDictionary(const std::string& dictionaryPath) {
    return dictionaryPath + REVIEW_LOG_SUFFIX;
}

std::string ReviewLog::takeNotice() {
    return std::exchange(notice_, {});
}

void ReviewLog::setAside(LogState why) {
    // The file stays open (its lock is still held); the next append finds the name free.
    entries_.clear();
    end_ = 0;
    const std::string told = std::string(LOG_NAMED) + path_ + std::string(whatIsWrong(why));
    for (int n = 1;; ++n) {
        std::string aside = path_ + ".damaged";
        if (n > 1) {
            aside += '-';
            aside += std::to_string(n);
        }
        if (renameWithoutReplacing(path_, aside)) {
            notice_ = told + std::string(LOG_KEPT_AS) + aside + std::string(LOG_STARTS_AFRESH);
            if (why != LogState::NewerVersion) {
                notice_ += std::string(LOG_BRING_BACK) + aside;
            }
            return;
        }
        if (errno != EEXIST) {
            const std::string_view reason = messageForError(errno);
            notice_ = told + std::string(LOG_NOT_SET_ASIDE) + std::string(reason);
            // Never written over: the reviews of this run are not kept.
            refusal_ = notice_;
            return;
        }
    }
}

void ReviewLog::refuseAppends(LogState why) {
    entries_.clear();
    end_ = 0;
    notice_ = std::string(LOG_NAMED) + path_ + std::string(whatIsWrong(why)) +
              std::string(LOG_LEFT_ALONE);
    refusal_ = notice_;
}

std::optional<std::string> ReviewLog::appendRefusal() const {
    if (refusal_) {
        return *refusal_;
    }
    struct stat status {};
    if (::stat(path_.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            return notKept(ACCESS_ERROR);
        }
        if (::access(path_.c_str(), W_OK) != 0) {
            return notKept(messageForError(errno));
        }
        return std::nullopt;
    }
    if (errno != ENOENT) {
        return notKept(messageForError(errno));
    }
    const std::size_t slash = path_.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        return notKept(messageForError(errno));
    }
    return std::nullopt;
}

std::string ReviewLog::notKept(std::string_view reason) const {
    if (refusal_ && reason == *refusal_) {
        return *refusal_;
    }
    std::string message = std::string(REVIEWS_NOT_KEPT_IN) + path_ + ": " + std::string(reason);
    struct stat status {};
    if (reason == DISK_FULL) {
        message += REMEDY_FREE_SPACE;
    } else if (::stat(path_.c_str(), &status) == 0) {
        message += S_ISREG(status.st_mode) ? REMEDY_WRITABLE : REMEDY_NOT_A_FILE;
    } else if (errno == ENOENT) {
        message += REMEDY_DIRECTORY;
    }
    return message;
}

bool ReviewLog::catchUp(bool writing) {
    const std::int64_t size = file_->size();
    if (size < end_) { // cut or replaced by another program: read it again
        entries_.clear();
        end_ = 0;
    }
    LogScan scan;
    std::int64_t from = end_;
    if (end_ == 0) {
        std::array<char, HEADER_SIZE> header{};
        const std::size_t got = file_->readAt(0, header);
        scan = got < HEADER_SIZE ? scanShortLog({header.data(), got}) : scanLog(header, entries_);
        from = static_cast<std::int64_t>(got);
    }
    if (scan.state == LogState::Sound && from >= static_cast<std::int64_t>(HEADER_SIZE)) {
        // Read in pieces of whole entries, so that a long log needs no buffer of its size.
        constexpr std::size_t PIECE = 1 << 20;
        std::vector<char> piece(PIECE - PIECE % ENTRY_SIZE);
        entries_.reserve(entries_.size() + static_cast<std::size_t>(size - from) / ENTRY_SIZE);
        EntryScanner scanner(entries_);
        std::size_t got = 0;
        do {
            got = file_->readAt(from, piece);
            const std::size_t whole = got - got % ENTRY_SIZE;
            scanner.feed({piece.data(), whole});
            from += static_cast<std::int64_t>(whole);
        } while (got == piece.size());
        const std::int64_t header = scan.validBytes;
        scan = scanner.finish(got % ENTRY_SIZE != 0);
        scan.validBytes += header;
    }
    if (scan.state == LogState::UnreadableHeader || scan.state == LogState::NewerVersion) {
        if (use_ == LogUse::Reviewing) {
            setAside(scan.state);
            return false;
        }
        refuseAppends(scan.state);
        return true;
    }
    end_ += scan.validBytes;
    if (scan.skipped > 0) {
        notice_ = std::string(LOG_NAMED) + path_ + ": " +
                  (scan.skipped == 1 ? std::string(LOG_ONE_SKIPPED)
                                     : std::to_string(scan.skipped) + std::string(LOG_SKIPPED)) +
                  std::string(LOG_OTHERS_KEPT);
    }
    if (scan.state == LogState::TornEnd && (writing || use_ == LogUse::Reviewing) &&
        file_->isWritable()) {
        file_->truncateDurably(end_);
    }
    return true;
}

void ReviewLog::load() {
    file_.reset();
    entries_.clear();
    end_ = 0;
    refusal_.reset();
    if (!exists(path_)) {
        return;
    }
    file_.emplace(PosixFile::open(path_));
    if (file_->isWritable() && use_ == LogUse::Reviewing) {
        const auto lock = file_->lockExclusive();
        catchUp(false);
    } else {
        const auto lock = file_->lockShared();
        catchUp(false);
    }
}

void ReviewLog::openForAppend() {
    if (refusal_) {
        throw FileError(*refusal_);
    }
    if (!file_ || !file_->isAt(path_)) {
        if (file_) { // set aside or removed by another tutor: its entries stay in memory
            end_ = 0;
        }
        file_.emplace(PosixFile::open(path_));
    }
    file_->checkWritable();
}

template <typename Select> void ReviewLog::appendLocked(Select select) {
    for (;;) {
        openForAppend();
        const auto lock = file_->lockExclusive();
        if (!file_->isAt(path_) || !catchUp(true)) {
            continue; // the log was replaced meanwhile: append to the one the name leads to
        }
        if (refusal_) {
            throw FileError(*refusal_);
        }
        const std::vector<ReviewEntry> chosen = select();
        if (chosen.empty()) {
            return;
        }
        std::vector<char> bytes;
        if (end_ == 0) {
            const auto header = logHeader();
            bytes.assign(header.begin(), header.end());
        }
        for (const ReviewEntry& entry : chosen) {
            const auto encoded = encodeEntry(entry);
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        file_->appendDurably(end_, bytes);
        end_ += static_cast<std::int64_t>(bytes.size());
        entries_.insert(entries_.end(), chosen.begin(), chosen.end());
        return;
    }
}

void ReviewLog::append(std::span<const ReviewEntry> entries) {
    appendLocked([&] { return std::vector<ReviewEntry>(entries.begin(), entries.end()); });
}

MergeCount ReviewLog::merge(const std::string& otherPath) {
    if (!exists(otherPath)) {
        throw FileError(NO_REVIEW_LOG);
    }
    std::vector<ReviewEntry> theirs;
    MergeCount count;
    {
        PosixFile other = PosixFile::open(otherPath);
        std::vector<char> bytes(static_cast<std::size_t>(other.size()));
        bytes.resize(other.readAt(0, bytes));
        const LogScan scan = scanAnyLog(bytes, theirs);
        if (scan.state == LogState::NewerVersion) {
            throw FileError(std::string(LOG_NAMED) + otherPath + std::string(LOG_NEWER_VERSION));
        }
        if (theirs.empty() && scan.headers == 0) {
            throw FileError(NOT_A_REVIEW_LOG);
        }
        count.skipped = scan.skipped;
    }
    appendLocked([&] {
        std::unordered_set<ReviewEntry, EntryHash> known(entries_.begin(), entries_.end());
        std::vector<ReviewEntry> missing;
        for (const ReviewEntry& entry : theirs) {
            if (known.insert(entry).second) {
                missing.push_back(entry);
            }
        }
        count.added = missing.size();
        return missing;
    });
    return count;
}
