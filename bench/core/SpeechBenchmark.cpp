// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The time from a word asked (a question on the screen) to the first of its samples, through
// espeak-ng: the first word of a run, which loads the library and its voice, and twenty more in
// Turkish and English. Goal: under 100 ms each. Needs libespeak-ng1.
#include "system/EspeakSynth.h"
#include "system/Speaker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the first samples of each word come; sounds nothing.
class FirstSample : public SampleSink {
public:
    bool play(std::span<const std::int16_t> samples, int) override {
        std::scoped_lock guard(lock_);
        if (!came_ && !samples.empty()) {
            came_ = Clock::now();
            changed_.notify_all();
        }
        return true;
    }
    void finish() override {}

    void expect() {
        std::scoped_lock guard(lock_);
        came_.reset();
    }
    // When the first samples came, or nothing within a second.
    std::optional<Clock::time_point> wait() {
        std::unique_lock guard(lock_);
        changed_.wait_for(guard, std::chrono::seconds(1), [this] { return came_.has_value(); });
        return came_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<Clock::time_point> came_;
};

} // namespace

int main() {
    auto sink = std::make_unique<FirstSample>();
    FirstSample& first = *sink;
    Speaker speaker(std::make_unique<EspeakSynth>(), std::move(sink));
    const std::pair<const char*, Language> words[] = {
        {"ağabey", Language::Turkish},    {"ışık", Language::Turkish},
        {"istanbul", Language::Turkish},  {"kitap", Language::Turkish},
        {"öğretmen", Language::Turkish},  {"çiçek", Language::Turkish},
        {"şehir", Language::Turkish},     {"güzel", Language::Turkish},
        {"pencere", Language::Turkish},   {"yağmur", Language::Turkish},
        {"window", Language::English},    {"house", Language::English},
        {"beautiful", Language::English}, {"dog, hound", Language::English},
        {"teacher", Language::English},   {"flower", Language::English},
        {"city", Language::English},      {"rain", Language::English},
        {"apple", Language::English},     {"book", Language::English},
    };
    const auto measure = [&](const char* text, Language language) -> std::optional<double> {
        first.expect();
        const Clock::time_point asked = Clock::now();
        speaker.say(text, language);
        const std::optional<Clock::time_point> came = first.wait();
        speaker.waitUntilQuiet();
        if (!came) {
            return std::nullopt;
        }
        return std::chrono::duration<double, std::milli>(*came - asked).count();
    };
    const std::optional<double> loading = measure("merhaba", Language::Turkish);
    if (!loading) {
        std::printf("espeak-ng gave no samples: is libespeak-ng1 installed?\n");
        return 1;
    }
    std::vector<double> times;
    for (const auto& [text, language] : words) {
        if (const auto time = measure(text, language)) {
            times.push_back(*time);
        }
    }
    std::ranges::sort(times);
    const double median = times[times.size() / 2];
    const double worst = times.back();
    const bool ok = *loading < 100 && worst < 100 && times.size() == std::size(words);
    std::printf("first word of a run (loads espeak-ng): %.1f ms\n", *loading);
    std::printf("%zu words after it: median %.1f ms, max %.1f ms (goal: under 100 ms) -> %s\n",
                times.size(), median, worst, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
