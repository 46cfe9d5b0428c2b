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
#include <iterator>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Only ENOENT counts as absence. Any other failure, such as a directory that may not be searched,
// is thrown, so that a log that is there but out of reach is not taken for an empty one.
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
    // These two say that the flag is not supported. Every other error, EEXIST among them, goes
    // back to the caller with errno untouched, which setAside needs to choose its next step.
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

// The bytes that add these reviews and edits to a log, a new log's header first. Each edit is
// followed by a header, so that a reader that knows no edit takes it for one unreadable slot.
std::vector<char> logBytes(bool newLog, std::span<const ReviewEntry> reviews,
                           std::span<const PairEdit> edits) {
    // Each piece takes 24 bytes: a new log with two reviews and one edit comes to 24 + 2 * 24 + 2
    // * 24 = 120.
    std::vector<char> bytes;
    const auto header = logHeader();
    if (newLog) {
        bytes.assign(header.begin(), header.end());
    }
    for (const ReviewEntry& entry : reviews) {
        const auto encoded = encodeEntry(entry);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    for (const PairEdit& edit : edits) {
        const auto encoded = encodeEdit(edit);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        bytes.insert(bytes.end(), header.begin(), header.end());
    }
    return bytes;
}

} // namespace

ReviewLog::ReviewLog(std::string path, LogUse use) : path_(std::move(path)), use_(use) {}

std::string ReviewLog::besideDictionary(const std::string& dictionaryPath) {
    return dictionaryPath + REVIEW_LOG_SUFFIX;
}

std::string ReviewLog::takeNotice() {
    // Emptied as it is handed over, so that a notice is told once.
    return std::exchange(notice_, {});
}

// Replaces content_ by what can still be read of a file whose header this version cannot use. end_
// becomes 0 because no offset in such a file is one to append at; the caller then sets the file
// aside or refuses appends.
void ReviewLog::readDamagedStart(LogState why) {
    std::vector<char> bytes(static_cast<std::size_t>(file_->size()));
    bytes.resize(file_->readAt(0, bytes));
    LogContent readable;
    // A newer version's header is passed over: what of its entries this version can read counts.
    const std::size_t skip =
        why == LogState::NewerVersion ? std::min(HEADER_SIZE, bytes.size()) : 0;
    const std::span<const char> from = std::span<const char>(bytes).subspan(skip);
    LogScan scan = scanAnyLog(from, readable);
    dropRepeatedReviews(readable.reviews, scan.runStarts);
    content_ = std::move(readable);
    runStarts_.clear();
    end_ = 0;
    // Kept for setAside, which tells the learner how many were lost.
    damagedSkipped_ = scan.skipped;
}

// Gives the damaged log another name and starts a new one with its readable reviews. False means
// that path_ now leads to the new log, which the caller must open and read; true means that it
// failed, refusal_ is set and there is nothing to try again.
bool ReviewLog::setAside() {
    // The file stays open (its lock is still held) until the new log holds its reviews.
    const std::string told = std::string(LOG_NAMED) + path_ + std::string(LOG_START_DAMAGED);
    // Taken out of content_, because the new log is read back from the disk afterwards and would
    // otherwise be added to the same reviews. Both failure paths put it back, so that this run can
    // still use them.
    LogContent carried = std::exchange(content_, {});
    runStarts_.clear();
    // Tries path_.damaged, then path_.damaged-2, path_.damaged-3 and so on, until a name is free:
    // files set aside earlier are kept.
    for (int n = 1;; ++n) {
        std::string aside = path_ + ".damaged";
        if (n > 1) {
            aside += '-';
            aside += std::to_string(n);
        }
        if (renameWithoutReplacing(path_, aside)) {
            notice_ = told + std::string(LOG_KEPT_AS) + aside;
            break;
        }
        if (errno != EEXIST) {
            const std::string_view reason = messageForError(errno);
            notice_ = told + std::string(LOG_NOT_SET_ASIDE) + std::string(reason);
            // Never written over: the reviews of this run are not kept.
            refusal_ = notice_;
            content_ = std::move(carried);
            return true;
        }
    }
    // The rename has succeeded by now, so on a failure here the damaged file still holds
    // everything under its new name.
    try {
        carryInto(carried);
    } catch (const FileError& failure) {
        notice_ += std::string(LOG_NOT_CARRIED) + failure.what();
        refusal_ = notice_;
        content_ = std::move(carried);
        return true;
    }
    notice_ += std::string(LOG_CARRIED) + std::to_string(carried.reviews.size()) +
               std::string(LOG_CARRIED_KEPT) + std::to_string(damagedSkipped_) +
               std::string(LOG_CARRIED_SKIPPED);
    return false;
}

