// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/Speaker.h"

#include <memory>
#include <set>

// Speech from espeak-ng (libespeak-ng.so.1), loaded at the first word; its Turkish voice says
// ğ and ı as Turkish does. Without the library, or without a voice for a language, every word
// (of that language) is silence, which is said once.
class EspeakSynth : public SpeechSynth {
public:
    EspeakSynth();
    ~EspeakSynth() override;
    EspeakSynth(const EspeakSynth&) = delete;
    EspeakSynth& operator=(const EspeakSynth&) = delete;

    void say(const std::string& text, Language language, const Samples& samples) override;
    int sampleRate() const override { return sampleRate_; }

private:
    struct Functions;
    bool start();
    bool chooseVoice(Language language);

    std::unique_ptr<Functions> functions_;
    bool failed_ = false;
    int sampleRate_ = 22050;
    std::optional<Language> voice_;
    std::set<Language> voiceless_;
};
