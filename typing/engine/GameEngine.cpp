// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/GameEngine.h"

#include "engine/WordText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MissesToEnd = 15;
constexpr int TickSpeedUp = 50;
constexpr int TickFloor = 51; // the speed-up by tick stops one above the level rule's floor
constexpr int LevelSpeedUp = 20;
constexpr int LevelFloor = 50;
constexpr int MaxOnScreenCap = 29;

bool IsEmpty(const ScreenBox& box) {
    return box.Right <= box.Left;
}

ScreenBox Unite(const ScreenBox& a, const ScreenBox& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return ScreenBox{std::min(a.Left, b.Left), std::min(a.Bottom, b.Bottom),
                     std::max(a.Right, b.Right), std::max(a.Top, b.Top)};
}

} // namespace

GameEngine::GameEngine(GameState& game, WordSource& words, GameServices& services)
    : Game(game), Words(words), Services(services) {}

void GameEngine::ResetGame() {
    Game.SoundOn = 1;
    Game.TickPeriod = 1400;
    Game.MaxOnScreen = 4;
    Game.OnScreen = 0;
    Game.Missed = 0;
    Game.RightWords = 0;
    Game.WordsTyped = 0;
    Game.Started = 0;
    Game.Paused = 0;
    Game.GameOver = 0;
    Game.ClientWidth = 400;
    Game.ClientHeight = 400;
    Game.Typed[0] = '\0';
    Game.Keys.Clear();
    Game.Landed.X = 0;
    for (WordSlot& slot : Game.Slots) {
        slot.X = 0; // Text keeps its last word, which the duplicate check may still meet
    }
    RepaintWhole = true;
}

void GameEngine::RestartGame() {
    int difficulty = Game.Difficulty;
    int soundOn = Game.SoundOn;
    ResetGame();
    Game.Difficulty = difficulty;
    Game.SoundOn = soundOn;
    Game.TickPeriod = Game.Difficulty;
    Services.StartGameTimer(Game.TickPeriod);
}

void GameEngine::SetDifficulty(int period) {
    Game.Difficulty = period;
    Game.TickPeriod = period;
    Game.MaxOnScreen = 4;
    Services.StartGameTimer(period);
}

void GameEngine::GameFocus(bool gained) {
    Game.Paused = gained ? 0 : 1;
}

int GameEngine::SecondsOfDay() {
    TimeOfDay now = Services.GetTimeOfDay();
    return now.Hours * 3600 + now.Minutes * 60 + now.Seconds;
}

// The falling words go: their pairs mean nothing to another deck.
void GameEngine::PlayLessons(LessonDeck* deck) {
    Lessons = deck;
    for (WordSlot& slot : Game.Slots) {
        slot.X = 0;
    }
    Game.OnScreen = 0;
    Game.Landed.X = 0;
    RepaintWhole = true;
}

void GameEngine::GameTick() {
    if (Game.Paused != 0 || Game.GameOver != 0) {
        return;
    }
    if (Game.OnScreen < 4 && Game.MaxOnScreen > 5) {
        Game.TickPeriod -= TickSpeedUp;
        if (Game.TickPeriod < TickFloor) {
            Game.TickPeriod = TickFloor;
        }
        Services.StartGameTimer(Game.TickPeriod);
    }
    if (Game.OnScreen < Game.MaxOnScreen) {
        AddWord();
    }
    Fall();
    RepaintAfterTick();
}

void GameEngine::RepaintAfterTick() {
    if (RepaintWhole || Game.GameOver != 0) {
        RepaintWhole = false;
        for (std::size_t i = 0; i < Game.Slots.size(); ++i) {
            ShownBoxes[i] = Game.Slots[i].X != 0 ? WordBox(Game.Slots[i]) : ScreenBox{};
        }
        ShownMeaningBox = ScreenBox{};
        Services.InvalidateClient();
        return;
    }
    std::size_t changed = 0;
    if (Game.Landed.X != 0 && Services.MonotonicMs() >= Game.Landed.ShownUntilMs) {
        Game.Landed.X = 0;
    }
    const ScreenBox meaning = Game.Landed.X != 0
                                  ? TextBox(Game.Landed.X, Game.Landed.Y, Game.Landed.Text.data(),
                                            Game.Landed.Text.size())
                                  : ScreenBox{};
    if (const ScreenBox both = Unite(ShownMeaningBox, meaning); !IsEmpty(both)) {
        ChangedBoxes[changed++] = both;
    }
    ShownMeaningBox = meaning;
    for (std::size_t i = 0; i < Game.Slots.size(); ++i) {
        const ScreenBox now = Game.Slots[i].X != 0 ? WordBox(Game.Slots[i]) : ScreenBox{};
        // A falling word's old and new places overlap, so one box covers both.
        const ScreenBox both = Unite(ShownBoxes[i], now);
        ShownBoxes[i] = now;
        if (!IsEmpty(both)) {
            ChangedBoxes[changed++] = both;
        }
    }
    Services.InvalidateBoxes({ChangedBoxes.data(), changed});
}