void ReviewLog::carryInto(const LogContent& carried) {
    // Another tutor may have begun the new log already: its reviews stay, the carried follow.
    PosixFile fresh = PosixFile::open(path_);
    // Held to the end of the function, so that no other tutor that takes the lock can add entries
    // between the reading and the write.
    const auto lock = fresh.lockExclusive();
    std::vector<char> bytes(static_cast<std::size_t>(fresh.size()));
    bytes.resize(fresh.readAt(0, bytes));
    LogContent all;
    LogScan scan = scanLog(bytes, all);
    if (scan.state == LogState::UnreadableHeader || scan.state == LogState::NewerVersion) {
        throw FileError(ACCESS_ERROR);
    }
    const std::size_t there = all.reviews.size();
    // The carried reviews are marked as a run of their own, which lets dropRepeatedReviews compare
    // them with those already in the file.
    scan.runStarts.push_back(there);
    all.reviews.insert(all.reviews.end(), carried.reviews.begin(), carried.reviews.end());
    dropRepeatedReviews(all.reviews, scan.runStarts);
    std::vector<PairEdit> edits;
    std::copy_if(carried.edits.begin(), carried.edits.end(), std::back_inserter(edits),
                 [&all](const PairEdit& edit) {
                     return std::find(all.edits.begin(), all.edits.end(), edit) == all.edits.end();
                 });
    // Written from the end of the sound part. With no valid bytes there the log is new and gets
    // its header first.
    fresh.writeDurably(scan.validBytes, logBytes(scan.validBytes == 0,
                                                 std::span(all.reviews).subspan(there), edits));
}

void ReviewLog::refuseAppends(LogState why) {
    notice_ = std::string(LOG_NAMED) + path_;
    if (why == LogState::NewerVersion) {
        notice_ += std::string(LOG_NEWER_VERSION) + std::to_string(newerVersion_) +
                   std::string(LOG_READS_VERSION) + std::to_string(LOG_VERSION) +
                   std::string(LOG_USE_VERSION) + std::to_string(newerVersion_) +
                   std::string(LOG_USE_VERSION_END);
    } else {
        notice_ += std::string(LOG_START_DAMAGED) + std::string(LOG_LEFT_ALONE);
    }
    refusal_ = notice_;
}

// Tells beforehand whether an append would be refused, without opening or creating anything. A
// refusal from loading comes first, then the state of the file and, when there is no file, of the
// directory that would hold it. An append can still fail later, on a full disk for one.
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
    // The slash stays, so that a log in the root directory gives "/" and not an empty name: "/a/b"
    // gives "/a/", "b" gives ".".
    const std::string directory = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    // Creating a file needs both the right to write to the directory and the right to search it.
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        return notKept(messageForError(errno));
    }
    return std::nullopt;
}

