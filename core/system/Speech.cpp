// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/Speech.h"

#include "system/EspeakSynth.h"
#include "system/PulseSamples.h"
#include "system/Speaker.h"

#include <memory>

SayWord systemSpeech(std::string programName) {
    // The returned function can be copied, which a unique_ptr captured directly would prevent. Its
    // copies share this one slot, so whichever is called first makes the speaker for them all, and
    // the last to go ends it.
    auto speaker = std::make_shared<std::unique_ptr<Speaker>>();
    return [speaker, programName = std::move(programName)](const std::string& text,
                                                           Language language) {
        if (!*speaker) {
            *speaker = std::make_unique<Speaker>(std::make_unique<EspeakSynth>(),
                                                 std::make_unique<PulseSamples>(programName));
        }
        (*speaker)->say(text, language);
    };
}
