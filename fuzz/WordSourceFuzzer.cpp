// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Word extraction and acceptance over arbitrary file contents: no crash, no overflow, no hang;
// every word handed out fits a slot, passes the filter's own rules and stands whole in the file;
// and a file said to hold no usable word never gives one.
#include "FuzzFile.h"
#include "engine/GameState.h"
#include "engine/WordSource.h"
#include "engine/WordText.h"

#include <cstring>
#include <string_view>

namespace {

// Whether word occurs in text with white space (or the start of the text) before it and white
// space (or the end of the text) after it.
bool StandsWhole(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || IsWhiteSpace(text[at - 1])) &&
            (end == text.size() || IsWhiteSpace(text[end])))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile file("KLAVIRUN.DAT");
    file.write(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    GameState game;
    WordSource words(file.path());
    if (!words.OpenWordSource())
        std::abort();
    words.StartWordSource(size % 24, size % 60, size % 10);
    bool gaveWord = false;
    bool toldNoUsableWord = false;
    for (int i = 0; i < 8; ++i) {
        const char* word = words.NextWord(game.Slots);
        if (word == nullptr) {
            toldNoUsableWord = words.NoUsableWordInFile() || toldNoUsableWord;
            if (toldNoUsableWord && gaveWord)
                std::abort();
            continue;
        }
        if (toldNoUsableWord)
            std::abort();
        gaveWord = true;
        const std::size_t length = std::strlen(word);
        if (length < 3 || length >= SlotTextSize || !StandsWhole(text, word))
            std::abort();
        for (std::size_t c = 0; c < length; ++c)
            if (IsPunctuation(word[c]))
                std::abort();
        WordSlot& slot = game.Slots[static_cast<std::size_t>(i)];
        std::memcpy(slot.Text.data(), word, length + 1);
        slot.X = 1;
    }
    words.CloseWordSource();
    return 0;
}
