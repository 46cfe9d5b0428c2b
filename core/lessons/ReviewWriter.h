// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reviews kept by a program that must never wait for the disk: the game's ticks hand each
// review to a fixed buffer, and a thread of the writer's own appends them to the review log
// (same entries, same lock as the tutor's) within a fraction of a second.
#include "review/ReviewEntry.h"
#include "review/ReviewLog.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// A review the log refuses for a moment (a disk full, then freed) stays in the buffer and is
// tried again with the next ones; when the buffer is full the oldest are kept and the newest
// dropped and counted.
class ReviewWriter {
public:
    // More than a game's words in the time of one write; a review past them is dropped and
    // counted, never waited for.
    static constexpr std::size_t CAPACITY = 1024;

    // The log is read and created by the writer's thread, at the first review.
    explicit ReviewWriter(std::string logPath);
    // Writes what is left before it returns.
    ~ReviewWriter() = default;
    ReviewWriter(const ReviewWriter&) = delete;
    ReviewWriter& operator=(const ReviewWriter&) = delete;

    // Takes a review for the log: no lock, no allocation, no system call. False when the buffer
    // is full, which failure() then tells.
    bool add(const ReviewEntry& entry) noexcept;

    // Tries to write every review added so far and waits until they are on the disk or the
    // try failed; the writer takes more afterwards. Call it at the end of a game.
    void flush();

    // What of the answers added since the last call is not on the disk, when any is not: how
    // many were kept, how many wait for the log (and why it refused them), how many were
    // dropped. Told once by taking it.
    std::optional<std::string> takeFailure();

private:
    void run(std::stop_token stop);
    void writePending();

    std::string path_;
    std::optional<ReviewLog> log_; // the thread's alone
    std::array<ReviewEntry, CAPACITY> ring_{};
    std::atomic<std::size_t> added_ = 0;   // written by add() alone
    std::atomic<std::size_t> written_ = 0; // written by the thread alone
    std::atomic<std::size_t> dropped_ = 0;
    std::mutex mutex_; // the thread's wake-up, flush's wait, the failure and the counts told
    std::condition_variable_any wake_;
    std::condition_variable flushed_;
    std::size_t flushesAsked_ = 0;
    std::size_t flushesDone_ = 0;        // each a write tried of what was added before it was asked
    std::optional<std::string> failure_; // why the last write failed; reset by one that did not
    std::size_t tried_ = 0;              // added_ at the last write that failed
    std::size_t toldAnswers_ = 0;        // added_ + dropped_ when takeFailure last told
    std::size_t toldDropped_ = 0;
    std::jthread thread_; // last: it starts once everything above is ready
};
