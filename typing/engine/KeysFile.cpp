// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/KeysFile.h"

#include "engine/LineFile.h"
#include "engine/WordText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <deque>
#include <tuple>
#include <type_traits>

namespace {

// Marks our lines and their layout; a later layout gets a new tag.
constexpr std::string_view Tag = "klavirun-keys-1";
// Ends every line, so that a line cut off anywhere before its end never reads as whole.
constexpr std::string_view End = "\t.";
constexpr std::size_t FieldCount = 6; // the tag, the time, three tables and the word list

// "YYYY-MM-DD HH:MM:SS" with digits where digits belong.
bool IsDateTime(std::string_view text) {
    // A '0' in the form stands for any digit and every other character for itself. Only the shape
    // is checked, not whether the month or hour is in range.
    constexpr std::string_view Form = "0000-00-00 00:00:00";
    if (text.size() != Form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Form[i] == '0' ? !digit : text[i] != Form[i]) {
            return false;
        }
    }
    return true;
}

// Tabs and line ends would break the line apart.
std::string OneLine(std::string text) {
    // Each such character becomes one blank, so a path holding a tab reads back changed. ReadKeys
    // therefore passes the list it looks for through here too before comparing.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Reads text up to the next stop (or its end) as one number and moves past the stop.
template <typename Number> bool Take(std::string_view& text, char stop, Number& value, int base) {
    // from_chars skips no leading blanks, takes no plus sign and reports a number too large for
    // the type as an error, so all of these are rejected. With stop ',' the text "12,3" gives 12
    // and leaves "3".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc()) {
        return false;
    }
    // Counts and times are never negative. An unsigned type needs no test, as from_chars accepts a
    // minus sign only for signed ones.
    if constexpr (std::is_signed_v<Number>) {
        if (value < 0) {
            return false;
        }
    }
    const std::size_t used = static_cast<std::size_t>(end - text.data());
    // The text ran out right after the number. That is right only for the last number of an entry,
    // which callers mark with the stop '\0'; any other stop is missing here, so the entry was cut
    // short.
    if (used == text.size()) {
        text = {};
        return stop == '\0';
    }
    if (text[used] != stop) {
        return false;
    }
    text.remove_prefix(used + 1);
    return true;
}

// A letter as DecodeLetters gives it: never NUL, at most a lone byte.
bool TakeLetter(std::string_view& text, char stop, char32_t& letter) {
    std::uint32_t value = 0;
    if (!Take(text, stop, value, 16) || value == 0 || value > LoneByte + 0xFF) {
        return false;
    }
    letter = value;
    return true;
}

// Calls parse on each blank-separated entry of a field; false at the first it rejects.
template <typename Parse> bool ForEachEntry(std::string_view field, Parse parse) {
    while (!field.empty()) {
        const std::size_t blank = field.find(' ');
        std::string_view entry = field.substr(0, blank);
        // A leading blank or two blanks in a row give an empty entry and reject the field. An
        // empty field never gets here and passes as a table without entries.
        if (entry.empty() || !parse(entry)) {
            return false;
        }
        field = blank == std::string_view::npos ? std::string_view{} : field.substr(blank + 1);
    }
    return true;
}

// Adds one formatted entry, with a blank before it unless it is the first of its field, which
// shows by the tab just written. The text must fit the buffer, because snprintf returns the full
// length even when it cuts. The longest entry, a pair, takes at most 18 characters for its letters
// and marks, 36 for three counts and their commas, and 20 for the time: 74 of 96.
void Append(std::string& out, const char* format, auto... values) {
    char text[96];
    const int length = std::snprintf(text, sizeof text, format, values...);
    if (!out.empty() && out.back() != '\t') {
        out += ' ';
    }
    out.append(text, static_cast<std::size_t>(length));
}

} // namespace

KeptKeys KeepTally(const KeyTally& tally, std::string when, std::string wordList) {
    KeptKeys keys{std::move(when), std::move(wordList), {}, {}, {}};
    for (const LetterCount& letter : tally.Letters()) {
        if (!letter.IsFree()) {
            keys.Letters.push_back(letter);
        }
    }
    for (const Confusion& confusion : tally.Confusions()) {
        if (!confusion.IsFree()) {
            keys.Confusions.push_back(confusion);
        }
    }
    for (const PairCount& pair : tally.Pairs()) {
        if (!pair.IsFree()) {
            keys.Pairs.push_back(pair);
        }
    }
    // The tables hold their entries in hash order, so sorting by letter gives the fixed order. No
    // two entries share a key, so an unstable sort leaves no ties to chance.
    std::sort(keys.Letters.begin(), keys.Letters.end(),
              [](const LetterCount& a, const LetterCount& b) { return a.Letter < b.Letter; });
    std::sort(keys.Confusions.begin(), keys.Confusions.end(),
              [](const Confusion& a, const Confusion& b) {
                  return std::tie(a.Meant, a.Typed) < std::tie(b.Meant, b.Typed);
              });
    std::sort(keys.Pairs.begin(), keys.Pairs.end(), [](const PairCount& a, const PairCount& b) {
        return std::tie(a.First, a.Second) < std::tie(b.First, b.Second);
    });
    return keys;
}

std::string KeysFilePath(const char* dataHome, const char* home) {
    return DataFilePath(dataHome, home, "keys");
}

