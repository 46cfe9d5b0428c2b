// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeyboardLayouts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Keeps one shared list of keyboard layouts, filled from files and searched by letters, name or X
// layout. LoadKeyboardLayouts passes each file through ParseKeyboardLayout and then replaces the
// list in one step; until it runs, the list holds the US layout alone. The searches return indexes
// into that list, so indexes and references taken before a load must not be used after it. Rows
// stay as text: IsRow checks their spacing once while parsing, and KeysOfRow later cuts them up
// relying on that spacing.
KeyboardLayout BuiltInUs() {
    return {"US",
            Alphabet::Latin,
            "us",
            "",
            {"`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) -_ =+", "qQ wW eE rR tT yY uU iI oO pP [{ ]}",
             "aA sS dD fF gG hH jJ kK lL ;: '\"", "zZ xX cC vV bB nN mM ,< .> /?"},
            {0, 6, 7, 9}};
}

// Built at the first call, and from then on never empty, so index 0 can be used at every moment.
std::vector<KeyboardLayout>& Layouts() {
    static std::vector<KeyboardLayout> layouts{BuiltInUs()};
    return layouts;
}

std::optional<Alphabet> AlphabetNamed(std::string_view name) {
    if (name == "latin")
        return Alphabet::Latin;
    if (name == "turkish")
        return Alphabet::Turkish;
    if (name == "german")
        return Alphabet::German;
    return std::nullopt;
}

// The characters of a row as the file writes them.
std::vector<char32_t> RowLetters(std::string_view row) {
    // The copy ends in a zero byte, which a string_view does not promise. Exact folding keeps "q"
    // and "Q" apart.
    const std::string text(row);
    std::vector<char32_t> letters(text.size());
    letters.resize(static_cast<std::size_t>(DecodeLetters(
        text.c_str(), letters.data(), static_cast<int>(letters.size()), Folding::Exact)));
    return letters;
}

// Keys are two characters each, one space apart, and a row holds at least one.
bool IsRow(std::string_view row) {
    const std::vector<char32_t> letters = RowLetters(row);
    // n keys take 2n characters and n - 1 spaces, 3n - 1 in all: "qQ wW" has 5, and 5 % 3 is 2. An
    // empty row gives 0 and is refused.
    if (letters.size() % 3 != 2)
        return false;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const bool gap = i % 3 == 2;
        // Every third character must be a space and no other may be, so a key cannot have a space
        // as one of its characters.
        if ((letters[i] == U' ') != gap || letters[i] >= LoneByte)
            return false;
    }
    return true;
}

} // namespace

const std::vector<KeyboardLayout>& KeyboardLayouts() {
    return Layouts();
}

std::optional<KeyboardLayout> ParseKeyboardLayout(std::string_view text, std::string& reason) {
    KeyboardLayout layout{"", Alphabet::Latin, "", "", {}, {}};
    bool lettersGiven = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A carriage return left on a row would count as one more character and make IsRow refuse
        // it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // A line without a space is all key and has an empty value, so it is refused even when the
        // key is known.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        bool good = !value.empty();
        if (key == "name") {
            layout.Name = value;
        } else if (key == "letters") {
            const auto letters = AlphabetNamed(value);
            good = letters.has_value();
            layout.Letters = letters.value_or(Alphabet::Latin);
            lettersGiven = good;
        } else if (key == "xkb") {
            // With one word only, the second read fails and leaves the variant empty, which marks
            // the plain layout.
            std::istringstream words(value);
            words >> layout.XkbLayout >> layout.XkbVariant;
        } else if (key == "indent") {
            std::istringstream numbers(value);
            for (int indent = 0; numbers >> indent;)
                layout.Indent.push_back(indent);
            // Reading stops at the end of the text or at the first thing that is no number: "0 6
            // x" stops before the end and is refused.
            good = numbers.eof() && !layout.Indent.empty();
        } else if (key == "row") {
            good = IsRow(value);
            layout.Rows.push_back(value);
        } else {
            good = false;
        }
        if (!good) {
            // Shown on a terminal: control bytes of a damaged file must not act on it.
            std::replace_if(
                line.begin(), line.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
            reason = "line " + std::to_string(number) + " is not understood: " + line;
            return std::nullopt;
        }
    }
    // The Latin that the layout starts with does not stand in for a missing letters line. Rows and
    // indents must match in number because MakeKeysView reads an indent for each row.
    if (layout.Name.empty() || !lettersGiven)
        reason = "no name or no letters line";
    else if (layout.Rows.empty())
        reason = "no keys";
    else if (layout.Indent.size() != layout.Rows.size())
        reason = "not one indent for each row";
    else
        return layout;
    return std::nullopt;
}

std::string LoadKeyboardLayouts(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // With the error code a missing directory throws nothing: the loop does not run and the
    // built-in layout is used.
    std::error_code error;
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->path().extension() == ".kbd")
            files.push_back(entry->path());
    // A directory is listed in no fixed order. Sorting settles each layout's index and which of
    // two with the same name is kept.
    std::sort(files.begin(), files.end());
    std::vector<KeyboardLayout> read;
    std::string problems;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Stands as the reason only when the file could not be opened; otherwise the parser gives
        // its own.
        std::string reason = "cannot be read";
        std::optional<KeyboardLayout> layout;
        if (in)
            layout = ParseKeyboardLayout(text.str(), reason);
        // The choice is remembered by name and LayoutByName stops at the first match, so a second
        // layout of that name could not be found again.
        if (layout && std::any_of(read.begin(), read.end(), [&](const KeyboardLayout& other) {
                return other.Name == layout->Name;
            })) {
            layout.reset();
            reason = "a second layout of that name";
        }
        if (layout)
            read.push_back(std::move(*layout));
        else
            problems += (problems.empty() ? "" : "; ") + file.string() + ": " + reason;
    }
    Layouts() = read.empty() ? std::vector<KeyboardLayout>{BuiltInUs()} : std::move(read);
    return problems;
}

// The plain layout of a language (no variant) before its variants: Turkish Q before F.
int LayoutFor(Alphabet letters) {
    const auto& layouts = KeyboardLayouts();
    // The size stands for "none yet". If Turkish F comes at 1 and Q at 2, found becomes 1, then 2,
    // since only Q has no variant; later ones do not replace it.
    std::size_t found = layouts.size();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].Letters == letters &&
            (found == layouts.size() ||
             (!layouts[found].XkbVariant.empty() && layouts[i].XkbVariant.empty())))
            found = i;
    return found == layouts.size() ? 0 : static_cast<int>(found);
}

int LayoutByName(std::string_view name) {
    const auto& layouts = KeyboardLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

int LayoutForXkb(std::string_view layout, std::string_view variant) {
    const auto& layouts = KeyboardLayouts();
    // A layout file without an xkb line has an empty XkbLayout, which an unknown desktop layout
    // must not match. The variant has to match too: there is no falling back to the plain layout.
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (!layout.empty() && layouts[i].XkbLayout == layout && layouts[i].XkbVariant == variant)
            return static_cast<int>(i);
    return -1;
}

std::vector<KeyboardKey> KeysOfRow(std::string_view row) {
    const std::vector<char32_t> letters = RowLetters(row);
    std::vector<KeyboardKey> keys;
    for (std::size_t i = 0; i + 1 < letters.size(); i += 3)
        keys.push_back({letters[i], letters[i + 1]});
    return keys;
}
