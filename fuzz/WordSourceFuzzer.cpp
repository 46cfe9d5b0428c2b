// Word extraction and acceptance over arbitrary file contents: no crash, no overflow, no hang,
// and every word handed out fits a slot and passes the filter's own rules.
#include "FuzzFile.h"
#include "GameState.h"
#include "WordSource.h"

#include <cstring>

namespace {
bool isPunctuation(unsigned char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile file("KLAVIRUN.DAT");
    file.write(data, size);

    GameState game;
    WordSource words(file.path());
    if (!words.OpenWordSource())
        std::abort();
    words.StartWordSource(size % 24, size % 60, size % 10);
    for (int i = 0; i < 8; ++i) {
        const char* word = words.NextWord(game.Slots);
        if (word == nullptr)
            break;
        const std::size_t length = std::strlen(word);
        if (length < 3 || length >= SlotTextSize)
            std::abort();
        for (std::size_t c = 0; c < length; ++c)
            if (isPunctuation(static_cast<unsigned char>(word[c])))
                std::abort();
        WordSlot& slot = game.Slots[static_cast<std::size_t>(i)];
        std::memcpy(slot.Text.data(), word, length + 1);
        slot.X = 1;
    }
    words.CloseWordSource();
    return 0;
}
