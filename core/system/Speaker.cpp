// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/Speaker.h"

Speaker::Speaker(std::unique_ptr<SpeechSynth> synth, std::unique_ptr<SampleSink> sink)
    : synth_(std::move(synth)), sink_(std::move(sink)), thread_([this] { run(); }) {}

Speaker::~Speaker() {
    {
        // The flag is set under the lock and before the join: run() either sees it at its next
        // check or is woken by the notify, otherwise join would wait forever.
        const std::scoped_lock guard(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Speaker::say(std::string text, Language language) {
    {
        const std::scoped_lock guard(lock_);
        // Replaces a word still waiting: with A sounding, asking B and then C means B is never
        // said.
        next_ = Word{std::move(text), language};
    }
    changed_.notify_all();
}

void Speaker::waitUntilQuiet() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return !next_ && !busy_; });
}

bool Speaker::newerWordOrEnd() {
    const std::scoped_lock guard(lock_);
    return next_.has_value() || ending_;
}

void Speaker::run() {
    for (;;) {
        Word word;
        {
            std::unique_lock guard(lock_);
            busy_ = false;
            changed_.notify_all();
            changed_.wait(guard, [this] { return next_.has_value() || ending_; });
            if (ending_) {
                return;
            }
            word = std::move(*next_);
            next_.reset();
            // Set under the same lock that empties next_, so waitUntilQuiet cannot find both clear
            // while a word is in hand.
            busy_ = true;
        }
        bool sounding = true;
        synth_->say(word.text, word.language,
                    [this, &sounding](std::span<const std::int16_t> samples) {
                        // After one failed play, sounding stays false and the sink is not called
                        // again for this word.
                        sounding = sounding && sink_->play(samples, synth_->sampleRate());
                        return sounding && !newerWordOrEnd();
                    });
        if (sounding && !newerWordOrEnd()) {
            sink_->finish();
        }
    }
}
