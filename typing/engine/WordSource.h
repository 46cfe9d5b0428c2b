// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameState.h"
#include "engine/RandomGenerator.h"
#include "engine/WordScan.h"
#include "engine/WordText.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// A letter to practise and how much: 1 for the weakest, less for letters less weak.
struct PracticeLetter {
    char32_t Letter = 0;
    double Weight = 1;
};

// Supplies the falling words: jumps to random places in a plain text file, extracts a word
// and filters it. Owns the program's one random generator, which the engine uses too.
// Reads through one buffered stream whose buffer lives here, so memory does not depend on the
// file's size and nothing is allocated after OpenWordSource.
class WordSource {
public:
    static constexpr std::size_t LineSize = 256; // a line read holds at most LineReadLimit bytes
    static constexpr std::size_t LineReadLimit = 249;
    static constexpr std::size_t CandidateSize = 40; // 39 characters and the terminator
    // Budget of one NextWord: every read attempt costs 1 and every reopen ReopenCost, since a
    // reopen is many times dearer than a read. Spent, NextWord gives up on the file.
    static constexpr int ReadsPerWord = 500;
    static constexpr int ReopenCost = 10;
    // A read takes the first whole word that starts at most this many bytes after where it lands,
    // else none: so a word's chance hardly depends on the length of the run before it, as it
    // would if the read took whatever word came next.
    static constexpr int NearbyWordBytes = 5;
    // The first bytes of a file read for its alphabet.
    static constexpr std::size_t SampleBytes = 1 << 16;

    // One read of the file: the bytes (NUL-terminated after Length) and how they sit in it.
    struct Line {
        std::array<char, LineSize> Text{};
        std::size_t Length = 0;       // bytes read; a NUL byte may come before it
        bool AfterWhiteSpace = false; // the byte before the read is white space, or none is
        bool CutAtLimit = false;      // the read stopped at LineReadLimit inside a run
    };

    // path is "KLAVIRUN.DAT" in the program, a fixture file in tests.
    explicit WordSource(std::string path = "KLAVIRUN.DAT");
    ~WordSource();
    WordSource(const WordSource&) = delete;
    WordSource& operator=(const WordSource&) = delete;

    bool OpenWordSource();                 // false when the file can't be opened
    bool OpenWordSource(std::string path); // another word file from now on
    void StartWordSource(int hours, int minutes, int seconds); // seed and initial random skip
    void CloseWordSource();

    void SeedRandom(unsigned seed);
    int RandomNumber(); // 0..32767

    // The next line after a random skip of 0..79 bytes, at most LineReadLimit bytes ending after
    // the first line feed. A skip past the end of the file reopens it and goes on from its first
    // byte. False, with line empty, when nothing can be read within the attempt budget.
    bool ReadRandomLine(Line& line);

    // The next accepted word, valid until the next call; nullptr when the file cannot be read or
    // yields no acceptable word within the budget. slots are checked for duplicates.
    // Only whole words are handed out: the byte before a word is white space (or the word starts
    // the file) and the word ends at white space or the end of the file. A word cut by a random
    // skip or by the read limit is passed over and the search goes on; a word at the start of a
    // read, of a line or of the file is as likely as any other.
    const char* NextWord(std::span<const WordSlot> slots);

    // Asked after NextWord gave up: true, once per file opened, when the file holds no word that
    // NextWord could ever hand out. Reads at most WordScan::PieceBytes of the file per call.
    bool NoUsableWordInFile();
    // Found by NoUsableWordInFile: the file holds one word only, in one case or several.
    bool OneWordInFile() const { return OneWord; }
    // The file's first SampleBytes hold a NUL byte, or are mostly control bytes: not text, so
    // no word is ever drawn from it (NoUsableWordInFile tells so at once). Bytes from 0x80 up
    // are text in any code page.
    bool NotText() const { return Binary; }

    // The alphabet the open file's letters suggest (GuessAlphabet of its first SampleBytes), and
    // so how its words compare when case does not count.
    Alphabet Letters() const { return LetterAlphabet; }
    Folding CaseFolding() const { return FoldingOf(LetterAlphabet); }

    // Rejects words shorter than 3 characters, most words of 3 or 4 (one random draw each),
    // words too long for a slot, words equal regardless of case (CaseFolding) to one in a slot
    // in use, and
    // words holding punctuation. In practice, a word left after that is kept with a chance that
    // grows with the practised letters it holds (one more draw).
    bool AcceptWord(const char* word, std::span<const WordSlot> slots);

    // Practice of weak letters: words holding them fall more often, the more the heavier their
    // letters weigh, and words without them still fall, less often. No letters turns practice
    // off; words are then drawn exactly as without it. Letters are compared folded by case; at
    // most MaxPracticeLetters are kept.
    static constexpr std::size_t MaxPracticeLetters = 10;
    void SetPracticeLetters(std::span<const PracticeLetter> letters);

    // The different words of the file's first SampleBytes that the search could hand out, their
    // letters folded by CaseFolding: what Learn letters counts. Reads the file again.
    std::vector<std::u32string> SampleWords();
    // From now on only words made of these letters (folded by case) are accepted; none turns
    // the rule off.
    void SetLearntLetters(std::span<const char32_t> letters);

private:
    bool ReadRandomLine(Line& line, int& readsLeft);
    bool ReadLineAfterSkip(Line& line, int skip);
    bool Advance(Line& line, std::size_t& pos, int& readsLeft);
    static bool StartsWord(const Line& line, std::size_t pos);
    void TakeRun(const Line& line, std::size_t pos);
    bool OpenByName();
    void ReadSample();
    bool Reopen();
    off_t WrappedPosition();
    bool KeptInPractice(const char* word);
    bool MadeOfLearntLetters(const char* word) const;
    std::vector<std::u32string> CollectSampleWords(std::string_view sample) const;

    std::string Path;
    std::FILE* WordFile = nullptr;
    std::array<char, 4096> StreamBuffer{};
    std::array<char, CandidateSize> Candidate{};
    RandomGenerator Random;
    WordScan Scan;
    bool NoUsableWordTold = false;
    bool OneWord = false;
    bool Binary = false;
    Alphabet LetterAlphabet = Alphabet::Latin;
    std::array<PracticeLetter, MaxPracticeLetters> PracticeLetters{};
    std::size_t PracticeLetterCount = 0;
    std::vector<char32_t> LearntLetters;
};
