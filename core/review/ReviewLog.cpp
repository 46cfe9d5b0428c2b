// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewLog.h"

#include "dictionary/DictionaryMessages.h"
#include "review/ConflictCopies.h"
#include "review/FileWords.h"
#include "review/LogScan.h"
#include "review/ReviewMessages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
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
    content_ = {};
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
    content_ = {};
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
        content_ = {};
        end_ = 0;
    }
    LogScan scan;
    std::int64_t from = end_;
    if (end_ == 0) {
        std::array<char, HEADER_SIZE> header{};
        const std::size_t got = file_->readAt(0, header);
        scan = got < HEADER_SIZE ? scanShortLog({header.data(), got}) : scanLog(header, content_);
        from = static_cast<std::int64_t>(got);
    }
    if (scan.state == LogState::Sound && from >= static_cast<std::int64_t>(HEADER_SIZE)) {
        // Read in pieces of whole entries, so that a long log needs no buffer of its size.
        constexpr std::size_t PIECE = 1 << 20;
        std::vector<char> piece(PIECE - PIECE % ENTRY_SIZE);
        content_.reviews.reserve(content_.reviews.size() +
                                 static_cast<std::size_t>(size - from) / ENTRY_SIZE);
        EntryScanner scanner(content_);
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
    content_ = {};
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
        const LogContent chosen = select();
        if (chosen.reviews.empty() && chosen.edits.empty()) {
            return;
        }
        std::vector<char> bytes;
        const auto header = logHeader();
        if (end_ == 0) {
            bytes.assign(header.begin(), header.end());
        }
        for (const ReviewEntry& entry : chosen.reviews) {
            const auto encoded = encodeEntry(entry);
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        for (const PairEdit& edit : chosen.edits) {
            const auto encoded = encodeEdit(edit);
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
            bytes.insert(bytes.end(), header.begin(), header.end());
        }
        file_->appendDurably(end_, bytes);
        end_ += static_cast<std::int64_t>(bytes.size());
        content_.reviews.insert(content_.reviews.end(), chosen.reviews.begin(),
                                chosen.reviews.end());
        content_.edits.insert(content_.edits.end(), chosen.edits.begin(), chosen.edits.end());
        return;
    }
}

void ReviewLog::append(std::span<const ReviewEntry> entries) {
    appendLocked([&] { return LogContent{{entries.begin(), entries.end()}, {}}; });
}

void ReviewLog::appendEdit(const PairEdit& edit) {
    appendLocked([&] { return LogContent{{}, {edit}}; });
}

LogContent ReviewLog::missingFrom(const LogContent& theirs, const CardOf& cardOf) const {
    // A review is the same when its time, card and grade are, whichever record number or
    // spelling of the pair it names; one that counts for no card is compared whole.
    using Identity = std::tuple<std::int64_t, int, std::uint64_t, std::uint16_t, Direction, Grade>;
    struct IdentityHash {
        std::size_t operator()(const Identity& id) const {
            constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15;
            return mix(static_cast<std::uint64_t>(std::get<0>(id)) * SPREAD ^
                       static_cast<std::uint64_t>(std::get<1>(id)) ^ std::get<2>(id) ^
                       std::get<3>(id) ^ static_cast<std::uint64_t>(std::get<5>(id)) << 60);
        }
    };
    const auto identity = [&](const ReviewEntry& entry) -> Identity {
        const int card = cardOf ? cardOf(entry) : -1;
        if (card >= 0) {
            return {entry.time, card, 0, 0, Direction{}, entry.grade};
        }
        return {entry.time, -1, entry.fingerprint, entry.record, entry.direction, entry.grade};
    };
    std::unordered_set<Identity, IdentityHash> known;
    known.reserve(content_.reviews.size() + theirs.reviews.size());
    for (const ReviewEntry& entry : content_.reviews) {
        known.insert(identity(entry));
    }
    LogContent missing;
    for (const ReviewEntry& entry : theirs.reviews) {
        if (known.insert(identity(entry)).second) {
            missing.reviews.push_back(entry);
        }
    }
    for (const PairEdit& edit : theirs.edits) {
        if (std::find(content_.edits.begin(), content_.edits.end(), edit) == content_.edits.end() &&
            std::find(missing.edits.begin(), missing.edits.end(), edit) == missing.edits.end()) {
            missing.edits.push_back(edit);
        }
    }
    return missing;
}

std::size_t ReviewLog::appendNew(std::span<const ReviewEntry> reviews, const CardOf& cardOf) {
    return mergeContent(LogContent{{reviews.begin(), reviews.end()}, {}}, cardOf);
}

void ReviewLog::mergeConflictCopies() {
    if (refusal_) {
        return;
    }
    std::size_t added = 0;
    std::string taken;
    std::string left;
    for (const std::string& copy : conflictCopiesOf(path_)) {
        try {
            added += merge(copy).added;
        } catch (const FileError& failure) {
            left += std::string(CONFLICT_COPY_NAMED) + copy + std::string(CONFLICT_COPY_LEFT) +
                    failure.what() + ". ";
            continue;
        }
        ::unlink(copy.c_str()); // its reviews are on the disk in this log now
        taken += (taken.empty() ? "" : ", ") + copy;
    }
    std::string told;
    if (!taken.empty()) {
        told = std::string(LOG_NAMED) + path_ + ": " +
               (added == 1 ? std::string("1 review") : std::to_string(added) + " reviews") +
               std::string(CONFLICT_COPIES_TAKEN) + taken + ". ";
    }
    told += left;
    if (!told.empty()) {
        told.pop_back(); // the space after the last sentence
        notice_ += (notice_.empty() ? "" : ". ") + told;
    }
}

LogContent ReviewLog::readOther(const std::string& otherPath, std::size_t& unreadable) {
    if (!exists(otherPath)) {
        throw FileError(NO_REVIEW_LOG);
    }
    LogContent theirs;
    PosixFile other = PosixFile::open(otherPath);
    std::vector<char> bytes(static_cast<std::size_t>(other.size()));
    bytes.resize(other.readAt(0, bytes));
    const LogScan scan = scanAnyLog(bytes, theirs);
    if (scan.state == LogState::NewerVersion) {
        throw FileError(std::string(LOG_NAMED) + otherPath + std::string(LOG_NEWER_VERSION));
    }
    if (theirs.reviews.empty() && theirs.edits.empty() && scan.headers == 0) {
        throw FileError(NOT_A_REVIEW_LOG);
    }
    unreadable = scan.skipped;
    return theirs;
}

std::size_t ReviewLog::mergeContent(const LogContent& theirs, const CardOf& cardOf) {
    std::size_t added = 0;
    appendLocked([&] {
        LogContent missing = missingFrom(theirs, cardOf);
        added = missing.reviews.size();
        return missing;
    });
    return added;
}

MergeCount ReviewLog::merge(const std::string& otherPath, const CardOf& cardOf) {
    MergeCount count;
    const LogContent theirs = readOther(otherPath, count.skipped);
    count.added = mergeContent(theirs, cardOf);
    return count;
}
