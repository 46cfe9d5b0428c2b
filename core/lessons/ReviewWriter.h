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

    // Writes every review added so far and waits until they are on the disk; the writer takes
    // more afterwards. Call it at the end of a game.
    void flush();

    // Why reviews were not kept, once any was not ("Disk full: ..."); told once by taking it.
    std::optional<std::string> takeFailure();

private:
    void run(std::stop_token stop);
    void writePending();
    void fail(std::string why);

    std::string path_;
    std::optional<ReviewLog> log_; // the thread's alone
    std::array<ReviewEntry, CAPACITY> ring_{};
    std::atomic<std::size_t> added_ = 0;   // written by add() alone
    std::atomic<std::size_t> written_ = 0; // written by the thread alone
    std::atomic<std::size_t> dropped_ = 0;
    std::mutex mutex_; // the thread's wake-up, flush's wait and the failure
    std::condition_variable_any wake_;
    std::condition_variable flushed_;
    std::size_t flushWanted_ = 0;
    std::optional<std::string> failure_;
    std::jthread thread_; // last: it starts once everything above is ready
};
