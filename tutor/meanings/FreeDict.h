// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/CodePage.h"
#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// UTF-8 text as the tutor would store it typed: in the code page, folded as typing folds (with
// 437, ş as S), upper case; nothing when a character is not held even folded.
std::optional<std::string> spelledAsTyped(std::string_view utf8, CodePage page, Language language);

// One meaning found: the word as the dictionary spells it and the meaning, both upper case in
// the code page, as the tutor stores words, and the dictionary that gave it.
struct FoundMeaning {
    std::string word;
    std::string meaning;
    std::string_view dictionary; // "freedict-tur-eng"
    Language wordLanguage;       // Turkish: the meaning is English
    bool operator==(const FoundMeaning&) const = default;
};

// FreeDict's dictionaries between Turkish and English where they are installed, read whole,
// and looked up both ways: Turkish to English from the Turkish-English dictionary and from the
// English-Turkish one read backwards, and English to Turkish likewise.
class FreeDict {
public:
    // The directories searched, in order: those of dictdPath (DICTD_PATH, separated by colons)
    // when it is set (":" names none), else /usr/share/dictd.
    static std::vector<std::string> directories(const char* dictdPath);

    // Reads freedict-tur-eng and freedict-eng-tur from the first of directories that has each.
    // Words the code page cannot spell, even folded as typed words are, are left out.
    FreeDict(const std::vector<std::string>& directories, CodePage page);

    // True when no dictionary was read: none installed, or each damaged.
    bool empty() const { return books_.empty(); }
    // One line for each damaged file, which gave nothing: "PATH: line 12 is no entry".
    const std::vector<std::string>& faults() const { return faults_; }

    // word in the code page, any case: its English meanings if it is Turkish, then its Turkish
    // meanings if it is English, the likeliest first within each, each pair once per dictionary.
    std::vector<FoundMeaning> lookup(std::string_view word) const;

    // The first `most` English meanings of a Turkish word (in the code page) that fit a
    // dictionary field of fieldSize bytes, each once.
    std::vector<std::string> englishMeanings(std::string_view turkish, std::size_t most,
                                             std::size_t fieldSize) const;

private:
    struct Headword {
        std::string word;
        std::vector<std::string> meanings;
        std::size_t textLength = 0; // a long entry is a common word with many phrases
    };
    // A word of the dictionary in matching form, and where it stands.
    struct Key {
        std::string matching;
        std::uint32_t headword = 0;
        std::uint32_t meaning = 0; // 0 for a headword's own key
    };
    struct Book {
        std::string name;
        Language from = Language::Turkish;
        std::vector<Headword> headwords;
        std::vector<Key> byHeadword;
        std::vector<Key> byMeaning; // likeliest first among equal keys
    };

    void read(const std::string& directory, std::string name, Language from);
    void forward(const Book& book, const std::string& key, std::vector<FoundMeaning>& out) const;
    void backward(const Book& book, const std::string& key, std::vector<FoundMeaning>& out) const;

    CodePage page_;
    std::vector<Book> books_;
    std::vector<std::string> faults_;
};