// Wider and taller than the letters by a character each way: the bytes of a national letter
// count twice, and a glyph may reach beyond its advance or below the baseline.
ScreenBox GameEngine::WordBox(const WordSlot& slot) const {
    return TextBox(slot.X, slot.Y, slot.Text.data(), slot.Text.size());
}

ScreenBox GameEngine::TextBox(int x, int y, const char* text, std::size_t size) const {
    const int length = static_cast<int>(strnlen(text, size));
    return ScreenBox{x - Game.CharWidth, y - Game.CharHeight, x + Game.CharWidth * (length + 1),
                     y + Game.CharHeight + 1};
}

// Where the word landed, on the bottom line, so that the player sees what it meant.
void GameEngine::ShowMeaning(const WordSlot& slot) {
    if (Lessons == nullptr || slot.Pair < 0 || !Lessons->TypesMeaning()) {
        return;
    }
    const char* meaning = Lessons->Meaning(slot.Pair);
    const std::size_t length = std::min(std::strlen(meaning), Game.Landed.Text.size() - 1);
    std::memcpy(Game.Landed.Text.data(), meaning, length);
    Game.Landed.Text[length] = '\0';
    Game.Landed.X = slot.X;
    Game.Landed.Y = Game.CharHeight;
    Game.Landed.ShownUntilMs = Services.MonotonicMs() + MeaningShownMs;
}

void GameEngine::AddWord() {
    WordSlot* slot = nullptr;
    for (WordSlot& candidate : Game.Slots) {
        if (candidate.X == 0) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        return;
    }
    // The slot counts as in use before NextWord runs, so its previous word takes part in the
    // duplicate check; but in a list of one word that rule would refuse the word for ever, and
    // nothing would fall again.
    if (Lessons == nullptr && Words.OneWordInFile()) {
        slot->Text[0] = '\0';
    }
    ++Game.OnScreen;
    slot->X = Game.ClientWidth > 0 ? Words.RandomNumber() % Game.ClientWidth + 1 : 1;
    slot->Pair = Lessons != nullptr ? Lessons->NextPair(Game.Slots) : -1;
    const char* word = Lessons != nullptr
                           ? (slot->Pair >= 0 ? Lessons->ShownWord(slot->Pair) : nullptr)
                           : Words.NextWord(Game.Slots);
    if (word == nullptr) {
        slot->X = 0;
        --Game.OnScreen;
        if (Lessons == nullptr && Words.NoUsableWordInFile()) {
            Services.NoUsableWord();
        }
        return;
    }
    std::size_t length = std::strlen(word);
    if (length >= slot->Text.size()) {
        length = slot->Text.size() - 1; // NextWord never returns such a word; never overflow
    }
    std::memcpy(slot->Text.data(), word, length);
    slot->Text[length] = '\0';

    int width = Game.CharWidth * (static_cast<int>(length) + 1);
    if (slot->X + width > Game.ClientWidth) {
        slot->X -= width;
        if (slot->X < 1) {
            slot->X = 1;
        }
    }
    slot->Y = Game.ClientHeight - 1;
    Services.WordStartsFalling(static_cast<int>(slot - Game.Slots.data()));
}

void GameEngine::Fall() {
    for (WordSlot& slot : Game.Slots) {
        if (slot.X == 0) {
            continue;
        }
        slot.Y -= Game.CharHeight + 1;
        if (slot.Y >= Game.CharHeight) {
            continue;
        }
        ShowMeaning(slot);
        slot.X = 0;
        if (Game.Started != 0) {
            ++Game.Missed;
            PairOutcome(slot, false);
            Beep(400, 10);
        }
        --Game.OnScreen;
        if (Game.Missed >= MissesToEnd) {
            Game.GameOver = 1;
            Game.EndTime = static_cast<float>(SecondsOfDay());
            return; // the later slots stay where they are
        }
    }
}

