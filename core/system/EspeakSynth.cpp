// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/EspeakSynth.h"

#include "system/SharedLibrary.h"

#include <espeak-ng/speak_lib.h>

namespace {

constexpr std::string_view SONAME = "libespeak-ng.so.1";
// Samples come back in stretches of this length, so the first sounds soon.
constexpr int BUFFER_MS = 20;

const char* voiceName(Language language) {
    return language == Language::Turkish ? "tr" : "en";
}

// Hands each stretch of samples on; the word's Samples rides in the events' user data.
int takeSamples(short* samples, int count, espeak_EVENT* events) {
    const auto* take = static_cast<const SpeechSynth::Samples*>(events->user_data);
    if (samples == nullptr || count <= 0 || take == nullptr) {
        return 0;
    }
    return (*take)(std::span<const std::int16_t>(samples, static_cast<std::size_t>(count))) ? 0 : 1;
}

} // namespace

// The calls of espeak-ng's API that speech needs, from the library loaded at the first word.
struct EspeakSynth::Functions {
    SharedLibrary library{SONAME, "speech"};
    decltype(espeak_Initialize)* initialize =
        library.function<decltype(espeak_Initialize)>("espeak_Initialize");
    decltype(espeak_SetSynthCallback)* setCallback =
        library.function<decltype(espeak_SetSynthCallback)>("espeak_SetSynthCallback");
    decltype(espeak_SetVoiceByName)* setVoice =
        library.function<decltype(espeak_SetVoiceByName)>("espeak_SetVoiceByName");
    decltype(espeak_Synth)* synth = library.function<decltype(espeak_Synth)>("espeak_Synth");
    decltype(espeak_Terminate)* terminate =
        library.function<decltype(espeak_Terminate)>("espeak_Terminate");

    bool complete() const { return initialize && setCallback && setVoice && synth && terminate; }
};

EspeakSynth::EspeakSynth() = default;

EspeakSynth::~EspeakSynth() {
    if (functions_ && !failed_) {
        functions_->terminate();
    }
}

bool EspeakSynth::start() {
    if (functions_) {
        return !failed_;
    }
    functions_ = std::make_unique<Functions>();
    failed_ = true;
    if (!functions_->complete()) {
        return false;
    }
    // Without DONT_EXIT a missing data directory would end the program.
    const int rate = functions_->initialize(AUDIO_OUTPUT_SYNCHRONOUS, BUFFER_MS, nullptr,
                                            espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        SharedLibrary::tellOnce(std::string(SONAME), "no speech (espeak-ng did not start)");
        return false;
    }
    sampleRate_ = rate;
    functions_->setCallback(takeSamples);
    failed_ = false;
    return true;
}

bool EspeakSynth::chooseVoice(Language language) {
    if (voice_ == language) {
        return true;
    }
    if (voiceless_.contains(language)) {
        return false;
    }
    if (functions_->setVoice(voiceName(language)) != EE_OK) {
        voiceless_.insert(language);
        voice_.reset();
        SharedLibrary::tellOnce(std::string(SONAME) + ':' + voiceName(language),
                                std::string("no speech in ") +
                                    (language == Language::Turkish ? "Turkish" : "English") +
                                    " (espeak-ng has no voice \"" + voiceName(language) + "\")");
        return false;
    }
    voice_ = language;
    return true;
}

void EspeakSynth::say(const std::string& text, Language language, const Samples& samples) {
    if (text.empty() || !start() || !chooseVoice(language)) {
        return;
    }
    // A word espeak-ng cannot say gives no samples, and so silence.
    functions_->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                      const_cast<Samples*>(&samples));
}
