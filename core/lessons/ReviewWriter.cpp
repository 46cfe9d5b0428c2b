// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/ReviewWriter.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Reviews reach the disk within this, so a crash loses at most the last moment's answers.
constexpr std::chrono::milliseconds WRITE_EVERY{250};

} // namespace

// Passes reviews from the game's thread to a log file through a ring buffer. add() stores an entry
// and raises added_; run() wakes at least every WRITE_EVERY, or sooner for flush(), and
// writePending() appends the entries between written_ and added_. Both counts only grow, and their
// remainder by CAPACITY picks the ring slot. add() must have one caller at a time, because it
// loads and stores added_ in separate steps.
ReviewWriter::ReviewWriter(std::string logPath)
    : path_(std::move(logPath)), thread_([this](std::stop_token stop) { run(stop); }) {}

bool ReviewWriter::add(const ReviewEntry& entry) noexcept {
    const std::size_t added = added_.load(std::memory_order_relaxed);
    // The counts differ by the entries still waiting: 1030 added and 6 written makes 1024, a full
    // ring. The acquire ensures that the thread has copied a slot out before it is reused.
    if (added - written_.load(std::memory_order_acquire) >= CAPACITY) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    ring_[added % CAPACITY] = entry;
    // Released only after the slot is filled, so the thread that sees the new count also sees the
    // entry.
    added_.store(added + 1, std::memory_order_release);
    return true;
}

void ReviewWriter::flush() {
    std::unique_lock lock(mutex_);
    const std::size_t asked = ++flushesAsked_;
    wake_.notify_one();
    flushed_.wait(lock, [&] { return flushesDone_ >= asked; });
}

std::optional<std::string> ReviewWriter::takeFailure() {
    std::lock_guard lock(mutex_);
    const std::size_t added = added_.load(std::memory_order_acquire);
    const std::size_t dropped = dropped_.load(std::memory_order_relaxed);
    const std::size_t waiting = added - written_.load(std::memory_order_acquire);
    const std::size_t answers = added + dropped - toldAnswers_;
    const std::size_t droppedNow = dropped - toldDropped_;
    toldAnswers_ = added + dropped;
    toldDropped_ = dropped;
    if (answers == 0 || (waiting == 0 && droppedNow == 0)) {
        return std::nullopt; // told already, or a write that failed was made good by a later one
    }
    // Answers of an earlier game may still wait among them.
    const std::size_t kept = answers > waiting + droppedNow ? answers - waiting - droppedNow : 0;
    std::string told =
        std::to_string(kept) + " of the game's " + std::to_string(answers) + " answers are kept";
    if (waiting > 0) {
        told += "; " + std::to_string(waiting) +
                " wait to be written and are tried again with the next answers";
        if (failure_) {
            told += " (" + *failure_ + ")";
        }
    }
    if (droppedNow > 0) {
        told += "; " + std::to_string(droppedNow) + " are lost: " + std::to_string(CAPACITY) +
                " answers were waiting already";
    }
    return told;
}

void ReviewWriter::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, stop, WRITE_EVERY,
                           [this] { return flushesAsked_ > flushesDone_; });
        }
        writePending();
    }
    writePending();
}

void ReviewWriter::writePending() {
    std::size_t asked = 0;
    bool retry = false;
    {
        std::lock_guard lock(mutex_);
        asked = flushesAsked_; // before added_: the answers of every flush asked are then seen
        retry = !failure_ || asked > flushesDone_;
    }
    const std::size_t added = added_.load(std::memory_order_acquire);
    const std::size_t from = written_.load(std::memory_order_relaxed);
    // A log that refused the answers is tried again when more come, or at a flush.
    const bool attempt = added != from && (retry || added != tried_);
    if (attempt) {
        std::vector<ReviewEntry> entries;
        entries.reserve(added - from);
        for (std::size_t i = from; i < added; ++i) {
            entries.push_back(ring_[i % CAPACITY]);
        }
        std::optional<std::string> failure;
        try {
            if (!log_) {
                log_.emplace(path_);
                log_->load();
            }
            log_->append(entries);
            written_.store(added, std::memory_order_release);
        } catch (const FileError& error) {
            log_.reset(); // read afresh at the next write
            const FileError placed(error.what(), error.place().empty() ? path_ : error.place(),
                                   error.why());
            failure = std::string(error.what()) + " (" + placed.placeAndWhy() + ")";
        }
        std::lock_guard lock(mutex_);
        failure_ = std::move(failure);
        tried_ = added;
    }
    std::lock_guard lock(mutex_);
    flushesDone_ = std::max(flushesDone_, asked);
    flushed_.notify_all();
}
