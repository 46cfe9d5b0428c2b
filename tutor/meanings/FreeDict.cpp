// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "meanings/FreeDict.h"

#include "meanings/DamagedDictionary.h"
#include "meanings/DictdDatabase.h"
#include "meanings/EntryMeanings.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Loads the two Turkish and English dictionaries into memory and answers lookups in both
// directions by binary search. Construction finds each dictionary's index, reads its entries,
// converts headwords and meanings to the code page, and builds two sorted key lists per book, one
// by headword and one by meaning. A lookup brings the word to the same matching form as the keys,
// searches both lists, and drops repeats while keeping the ranking. Keys refer to headwords by
// position, so a book's headwords must keep their order once its keys are made.
constexpr std::string_view DEFAULT_DIRECTORY = "/usr/share/dictd";
constexpr std::string_view TURKISH_ENGLISH = "freedict-tur-eng";
constexpr std::string_view ENGLISH_TURKISH = "freedict-eng-tur";

Language other(Language language) {
    return language == Language::Turkish ? Language::English : Language::Turkish;
}

// Keys ordered by their matching form, found by a form alone.
struct ByMatching {
    // equal_range compares in both directions, hence two overloads. The auto parameter also lets
    // this struct work on Key, which is private to FreeDict.
    bool operator()(const auto& key, const std::string& form) const { return key.matching < form; }
    bool operator()(const std::string& form, const auto& key) const { return form < key.matching; }
};

} // namespace

std::optional<std::string> spelledAsTyped(std::string_view utf8, CodePage page, Language language) {
    const std::optional<std::string> bytes = codepage::fromTypedText(page, utf8);
    return bytes ? std::optional(upperCase(*bytes, page, language)) : std::nullopt;
}

std::vector<std::string> FreeDict::directories(const char* dictdPath) {
    if (dictdPath == nullptr || *dictdPath == '\0') {
        return {std::string(DEFAULT_DIRECTORY)};
    }
    std::vector<std::string> found;
    const std::string_view path(dictdPath);
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t end = std::min(path.find(':', from), path.size());
        // Empty parts are skipped, so "a::b" gives a and b, and ":" gives an empty list without
        // falling back to the default.
        if (end > from) {
            found.emplace_back(path.substr(from, end - from));
        }
        from = end + 1;
    }
    return found;
}

FreeDict::FreeDict(const std::vector<std::string>& directories, CodePage page) : page_(page) {
    for (const auto& book : {std::pair(TURKISH_ENGLISH, Language::Turkish),
                             std::pair(ENGLISH_TURKISH, Language::English)}) {
        const std::string index = std::string(book.first) + ".index";
        // Each dictionary is searched for separately, so the two may come from different
        // directories. The first one with the index wins even if its files prove damaged. The
        // error_code makes an unreadable directory count as a miss instead of throwing.
        const auto directory = std::ranges::find_if(directories, [&index](const std::string& d) {
            std::error_code unreadable;
            return fs::exists(fs::path(d) / index, unreadable);
        });
        if (directory != directories.end()) {
            read(*directory, std::string(book.first), book.second);
        }
    }
}

