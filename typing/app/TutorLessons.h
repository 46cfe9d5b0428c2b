// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A tutor dictionary played as the game's words: its pairs from the learning core, the meaning
// typed as the tutor takes a review answer, and each outcome kept in the tutor's review log.
// The header shows nothing of the core, whose names may meet a toolkit's macros.
#include "LessonDeck.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class TutorLessons : public LessonDeck {
public:
    // The dictionary at path, or nothing when the file is no dictionary (a word list, or one
    // that cannot be read). getVariable: the environment, for the tutor's code page and review
    // settings. random: 0..32767, the game's one generator.
    static std::unique_ptr<TutorLessons>
    Open(const std::string& path, const std::function<const char*(const char*)>& getVariable,
         std::function<int()> random);
    ~TutorLessons() override; // writes the answers not yet kept

    int Playable() const; // pairs that can fall
    int LeftOut() const;  // pairs whose meaning cannot be typed as one word, or too long to fall
    // Puts every answer so far on the disk and tells why the answers were not kept, once;
    // nothing when they were. Called at the end of a game.
    std::optional<std::string> TakeReviewFailure();

    int NextPair(std::span<const WordSlot> slots) override;
    const char* ShownWord(int pair) const override;
    const char* Meaning(int pair) const override;
    bool Answers(int pair, const char* typed) const override;
    void Outcome(int pair, bool typedInTime) override;

private:
    struct Core;
    explicit TutorLessons(std::unique_ptr<Core> core);
    bool OnScreen(int pair, std::span<const WordSlot> slots) const;

    std::unique_ptr<Core> core_;
};
