// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The reviews of one dictionary, kept as an append-only log in a file beside it. The log has a
// lock of its own, so reviews and the dictionary's writes never wait on each other; several
// tutors may append to it at once and none loses a review.
#include "dictionary/PosixFile.h"
#include "review/LogScan.h"
#include "review/ReviewEntry.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* REVIEW_LOG_SUFFIX = ".reviews";

// Who reads the log. Only a review may set aside a log it cannot read, or cut a crash's torn
// end; what only shows or merges reviews leaves the file as it found it, but for what it adds.
enum class LogUse { Reviewing, Consulting };

// How many reviews a merge took, and how many unreadable entries of the other file it left.
struct MergeCount {
    std::size_t added = 0;
    std::size_t skipped = 0;
};

class ReviewLog {
public:
    explicit ReviewLog(std::string path, LogUse use = LogUse::Reviewing);
    // The log that belongs to the dictionary at dictionaryPath.
    static std::string besideDictionary(const std::string& dictionaryPath);
    const std::string& path() const { return path_; }

    // Reads every entry. A missing log is an empty one (it is created by the first append). A
    // crash's torn end is cut off without a word; a damaged entry is skipped and counted. A log
    // whose first header is damaged is renamed aside when reviewing, its readable reviews
    // carried at once into a new log, and only read when consulting (nothing may be appended
    // then). A newer version's log is never renamed nor written: what of it can be read is
    // read. takeNotice() tells each of these once. Throws FileError when the log cannot be read.
    void load();
    // Why nothing may be reviewed with this log at all: it was written by a newer version, which
    // the message names. nullopt otherwise.
    std::optional<std::string> newerVersionRefusal() const;
    // Every valid review read or written, in the order of the file.
    const std::vector<ReviewEntry>& entries() const { return content_.reviews; }
    // Every edit of a pair read or written, in the order of the file.
    const std::vector<PairEdit>& edits() const { return content_.edits; }
    const LogContent& content() const { return content_; }
    // What load or append found wrong with the log, for the learner; empty when nothing was.
    // Taking it empties it, so that it is told once.
    std::string takeNotice();

    // Appends the entries and waits until they are on the disk. Entries that other tutors
    // appended meanwhile are read first and come before them in entries(). Throws FileError
    // (nothing claimed as kept) when the entries could not be written.
    void append(std::span<const ReviewEntry> entries);

    // Merges every conflict copy of the log that a sync tool left beside it (ConflictCopies.h),
    // each review once, and removes each copy once what it added is on the disk; a copy of
    // which nothing could be read, or that could not be merged, is left and named. After load;
    // takeNotice() tells what came in. Nothing is done to a log that may not be appended to.
    void mergeConflictCopies();

    // Records that a pair now has another form, durably, as append does.
    void appendEdit(const PairEdit& edit);

    // Appends those of reviews that the log does not hold yet, durably, as append does, by
    // dropRepeatedReviews with the reviews as one run after the log's: cardOf tells which
    // reviews are one (empty: only identical entries are). Running the same import twice adds
    // nothing the second time. Returns how many were appended.
    std::size_t appendNew(std::span<const ReviewEntry> reviews, const CardOf& cardOf);

    // Why an append would fail now, as far as can be told before writing (a full disk shows
    // only then): the file, the reason and the remedy, for the learner; nullopt when it would
    // not. A review asks before each question, so that it never takes an answer it cannot keep.
    std::optional<std::string> appendRefusal() const;
    // The learner's message for the reason of a failed append: the file and the remedy with it.
    std::string notKept(std::string_view reason) const;

    // Adds every readable entry of the file at otherPath that this log lacks (its edits too;
    // cardOf as for appendNew), in one durable write: merging the same log twice adds nothing
    // the second time. The other file may be a log set aside, damaged header and all; it is
    // only read. Throws FileError when it is missing, holds neither a header nor a readable
    // entry, or is of a newer version.
    MergeCount merge(const std::string& otherPath, const CardOf& cardOf = {});
    // The two halves of merge: what the file at otherPath holds (unreadable: its unreadable
    // entries), throwing as merge does; and the append of what this log lacks of it.
    static LogContent readOther(const std::string& otherPath, std::size_t& unreadable);
    std::size_t mergeContent(const LogContent& theirs, const CardOf& cardOf);

private:
    void openForAppend();
    // Appends what select() chooses once this log has read every entry others appended.
    template <typename Select> void appendLocked(Select select);
    // false when the log was set aside and must be opened afresh. writing: the caller appends
    // next, so a torn end is cut whoever reads.
    bool catchUp(bool writing);
    // Reads what can be read of a log whose first header is damaged or of a newer version.
    void readDamagedStart(LogState why);
    // false once the log was renamed aside and its reviews carried into a new one.
    bool setAside();
    void carryInto(const LogContent& carried);
    LogContent missingFrom(const LogContent& theirs, const CardOf& cardOf) const;
    void refuseAppends(LogState why);

    std::string path_;
    LogUse use_;
    std::optional<PosixFile> file_;
    LogContent content_;
    std::vector<std::size_t> runStarts_; // of dropRepeatedReviews, in content_.reviews
    std::int64_t end_ = 0;               // the bytes of the file that content_ covers
    std::string notice_;
    std::size_t damagedSkipped_ = 0;
    std::uint32_t newerVersion_ = 0; // the log's version when a newer one wrote it
    // Why nothing may be appended: a log whose start is unreadable stays untouched until a
    // review sets it aside.
    std::optional<std::string> refusal_;
};
