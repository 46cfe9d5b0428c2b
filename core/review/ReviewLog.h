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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* REVIEW_LOG_SUFFIX = ".reviews";

class ReviewLog {
public:
    explicit ReviewLog(std::string path);
    // The log that belongs to the dictionary at dictionaryPath.
    static std::string besideDictionary(const std::string& dictionaryPath);
    const std::string& path() const { return path_; }

    // Reads every entry. A missing log is an empty one (it is created by the first append). A
    // crash's torn end is cut off without a word; a damaged log, or one of another version, is
    // renamed aside and the reviews start afresh, which notice() then tells once. Throws
    // FileError when the log cannot be read.
    void load();
    // Every valid entry read or written, in the order of the file.
    const std::vector<ReviewEntry>& entries() const { return entries_; }
    // What load or append found wrong with the log, for the learner; empty when nothing was.
    // Taking it empties it, so that it is told once.
    std::string takeNotice();

    // Appends the entries and waits until they are on the disk. Entries that other tutors
    // appended meanwhile are read first and come before them in entries(). Throws FileError
    // (nothing claimed as kept) when the entries could not be written.
    void append(std::span<const ReviewEntry> entries);

    // Adds every entry of the log at otherPath that this one lacks, in one durable write, and
    // returns how many: merging the same log twice adds nothing the second time. The other
    // log is only read. Throws FileError when it is missing or not a readable review log.
    std::size_t merge(const std::string& otherPath);

private:
    void openForAppend();
    // Appends what select() chooses once this log has read every entry others appended.
    template <typename Select> void appendLocked(Select select);
    bool catchUp(); // false when the log was set aside and must be opened afresh
    void setAside(LogState why);

    std::string path_;
    std::optional<PosixFile> file_;
    std::vector<ReviewEntry> entries_;
    std::int64_t end_ = 0; // the bytes of the file that entries_ covers
    std::string notice_;
    // Why nothing may be appended: a damaged log that could not be set aside stays untouched.
    std::optional<std::string_view> refusal_;
};
