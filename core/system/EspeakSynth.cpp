// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/EspeakSynth.h"

#include "system/SharedLibrary.h"

#include <atomic>
#include <espeak-ng/speak_lib.h>
#include <mutex>
#include <optional>
#include <set>

namespace {

constexpr const char* SONAME = "libespeak-ng.so.1";
// Samples come back in stretches of this length, so the first sounds soon.
constexpr int BUFFER_MS = 20;
constexpr int UNSTARTED_SAMPLE_RATE = 22050;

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

// espeak-ng is one per process and not to be called from two threads at once.
class Espeak {
public:
    static Espeak& process() {
        static Espeak shared;
        return shared;
    }

    std::mutex lock;
    std::atomic<int> sampleRate{UNSTARTED_SAMPLE_RATE}; // read while a word is said, unlocked

    // Under lock: loads and starts espeak-ng at the first call; false when it cannot.
    bool start() {
        if (!started_) {
            started_ = true;
            running_ = startOnce();
        }
        return running_;
    }

    bool chooseVoice(Language language) {
        if (voice_ == language) {
            return true;
        }
        if (voiceless_.contains(language)) {
            return false;
        }
        if (setVoice_(voiceName(language)) != EE_OK) {
            voiceless_.insert(language);
            voice_.reset();
            SharedLibrary::tellOnce(std::string(SONAME) + ':' + voiceName(language),
                                    std::string("no speech in ") +
                                        (language == Language::Turkish ? "Turkish" : "English") +
                                        " (espeak-ng has no voice \"" + voiceName(language) +
                                        "\")");
            return false;
        }
        voice_ = language;
        return true;
    }

    void synth(const std::string& text, const SpeechSynth::Samples& samples) {
        synth_(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               const_cast<SpeechSynth::Samples*>(&samples));
    }

private:
    bool startOnce() {
        library_.emplace(SONAME, "speech");
        const auto initialize =
            library_->function<decltype(espeak_Initialize)>("espeak_Initialize");
        const auto setCallback =
            library_->function<decltype(espeak_SetSynthCallback)>("espeak_SetSynthCallback");
        setVoice_ = library_->function<decltype(espeak_SetVoiceByName)>("espeak_SetVoiceByName");
        synth_ = library_->function<decltype(espeak_Synth)>("espeak_Synth");
        if (!initialize || !setCallback || !setVoice_ || !synth_) {
            return false;
        }
        // Without DONT_EXIT a missing data directory would end the program.
        const int rate =
            initialize(AUDIO_OUTPUT_SYNCHRONOUS, BUFFER_MS, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            SharedLibrary::tellOnce(SONAME, "no speech (espeak-ng did not start)");
            return false;
        }
        sampleRate = rate;
        setCallback(takeSamples);
        return true;
    }

    std::optional<SharedLibrary> library_;
    decltype(espeak_SetVoiceByName)* setVoice_ = nullptr;
    decltype(espeak_Synth)* synth_ = nullptr;
    bool started_ = false;
    bool running_ = false;
    std::optional<Language> voice_;
    std::set<Language> voiceless_;
};

} // namespace

void EspeakSynth::say(const std::string& text, Language language, const Samples& samples) {
    Espeak& espeak = Espeak::process();
    const std::scoped_lock guard(espeak.lock);
    // A word espeak-ng cannot say gives no samples, and so silence.
    if (!text.empty() && espeak.start() && espeak.chooseVoice(language)) {
        espeak.synth(text, samples);
    }
}

int EspeakSynth::sampleRate() const {
    return Espeak::process().sampleRate;
}