std::string ReviewLog::notKept(std::string_view reason) const {
    // A refusal is a whole message already. When it comes back as the text of a FileError it is
    // returned as it is, not wrapped a second time.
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

// Reads what was added to the file since end_. The caller holds the lock on file_, an exclusive
// one where the file may be cut or set aside. False means that the log was replaced and must be
// opened again. True does not promise that it can be written: refusal_ may have been set.
bool ReviewLog::catchUp(bool writing) {
    const std::int64_t size = file_->size();
    if (size < end_) { // cut or replaced by another program: read it again
        content_ = {};
        runStarts_.clear();
        end_ = 0;
    }
    LogScan scan;
    std::int64_t from = end_;
    if (end_ == 0) {
        if (!content_.reviews.empty()) { // another file at the name now: it may hold them too
            runStarts_.push_back(content_.reviews.size());
        }
        std::array<char, HEADER_SIZE> header{};
        const std::size_t got = file_->readAt(0, header);
        // Fewer than 24 bytes cannot hold a header, so they are judged apart, and the test of from
        // below keeps them from being scanned for entries.
        scan = got < HEADER_SIZE ? scanShortLog({header.data(), got}) : scanLog(header, content_);
        if (scan.state == LogState::NewerVersion) {
            newerVersion_ = logVersion(header);
        }
        from = static_cast<std::int64_t>(got);
    }
    if (scan.state == LogState::Sound && from >= static_cast<std::int64_t>(HEADER_SIZE)) {
        // Read in pieces, so that a long log needs no buffer of its size; a piece starts where
        // the scan of the one before stopped.
        constexpr std::size_t PIECE = 1 << 20;
        std::vector<char> piece(PIECE);
        const std::size_t known = content_.reviews.size();
        // The most entries the rest can hold: a file of 2424 bytes has (2424 - 24) / 24 = 100.
        content_.reviews.reserve(known + static_cast<std::size_t>(size - from) / ENTRY_SIZE);
        EntryScanner scanner(content_);
        std::size_t got = 0;
        std::size_t done = 0;
        // A full piece means that more may follow, a short one is the end. A piece of 1048576
        // bytes holds 43690 slots and 16 bytes over, so from advances by what the scanner took,
        // not by what was read, and the rest is read again.
        do {
            got = file_->readAt(from, piece);
            done = scanner.feed({piece.data(), got});
            from += static_cast<std::int64_t>(done);
        } while (got == piece.size());
        // Saved because the next line replaces scan; end_ must count the header's bytes too.
        const std::int64_t header = scan.validBytes;
        scan = scanner.finish(got - done);
        scan.validBytes += header;
        for (const std::size_t start : scan.runStarts) {
            // The scanner counts from the first review it added itself: with 10 known, a start of
            // 4 is index 14 in content_.
            runStarts_.push_back(known + start);
        }
        if (!scan.runStarts.empty()) { // joined logs that began as one copy share reviews
            dropRepeatedReviews(content_.reviews, runStarts_);
        }
    }
    if (scan.state == LogState::UnreadableHeader || scan.state == LogState::NewerVersion) {
        readDamagedStart(scan.state);
        // A newer version's log is never renamed nor written: that version may read it whole.
        if (scan.state == LogState::UnreadableHeader && use_ == LogUse::Reviewing &&
            file_->isWritable()) {
            return setAside();
        }
        // Returns true after this, as another try would meet the same header.
        refuseAppends(scan.state);
        return true;
    }
    // Stops before a torn end, so that the next read or append starts at a whole slot.
    end_ += scan.validBytes;
    if (scan.skipped > 0) {
        notice_ = std::string(LOG_NAMED) + path_ + ": " +
                  (scan.skipped == 1 ? std::string(LOG_ONE_SKIPPED)
                                     : std::to_string(scan.skipped) + std::string(LOG_SKIPPED)) +
                  std::string(LOG_OTHERS_KEPT);
    }
    // Cutting needs the exclusive lock, since under a shared one the torn end might be an entry
    // another tutor is still writing. appendLocked takes it whenever writing is true, load when
    // the use is Reviewing and the file is writable. Other readers leave the file alone.
    if (scan.state == LogState::TornEnd && (writing || use_ == LogUse::Reviewing) &&
        file_->isWritable()) {
        file_->truncateDurably(end_);
    }
    return true;
}

void ReviewLog::load() {
    file_.reset();
    content_ = {};
    runStarts_.clear();
    end_ = 0;
    refusal_.reset();
    newerVersion_ = 0;
    // A missing log is an empty one. It is not created here but by the first append.
    if (!exists(path_)) {
        return;
    }
    for (;;) { // until the name leads to a log read whole (a damaged one was set aside)
        file_.emplace(PosixFile::open(path_));
        // The same condition under which catchUp may cut or rename the file; any other reading
        // shares the lock.
        const bool exclusive = file_->isWritable() && use_ == LogUse::Reviewing;
        const auto lock = exclusive ? file_->lockExclusive() : file_->lockShared();
        // Between the open and the lock another tutor may have renamed the file. The lock would
        // then be on the wrong one, so the name is checked again once it is held.
        if (file_->isAt(path_) && catchUp(false)) {
            return;
        }
    }
}

std::optional<std::string> ReviewLog::newerVersionRefusal() const {
    // Zero unless catchUp met a newer header, which keeps this refusal apart from that of a
    // damaged log.
    if (newerVersion_ == 0) {
        return std::nullopt;
    }
    return refusal_;
}

void ReviewLog::openForAppend() {
    if (refusal_) {
        throw FileError(*refusal_);
    }
    if (!file_ || !file_->isAt(path_)) {
        if (file_) { // set aside or removed by another tutor: its entries stay in memory
            // An offset into the old file means nothing in the new one. With 0, catchUp reads the
            // new file from its header on.
            end_ = 0;
        }
        file_.emplace(PosixFile::open(path_));
    }
    file_->checkWritable();
}

// The one way entries are added to this log once it is open. select is called under the exclusive
// lock and after catchUp, so it sees what other tutors have written, and nothing can slip in
// between its choice and the write.
template <typename Select> void ReviewLog::appendLocked(Select select) {
    for (;;) {
        openForAppend();
        const auto lock = file_->lockExclusive();
        if (!file_->isAt(path_) || !catchUp(true)) {
            continue; // the log was replaced meanwhile: append to the one the name leads to
        }
        // catchUp also returns true for a log that it has just refused.
        if (refusal_) {
            throw FileError(*refusal_);
        }
        const LogContent chosen = select();
        if (chosen.reviews.empty() && chosen.edits.empty()) {
            return;
        }
        const std::vector<char> bytes = logBytes(end_ == 0, chosen.reviews, chosen.edits);
        // The disk comes first: if this throws, end_ and content_ still describe the log as it was
        // last read.
        file_->appendDurably(end_, bytes);
        end_ += static_cast<std::int64_t>(bytes.size());
        content_.reviews.insert(content_.reviews.end(), chosen.reviews.begin(),
                                chosen.reviews.end());
        content_.edits.insert(content_.edits.end(), chosen.edits.begin(), chosen.edits.end());
        return;
    }
}

// Adds the entries as they are, with no look for repeats; appendNew is the way that leaves out
// those already held.
void ReviewLog::append(std::span<const ReviewEntry> entries) {
    appendLocked([&] { return LogContent{{entries.begin(), entries.end()}, {}}; });
}

void ReviewLog::appendEdit(const PairEdit& edit) {
    appendLocked([&] { return LogContent{{}, {edit}}; });
}

LogContent ReviewLog::missingFrom(const LogContent& theirs, const CardOf& cardOf) const {
    // This log's reviews are one run, theirs another (the repeats of a joined file dropped as
    // it was read): the one duplicate rule keeps what of theirs this log lacks.
    std::vector<ReviewEntry> all = content_.reviews;
    const std::size_t ours = all.size();
    std::vector<std::size_t> runs{ours};
    all.insert(all.end(), theirs.reviews.begin(), theirs.reviews.end());
    dropRepeatedReviews(all, runs, cardOf);
    LogContent missing;
    // With 100 reviews here and 30 of theirs, 25 of them held, 105 remain and the last 5 are the
    // missing ones. This counts on the first 100 staying in place.
    missing.reviews.assign(all.begin() + static_cast<std::ptrdiff_t>(ours), all.end());
    for (const PairEdit& edit : theirs.edits) {
        // Compared also with those already picked, so that an edit standing twice in theirs is
        // added once.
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
    // Nothing can be appended, so the copies stay where they are.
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
            // A copy that cannot be merged is reported and kept, and the others still get their
            // turn.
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

// Reads another log whole without changing it or this one. Throws FileError when there is no file,
// when a newer version wrote it, or when it is no log.
LogContent ReviewLog::readOther(const std::string& otherPath, std::size_t& unreadable) {
    if (!exists(otherPath)) {
        throw FileError(NO_REVIEW_LOG);
    }
    LogContent theirs;
    PosixFile other = PosixFile::open(otherPath);
    std::vector<char> bytes(static_cast<std::size_t>(other.size()));
    bytes.resize(other.readAt(0, bytes));
    LogScan scan = scanAnyLog(bytes, theirs);
    if (scan.state == LogState::NewerVersion) {
        throw FileError(std::string(LOG_NAMED) + otherPath + std::string(LOG_NEWER_VERSION) +
                        std::to_string(logVersion(std::span(bytes).first<HEADER_SIZE>())) + ")");
    }
    // A log with no entries is valid if a header was found; without header, review or edit the
    // file is something else.
    if (theirs.reviews.empty() && theirs.edits.empty() && scan.headers == 0) {
        throw FileError(NOT_A_REVIEW_LOG);
    }
    dropRepeatedReviews(theirs.reviews, scan.runStarts); // a joined file's repeats count once
    unreadable = scan.skipped;
    return theirs;
}

std::size_t ReviewLog::mergeContent(const LogContent& theirs, const CardOf& cardOf) {
    std::size_t added = 0;
    // The choice is made inside appendLocked, so that a review another tutor has just written is
    // not added again.
    appendLocked([&] {
        LogContent missing = missingFrom(theirs, cardOf);
        added = missing.reviews.size();
        return missing;
    });
    return added;
}

MergeCount ReviewLog::merge(const std::string& otherPath, const CardOf& cardOf) {
    MergeCount count;
    // Read before this log is opened or locked, so that a file that cannot be used leaves this one
    // untouched.
    const LogContent theirs = readOther(otherPath, count.skipped);
    count.added = mergeContent(theirs, cardOf);
    return count;
}
