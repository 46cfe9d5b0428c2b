// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/Text.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

// What turns a word into sound samples (espeak-ng in the programs). Called on the speaker's
// thread only, one word at a time.
class SpeechSynth {
public:
    // Takes each stretch of samples; false stops the word there.
    using Samples = std::function<bool(std::span<const std::int16_t> samples)>;

    virtual ~SpeechSynth() = default;
    // The samples of text (UTF-8) said in the language's voice, at sampleRate(); nothing when
    // there is no such voice or the text cannot be said.
    virtual void say(const std::string& text, Language language, const Samples& samples) = 0;
    virtual int sampleRate() const = 0;
};

// Where the samples sound (the sound server in the programs). Called on the speaker's thread.
class SampleSink {
public:
    virtual ~SampleSink() = default;
    // Plays samples, returning when they are queued to sound; false when they cannot sound.
    virtual bool play(std::span<const std::int16_t> samples, int sampleRate) = 0;
    // Waits until everything played has sounded.
    virtual void finish() = 0;
};

// Words spoken on a thread of their own, so that asking for one never waits: a word asked
// while another is still being said cuts that one short, and only the last one asked waits
// its turn.
class Speaker {
public:
    Speaker(std::unique_ptr<SpeechSynth> synth, std::unique_ptr<SampleSink> sink);
    ~Speaker(); // cuts the word being said short and ends the thread
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Returns at once; the word is said as soon as the one before it has been cut short.
    void say(std::string text, Language language);

    // Until every word asked has been said (or cut short): for tests and measurements.
    void waitUntilQuiet();

private:
    struct Word {
        std::string text;
        Language language = Language::Turkish;
    };
    void run();
    bool newerWordOrEnd();

    std::unique_ptr<SpeechSynth> synth_;
    std::unique_ptr<SampleSink> sink_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<Word> next_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_; // last: it starts once everything above is there
};