void FreeDict::read(const std::string& directory, std::string name, Language from) {
    const fs::path stem = fs::path(directory) / name;
    const std::string index = stem.string() + ".index";
    const std::string plain = stem.string() + ".dict";
    std::error_code unreadable;
    // When neither body exists, the .dz path is the one opened, and so the one named in the fault.
    const std::string body = fs::exists(plain, unreadable) ? plain : plain + ".dz";
    std::vector<DictdEntry> entries;
    try {
        entries = readDictd(index, body);
    } catch (const DamagedDictionary& damage) {
        faults_.emplace_back(damage.what());
        return;
    }
    Book book{std::move(name), from, {}, {}, {}};
    for (const DictdEntry& entry : entries) {
        auto word = spelledAsTyped(entry.headword, page_, from);
        if (!word || word->empty()) {
            continue;
        }
        Headword headword{std::move(*word), {}, entry.text.size()};
        for (const std::string& meaning : entryMeanings(entry.text)) {
            if (auto stored = spelledAsTyped(meaning, page_, other(from))) {
                headword.meanings.push_back(std::move(*stored));
            }
        }
        // The position this headword will get in the push_back below. The keys have to be built
        // before that call moves the word and its meanings away.
        const auto n = static_cast<std::uint32_t>(book.headwords.size());
        book.byHeadword.push_back({matchingForm(headword.word, page_), n, 0});
        for (std::uint32_t m = 0; m < headword.meanings.size(); ++m) {
            book.byMeaning.push_back({matchingForm(headword.meanings[m], page_), n, m});
        }
        book.headwords.push_back(std::move(headword));
    }
    // Stable, so headwords with the same matching form stay in the dictionary's order.
    std::ranges::stable_sort(book.byHeadword, {}, &Key::matching);
    // Read backwards, a word is likelier the meaning of a headword that names it earlier, and
    // of a common headword, whose entry runs long with phrases, than of a rare one.
    const auto likelier = [&book](const Key& a, const Key& b) {
        const auto rank = [&book](const Key& key) {
            // The complement reverses the length order: ~900 is less than ~40, so the longer entry
            // comes first. A first-listed meaning still beats a second-listed one whatever the
            // lengths, and the headword's position settles ties.
            return std::tuple(key.meaning, ~book.headwords[key.headword].textLength, key.headword);
        };
        return a.matching != b.matching ? a.matching < b.matching : rank(a) < rank(b);
    };
    std::ranges::sort(book.byMeaning, likelier);
    books_.push_back(std::move(book));
}

void FreeDict::forward(const Book& book, const std::string& key,
                       std::vector<FoundMeaning>& out) const {
    const auto [first, last] =
        std::equal_range(book.byHeadword.begin(), book.byHeadword.end(), key, ByMatching());
    for (auto found = first; found != last; ++found) {
        const Headword& headword = book.headwords[found->headword];
        for (const std::string& meaning : headword.meanings) {
            // The dictionary name is a view into book.name, so results must not outlive the
            // FreeDict that gave them.
            out.push_back({headword.word, meaning, book.name, book.from});
        }
    }
}

void FreeDict::backward(const Book& book, const std::string& key,
                        std::vector<FoundMeaning>& out) const {
    const auto [first, last] =
        std::equal_range(book.byMeaning.begin(), book.byMeaning.end(), key, ByMatching());
    for (auto found = first; found != last; ++found) {
        const Headword& headword = book.headwords[found->headword];
        // The roles are swapped: the matched meaning becomes the word and the headword its
        // meaning, so the word's language is the one the book translates into.
        out.push_back(
            {headword.meanings[found->meaning], headword.word, book.name, other(book.from)});
    }
}

std::vector<FoundMeaning> FreeDict::lookup(std::string_view word) const {
    const std::string key = matchingForm(word, page_);
    std::vector<FoundMeaning> found;
    // For Turkish, the Turkish-English book is read forward, then the English-Turkish one
    // backward; the second round does the reverse. A word spelled alike in both languages gets its
    // English meanings first.
    for (const Language language : {Language::Turkish, Language::English}) {
        for (const Book& book : books_) {
            if (book.from == language) {
                forward(book, key, found);
            }
        }
        for (const Book& book : books_) {
            if (book.from != language) {
                backward(book, key, found);
            }
        }
    }
    std::vector<FoundMeaning> once;
    for (FoundMeaning& meaning : found) {
        // The comparison includes the dictionary's name, so a pair found in both books stays
        // twice. The first occurrence is kept, which preserves the ranking.
        if (std::ranges::find(once, meaning) == once.end()) {
            once.push_back(std::move(meaning));
        }
    }
    return once;
}

std::vector<std::string> FreeDict::englishMeanings(std::string_view turkish, std::size_t most,
                                                   std::size_t fieldSize) const {
    std::vector<std::string> meanings;
    for (const FoundMeaning& found : lookup(turkish)) {
        // A meaning too long for the field is passed over without counting towards most. Repeats
        // are checked by meaning alone, since both dictionaries may give the same one.
        if (meanings.size() < most && found.wordLanguage == Language::Turkish &&
            found.meaning.size() <= fieldSize &&
            std::ranges::find(meanings, found.meaning) == meanings.end()) {
            meanings.push_back(found.meaning);
        }
    }
    return meanings;
}