void GameEngine::GameKey(unsigned flags, unsigned char ch) {
    if ((flags & KC_CHAR) == 0 || (flags & KC_KEYUP) != 0) {
        return;
    }
    if (Game.Started == 0) {
        Game.StartTime = static_cast<float>(SecondsOfDay());
        Game.Started = 1;
    }
    if (ch == '\r' || ch == ' ') {
        Submit();
        return;
    }
    std::size_t length = std::strlen(Game.Typed.data());
    if (length + 1 < Game.Typed.size()) { // characters beyond the buffer are dropped
        Game.Typed[length] = static_cast<char>(ch);
        Game.Typed[length + 1] = '\0';
        Game.TypedAt[length] = Services.MonotonicMs();
    }
}

void GameEngine::Submit() {
    int hit = -1;
    for (std::size_t i = 0; i < Game.Slots.size(); ++i) {
        if (Game.Slots[i].X != 0 && Matches(Game.Slots[i])) {
            hit = static_cast<int>(i);
            break; // no two falling words are equal, and one submission removes one word
        }
    }
    // The kept letters are those of the game that ended; words typed after its end are not. A
    // lesson's letters count against what was to be typed, its meaning where one is typed.
    if (Game.GameOver == 0) {
        if (Lessons == nullptr) {
            Aligner.Record(Game.Typed.data(), Game.TypedAt.data(), Game.Slots, hit, Folding(),
                           Game.Keys);
        } else {
            Aligner.Record(Game.Typed.data(), Game.TypedAt.data(), LessonWords(), hit, Folding(),
                           Game.Keys);
        }
    }
    if (hit >= 0) {
        if (Game.GameOver == 0) {
            PairOutcome(Game.Slots[static_cast<std::size_t>(hit)], true);
        }
        ++Game.RightWords;
        --Game.OnScreen;
        Game.Slots[static_cast<std::size_t>(hit)].X = 0;
        Beep(2000, 40);
        ApplyLevelRules();
        Services.InvalidateClient(); // a word typed right must vanish now, not at the tick
    }
    ++Game.WordsTyped;
    Game.Typed[0] = '\0';
}

std::span<const MeantWord> GameEngine::LessonWords() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < Game.Slots.size(); ++i) {
        const WordSlot& slot = Game.Slots[i];
        if (slot.X == 0 || slot.Pair < 0) {
            continue;
        }
        const std::span<const char* const> answers = Lessons->AnswerTexts(slot.Pair);
        for (std::size_t a = 0; a < answers.size() && a < LessonDeck::MaxAnswers; ++a) {
            MeantWords[count++] = MeantWord{static_cast<int>(i), answers[a]};
        }
    }
    return {MeantWords.data(), count};
}

// Respect Case holds for a word list and a lesson's words copied; a meaning is taken as the
// tutor takes it, whatever the case.
bool GameEngine::CaseCounts() const {
    return Game.RespectCase != 0 && (Lessons == nullptr || !Lessons->TypesMeaning());
}

Folding GameEngine::Folding() const {
    if (CaseCounts()) {
        return Folding::Exact;
    }
    return Lessons != nullptr ? Lessons->CaseFolding() : Words.CaseFolding();
}

bool GameEngine::Matches(const WordSlot& slot) const {
    if (Lessons != nullptr && slot.Pair >= 0) {
        return CaseCounts() ? std::strcmp(slot.Text.data(), Game.Typed.data()) == 0
                            : Lessons->Answers(slot.Pair, Game.Typed.data());
    }
    if (Game.RespectCase != 0) {
        return std::strcmp(slot.Text.data(), Game.Typed.data()) == 0;
    }
    return SameIgnoringCase(slot.Text.data(), Game.Typed.data(), Words.CaseFolding());
}

void GameEngine::PairOutcome(const WordSlot& slot, bool typedInTime) {
    if (Lessons != nullptr && slot.Pair >= 0) {
        Lessons->Outcome(slot.Pair, typedInTime);
    }
}

// One more word on screen every 20 right words; every 100 the game also speeds up and the
// number on screen is halved, so the player gets a breather at the faster pace.
void GameEngine::ApplyLevelRules() {
    if (Game.RightWords % 20 != 0) {
        return;
    }
    if (Game.MaxOnScreen < MaxOnScreenCap) {
        ++Game.MaxOnScreen;
    }
    if (Game.RightWords % 50 != 0) {
        return;
    }
    Game.TickPeriod -= LevelSpeedUp;
    Game.MaxOnScreen /= 2;
    if (Game.TickPeriod < LevelFloor) {
        Game.TickPeriod = LevelFloor;
    }
    Services.StartGameTimer(Game.TickPeriod);
    Beep(4000, 40);
}

void GameEngine::Beep(int frequencyHz, int durationMs) {
    if (Game.SoundOn != 0) {
        Services.Beep(frequencyHz, durationMs);
    }
}