std::string FormatKeys(const KeptKeys& keys) {
    std::string line = std::string(Tag) + "\t" + OneLine(keys.When) + "\t";
    for (const LetterCount& l : keys.Letters) {
        // The letter a (hexadecimal 61) typed right 3 times, wrong once and extra twice is written
        // "61:3,1,0,2". ParseKeys reads the same marks in the same order, so the two must change
        // together, and the tag with them.
        Append(line, "%x:%d,%d,%d,%d", static_cast<unsigned>(l.Letter), l.Right, l.Wrong, l.Missing,
               l.Extra);
    }
    line += '\t';
    for (const Confusion& c : keys.Confusions) {
        Append(line, "%x>%x:%d", static_cast<unsigned>(c.Meant), static_cast<unsigned>(c.Typed),
               c.Count);
    }
    line += '\t';
    for (const PairCount& p : keys.Pairs) {
        Append(line, "%x.%x:%d,%d,%d,%lld", static_cast<unsigned>(p.First),
               static_cast<unsigned>(p.Second), p.Seen, p.Missed, p.Timed,
               static_cast<long long>(p.TotalMs));
    }
    // The word list stands last so that ReadKeys can pick out a list's lines by their ending
    // alone, without parsing them.
    return line + "\t" + OneLine(keys.WordList) + std::string(End);
}

std::optional<KeptKeys> ParseKeys(std::string_view line) {
    std::array<std::string_view, FieldCount> fields;
    // Splits off the first five fields at their tabs. What remains in line is the word list with
    // the end mark.
    for (std::size_t i = 0; i + 1 < FieldCount; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return std::nullopt;
        }
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    // The end mark itself holds a tab, so it has to be taken off before the test below that the
    // word list has none. A line whose word list is empty is refused as well.
    if (!line.ends_with(End)) {
        return std::nullopt;
    }
    line.remove_suffix(End.size());
    if (fields[0] != Tag || !IsDateTime(fields[1]) || line.empty() ||
        line.find('\t') != std::string_view::npos) {
        return std::nullopt;
    }
    KeptKeys keys;
    keys.When = fields[1];
    keys.WordList = line;
    // The tables are read in turn and the first bad entry stops the rest. Whatever was already put
    // into keys is then dropped, so a caller never sees half a game.
    const bool whole =
        ForEachEntry(fields[2],
                     [&](std::string_view entry) {
                         LetterCount l;
                         // Each Take cuts what it read off the front of entry, so these calls must
                         // stay in the order the fields were written. Letters are read in base 16,
                         // counts in base 10.
                         if (!TakeLetter(entry, ':', l.Letter) || !Take(entry, ',', l.Right, 10) ||
                             !Take(entry, ',', l.Wrong, 10) || !Take(entry, ',', l.Missing, 10) ||
                             !Take(entry, '\0', l.Extra, 10)) {
                             return false;
                         }
                         keys.Letters.push_back(l);
                         return true;
                     }) &&
        ForEachEntry(fields[3],
                     [&](std::string_view entry) {
                         Confusion c;
                         if (!TakeLetter(entry, '>', c.Meant) || !TakeLetter(entry, ':', c.Typed) ||
                             !Take(entry, '\0', c.Count, 10)) {
                             return false;
                         }
                         keys.Confusions.push_back(c);
                         return true;
                     }) &&
        ForEachEntry(fields[4], [&](std::string_view entry) {
            PairCount p;
            if (!TakeLetter(entry, '.', p.First) || !TakeLetter(entry, ':', p.Second) ||
                !Take(entry, ',', p.Seen, 10) || !Take(entry, ',', p.Missed, 10) ||
                !Take(entry, ',', p.Timed, 10) || !Take(entry, '\0', p.TotalMs, 10)) {
                return false;
            }
            keys.Pairs.push_back(p);
            return true;
        });
    if (!whole) {
        return std::nullopt;
    }
    return keys;
}

void AppendKeys(const std::string& path, const KeptKeys& keys) {
    AppendLine(path, FormatKeys(keys));
}

std::vector<KeptKeys> ReadKeys(const std::string& path, std::string_view wordList,
                               std::size_t lastGames) {
    // Appended piece by piece: GCC 12 at -O3 warns of a literal + std::string (-Wrestrict).
    std::string ending(1, '\t');
    // The tab in front makes the whole path match: without it a line for "/a/b/words" would also
    // end like one for "b/words".
    ending.append(OneLine(std::string(wordList))).append(End);
    std::deque<std::string> lines;
    ReadWholeLines(path, [&](std::string_view line) {
        // The test for 0 also guards the code below, where an empty deque would equal lastGames
        // and pop_front would have nothing to remove.
        if (!line.ends_with(ending) || lastGames == 0) {
            return; // another list's game: no need to read it
        }
        // Drops the oldest line before adding one, so no more than lastGames lines are held
        // however long the file is.
        if (lines.size() == lastGames) {
            lines.pop_front();
        }
        // Copied, because the view points into a buffer that ReadWholeLines reuses for the next
        // line.
        lines.emplace_back(line);
    });
    std::vector<KeptKeys> games;
    for (const std::string& line : lines) {
        // A line that does not parse is left out but has already taken one of the lastGames
        // places, so fewer games may come back even when older ones exist.
        if (auto keys = ParseKeys(line)) {
            games.push_back(std::move(*keys));
        }
    }
    return games;
}
