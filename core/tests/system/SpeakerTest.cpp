// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Words said on the speaker's own thread: asking never waits, a newer word cuts the one being
// said short, and espeak-ng, where installed, gives the Turkish voice's samples.
#include "system/Speaker.h"

#include "system/EspeakSynth.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Says each word as stretches of samples until told to stop or `stretches` are given, and
// holds every word at its start while `held`.
class FakeSynth : public SpeechSynth {
public:
    void say(const std::string& text, Language, const Samples& samples) override {
        {
            std::unique_lock guard(lock);
            words.push_back(text);
            changed.notify_all();
            changed.wait(guard, [this] { return !held; });
        }
        const std::vector<std::int16_t> stretch(100, 1);
        for (int n = 0; n < stretches; ++n) {
            if (!samples(stretch)) {
                std::scoped_lock guard(lock);
                cut.push_back(text);
                return;
            }
        }
    }
    int sampleRate() const override { return 22050; }

    void release() {
        std::scoped_lock guard(lock);
        held = false;
        changed.notify_all();
    }
    void waitForWords(std::size_t count) {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return words.size() >= count; });
    }

    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    int stretches = 3;
    std::vector<std::string> words;
    std::vector<std::string> cut; // words stopped before their last stretch
};

class FakeSink : public SampleSink {
public:
    explicit FakeSink(std::atomic<int>& played, std::atomic<int>& finished, bool sounds = true)
        : played_(played), finished_(finished), sounds_(sounds) {}
    bool play(std::span<const std::int16_t> samples, int) override {
        played_ += static_cast<int>(samples.size());
        return sounds_;
    }
    void finish() override { ++finished_; }

private:
    std::atomic<int>& played_;
    std::atomic<int>& finished_;
    bool sounds_;
};

struct SpeakerUnderTest {
    explicit SpeakerUnderTest(bool sounds = true) {
        auto fake = std::make_unique<FakeSynth>();
        synth = fake.get();
        speaker = std::make_unique<Speaker>(std::move(fake),
                                            std::make_unique<FakeSink>(played, finished, sounds));
    }
    FakeSynth* synth = nullptr;
    std::atomic<int> played{0};
    std::atomic<int> finished{0};
    std::unique_ptr<Speaker> speaker;
};

TEST(Speaker, asksWithoutWaitingAndSaysTheWordOnItsThread) {
    SpeakerUnderTest s;
    s.synth->held = true;                      // the word cannot be said until released
    s.speaker->say("elma", Language::Turkish); // returns though the word is held
    s.synth->waitForWords(1);
    EXPECT_EQ(s.played, 0);
    s.synth->release();
    s.speaker->waitUntilQuiet();
    EXPECT_EQ(s.played, 300);
    EXPECT_EQ(s.finished, 1);
}

TEST(Speaker, aNewerWordCutsTheOneBeingSaidShortAndOnlyTheLastAskedFollows) {
    SpeakerUnderTest s;
    s.synth->held = true;
    s.speaker->say("one", Language::English);
    s.synth->waitForWords(1);
    for (const char* word : {"two", "three", "four"}) {
        s.speaker->say(word, Language::English);
    }
    s.synth->release();
    s.speaker->waitUntilQuiet();
    EXPECT_EQ(s.synth->words, (std::vector<std::string>{"one", "four"}));
    EXPECT_EQ(s.synth->cut, std::vector<std::string>{"one"});
    EXPECT_EQ(s.finished, 1); // only "four" waited to sound out
}

TEST(Speaker, aSinkThatCannotSoundStopsEachWordAtOnce) {
    SpeakerUnderTest s(false);
    s.speaker->say("elma", Language::Turkish);
    s.speaker->waitUntilQuiet();
    EXPECT_EQ(s.played, 100);
    EXPECT_EQ(s.synth->cut, std::vector<std::string>{"elma"});
    EXPECT_EQ(s.finished, 0);
}

// espeak-ng's own voices, where the library is installed: a Turkish word gives samples, text
// with nothing to say gives none, and a second speaker of the process speaks as the first did
// (stopping espeak-ng and starting it again could hang).
TEST(EspeakSynth, saysATurkishWordWhereEspeakNgIsInstalled) {
    std::size_t samples = 0;
    const SpeechSynth::Samples count = [&samples](std::span<const std::int16_t> stretch) {
        samples += stretch.size();
        return true;
    };
    std::optional<EspeakSynth> synth(std::in_place);
    synth->say("ağabey", Language::Turkish, count);
    if (samples == 0) {
        GTEST_SKIP() << "espeak-ng is not installed";
    }
    EXPECT_GT(samples, static_cast<std::size_t>(synth->sampleRate()) / 10); // a tenth of a second
    samples = 0;
    synth->say("", Language::English, count);
    EXPECT_EQ(samples, 0U);

    synth.reset();
    for (int speaker = 0; speaker < 2; ++speaker) {
        std::atomic<int> played{0};
        std::atomic<int> finished{0};
        Speaker english(std::make_unique<EspeakSynth>(),
                        std::make_unique<FakeSink>(played, finished));
        english.say("window", Language::English);
        english.waitUntilQuiet();
        EXPECT_GT(played, 0) << speaker;
    }
}

} // namespace
