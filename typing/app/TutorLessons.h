// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A tutor dictionary played as the game's words: its pairs from the learning core, the meaning
// typed as the tutor takes a review answer, and each outcome kept in the tutor's review log.
// The header shows nothing of the core, whose names may meet a toolkit's macros.
#include "app/LessonsChoice.h"
#include "engine/LessonDeck.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A lesson the dictionary holds, as the player chooses it: its field as stored without trailing
// blanks, its pairs, and whether the choice played names it (none is named for every lesson).
struct LessonEntry {
    std::string Field;
    int Pairs = 0;
    bool Chosen = false;
};

class TutorLessons : public LessonDeck {
public:
    // The lessons of the dictionary at path as the choice says, or nothing when the file is no
    // dictionary (a word list, or one that cannot be read). getVariable: the environment, for
    // the tutor's code page and review settings. random: 0..32767, the game's one generator.
    static std::unique_ptr<TutorLessons>
    Open(const std::string& path, const LessonsChoice& choice,
         const std::function<const char*(const char*)>& getVariable, std::function<int()> random);
    ~TutorLessons() override; // writes the answers not yet kept

    // The choice's selection of the lessons of these fields.
    static std::string SelectionOf(const std::vector<std::string>& fields);

    // The choice played, its code page made definite.
    const LessonsChoice& Choice() const;
    // Whether the words write İ and I apart, as code page 857 does and 437 cannot.
    bool KeepsDottedI() const;
    std::vector<LessonEntry> Lessons() const; // every lesson of the dictionary
    int Playable() const;                     // pairs that can fall
    // Pairs of the chosen lessons whose answer cannot be typed as one word, or too long to fall.
    int LeftOut() const;
    // The letters typed: Turkish where the Turkish word is typed.
    Alphabet TypedLetters() const;

    // Due cards first (on at the start), else every pair at random. Only a game that types
    // meanings has cards.
    void SetDueFirst(bool on);
    // The different answers of the pairs that can fall, their letters folded by CaseFolding:
    // what Learn letters counts, since they are what the player types (the shown word where it
    // is copied, the meaning where the meaning is typed).
    std::vector<std::u32string> AnswerWords() const;
    // From now on only pairs with an answer made of these letters (folded by case) fall, the due
    // ones among them first; the others wait for their letters. None, or letters that make no
    // pair's answer, let every pair fall.
    void SetLearntLetters(std::span<const char32_t> letters);
    // What opening found that the player should hear once: an import into the dictionary that
    // was interrupted and has been undone.
    std::optional<std::string> TakeNotice();
    // What was found in the review log when it was read (the reviews of a sync tool's conflict
    // copies merged, damage skipped), once; empty when nothing was.
    std::string TakeLogNotice();
    // Puts every answer so far on the disk and tells why the answers were not kept, once;
    // nothing when they were. Called at the end of a game.
    std::optional<std::string> TakeReviewFailure();
    // Why the learner's weights (FILE.fsrs) were refused and the defaults taken, once.
    std::optional<std::string> TakeParametersNotice();

    int NextPair(std::span<const WordSlot> slots) override;
    const char* ShownWord(int pair) const override;
    const char* Meaning(int pair) const override;
    bool Answers(int pair, const char* typed) const override;
    bool TypesMeaning() const override;
    Folding CaseFolding() const override;
    std::span<const char* const> AnswerTexts(int pair) const override;
    void Outcome(int pair, bool typedInTime) override;

private:
    struct Core;
    explicit TutorLessons(std::unique_ptr<Core> core);
    bool OnScreen(int pair, std::span<const WordSlot> slots) const;

    std::unique_ptr<Core> core_;
};
