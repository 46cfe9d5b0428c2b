// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/ReviewWriter.h"

#include <chrono>
#include <vector>

namespace {

// Reviews reach the disk within this, so a crash loses at most the last moment's answers.
constexpr std::chrono::milliseconds WRITE_EVERY{250};

} // namespace

ReviewWriter::ReviewWriter(std::string logPath)
    : path_(std::move(logPath)), thread_([this](std::stop_token stop) { run(stop); }) {}

bool ReviewWriter::add(const ReviewEntry& entry) noexcept {
    const std::size_t added = added_.load(std::memory_order_relaxed);
    if (added - written_.load(std::memory_order_acquire) >= CAPACITY) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    ring_[added % CAPACITY] = entry;
    added_.store(added + 1, std::memory_order_release);
    return true;
}

void ReviewWriter::flush() {
    std::unique_lock lock(mutex_);
    flushWanted_ = added_.load(std::memory_order_acquire);
    wake_.notify_one();
    flushed_.wait(lock,
                  [this] { return written_.load(std::memory_order_acquire) >= flushWanted_; });
}

std::optional<std::string> ReviewWriter::takeFailure() {
    std::lock_guard lock(mutex_);
    if (!failure_ && dropped_.load() > 0) {
        failure_ = std::to_string(dropped_.load()) + " answers came faster than they could be kept";
    }
    return std::exchange(failure_, std::nullopt);
}

void ReviewWriter::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, stop, WRITE_EVERY, [this] {
                return flushWanted_ > written_.load(std::memory_order_relaxed);
            });
        }
        writePending();
    }
    writePending();
}

void ReviewWriter::writePending() {
    const std::size_t added = added_.load(std::memory_order_acquire);
    const std::size_t from = written_.load(std::memory_order_relaxed);
    if (added != from) {
        std::vector<ReviewEntry> entries;
        entries.reserve(added - from);
        for (std::size_t i = from; i < added; ++i) {
            entries.push_back(ring_[i % CAPACITY]);
        }
        try {
            bool failedBefore = false;
            {
                std::lock_guard lock(mutex_);
                failedBefore = failure_.has_value();
            }
            if (!failedBefore) {
                if (!log_) {
                    log_.emplace(path_);
                    log_->load();
                }
                log_->append(entries);
            }
        } catch (const FileError& error) {
            log_.reset(); // read afresh at the next write
            const FileError placed(error.what(), error.place().empty() ? path_ : error.place(),
                                   error.why());
            fail(std::string(error.what()) + " (" + placed.placeAndWhy() + ")");
        }
        written_.store(added, std::memory_order_release);
    }
    std::lock_guard lock(mutex_);
    flushed_.notify_all();
}

void ReviewWriter::fail(std::string why) {
    std::lock_guard lock(mutex_);
    if (!failure_) {
        failure_ = std::move(why);
    }
}
