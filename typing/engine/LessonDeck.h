// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameState.h"
#include "engine/WordText.h"

#include <span>

// The pairs of a tutor dictionary as the falling words: which pair falls next (the due ones
// first), whether a typed word answers a pair, and each pair's outcome for the spaced review.
// The program puts the tutor's lessons behind it; the engine knows only this.
class LessonDeck {
public:
    virtual ~LessonDeck() = default;
    // The pair to fall next; -1 when there is none. slots: the words on screen, which the deck
    // may avoid showing twice.
    virtual int NextPair(std::span<const WordSlot> slots) = 0;
    // The word a pair shows, UTF-8, shorter than SlotTextSize bytes.
    virtual const char* ShownWord(int pair) const = 0;
    // The meaning shown for a moment where the pair's word landed, UTF-8, shorter than
    // MeaningTextSize bytes.
    virtual const char* Meaning(int pair) const = 0;
    // Whether typed (UTF-8) is an answer the pair takes.
    virtual bool Answers(int pair, const char* typed) const = 0;
    // Whether the player types the pair's meaning rather than copying the shown word: only then
    // does a landed word show its meaning, and only a copy respects case.
    virtual bool TypesMeaning() const = 0;
    // How typed letters fold by case where case does not count: as the language typed writes them.
    virtual Folding CaseFolding() const = 0;
    // The most texts AnswerTexts gives for a pair.
    static constexpr int MaxAnswers = 8;
    // What typing the pair right may give, UTF-8, the one wanted first: the typed letters are
    // counted against the nearest of them.
    virtual std::span<const char* const> AnswerTexts(int pair) const = 0;
    // The pair was typed in time (true) or landed (false) in a game the player has started.
    // Called during a tick or a key: it must neither wait nor allocate.
    virtual void Outcome(int pair, bool typedInTime) = 0;
};
