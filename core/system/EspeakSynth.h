// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/Speaker.h"

// Speech from espeak-ng (libespeak-ng.so.1), loaded and started at the first word, once for the
// whole process and never stopped: espeak-ng keeps a thread of its own, and stopping it and
// starting again can hang. Its Turkish voice says ğ and ı as Turkish does. Without the library,
// or without a voice for a language, every word (of that language) is silence, which is said
// once.
class EspeakSynth : public SpeechSynth {
public:
    void say(const std::string& text, Language language, const Samples& samples) override;
    int sampleRate() const override;
};
