// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Tick accuracy of the game timer in the running game: 200 ticks at 51 ms and at 300 ms, with
// Learn letters off and on, and with Speak words on (every word said by espeak-ng as it falls).
// Goal: mean interval within 1 % of the period, 99th percentile of the deviation under 3 ms.
#include "WindowBenchSupport.h"
#include "app/Commands.h"
#include "app/Program.h"
#include "system/EspeakSynth.h"
#include "system/Speaker.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace {

// The same period kept by a bare thread with absolute sleeps, at the same time: what the machine
// itself allows, as a yardstick for the game's figures.
std::vector<BenchClock::time_point> SleepLoop(int periodMs, int ticks) {
    std::vector<BenchClock::time_point> at;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int i = 0; i < ticks; ++i) {
        next.tv_nsec += periodMs * 1'000'000L;
        next.tv_sec += next.tv_nsec / 1'000'000'000L;
        next.tv_nsec %= 1'000'000'000L;
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        at.push_back(BenchClock::now());
    }
    return at;
}

// Settings of one run: Learn letters and Speak words on or off, nothing else remembered.
class RunSettings : public SettingsStore {
public:
    RunSettings(bool learn, bool speak) : learn_(learn), speak_(speak) {}
    std::optional<std::string> Read(const std::string& key) override {
        if (key == "LearnLetters")
            return learn_ ? "1" : "0";
        if (key == "SpeakWords")
            return speak_ ? "1" : "0";
        return std::nullopt;
    }
    void Write(const std::string&, const std::string&) override {}

private:
    bool learn_;
    bool speak_;
};

// Takes the samples at the pace they would sound, as the sound server's stream does.
class PacedSink : public SampleSink {
public:
    bool play(std::span<const std::int16_t> samples, int sampleRate) override {
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<std::int64_t>(samples.size()) * 1'000'000 / sampleRate));
        ++Stretches;
        return true;
    }
    void finish() override {}
    std::atomic<int> Stretches{0};
};

bool Measure(int periodMs, const std::filesystem::path& words, bool learn, bool speak = false) {
    WindowHandles handles;
    TimingServices services(handles);
    RunSettings settings(learn, speak);
    Program program(handles, services, words.string(), Keeping{&settings, "", ""});
    auto sink = std::make_unique<PacedSink>();
    const PacedSink& sounded = *sink;
    Speaker speaker(std::make_unique<EspeakSynth>(), std::move(sink));
    program.Speak = [&speaker](const std::string& text, Language language) {
        speaker.say(text, language);
    };
    program.StartUp();
    // The game's own period, as the speed-up reaches it; no speed-up applies at four words.
    services.StartGameTimer(periodMs);
    program.Game.TickPeriod = periodMs;
    services.StopAfter = 202;
    std::vector<BenchClock::time_point> bare;
    std::thread yardstick([&] { bare = SleepLoop(periodMs, 201); });
    program.MessageLoop();
    yardstick.join();
    program.ShutDown();
    // The first tick may be the one pending from the start-up period; skip it.
    services.Ticks.erase(services.Ticks.begin());
    const IntervalFigures figures = Figures(services.Ticks, periodMs);
    const bool meanOk = std::abs(figures.MeanMs - periodMs) <= 0.01 * periodMs;
    const bool p99Ok = figures.P99DeviationMs < 3.0;
    std::printf("%s", learn ? "Learn letters on:\n" : "");
    if (speak)
        std::printf("Speak words on (%d stretches of samples sounded):\n",
                    sounded.Stretches.load());
    std::printf("period %4d ms: %zu intervals, mean %.3f ms (%+.2f %%), deviation p50 %.3f, "
                "p99 %.3f, max %.3f ms -> %s\n",
                periodMs, services.Ticks.size() - 1, figures.MeanMs,
                100.0 * (figures.MeanMs - periodMs) / periodMs, figures.P50DeviationMs,
                figures.P99DeviationMs, figures.MaxDeviationMs, meanOk && p99Ok ? "ok" : "MISSED");
    const IntervalFigures machine = Figures(bare, periodMs);
    std::printf("                bare sleep loop at the same time: mean %.3f ms, deviation p50 "
                "%.3f, p99 %.3f, max %.3f ms\n",
                machine.MeanMs, machine.P50DeviationMs, machine.P99DeviationMs,
                machine.MaxDeviationMs);
    return meanOk && p99Ok;
}

} // namespace

int main() {
    UseOffscreenPlatform();
    const auto words = MakeWordFile();
    bool ok = true;
    for (const bool learn : {false, true}) {
        ok = Measure(51, words, learn) && ok;
        ok = Measure(300, words, learn) && ok;
    }
    ok = Measure(51, words, false, true) && ok;
    ok = Measure(300, words, false, true) && ok;
    std::filesystem::remove(words);
    return ok ? 0 : 1;
}
