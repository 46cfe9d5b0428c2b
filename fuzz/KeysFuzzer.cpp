// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys file's lines and the lining up of typed words, over arbitrary bytes: no crash, no
// overflow; a line that parses reads the same when written again, a miss is never put down to
// a free slot, and no typed letter is counted twice.
#include "engine/KeyAlignment.h"
#include "engine/KeysFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The input's first line is a kept line; the rest, split at NUL bytes, are a typed word and the
// falling words.
void LineReadsBackAsWritten(std::string_view line) {
    const auto keys = ParseKeys(line);
    if (keys && FormatKeys(*keys) != line) {
        // Equal letters in another order, or numbers with leading zeros, may parse; they must
        // then read the same when written and read again.
        const auto again = ParseKeys(FormatKeys(*keys));
        if (!again || FormatKeys(*again) != FormatKeys(*keys))
            std::abort();
    }
}

void SubmissionIsCountedWhole(std::string_view rest) {
    std::array<char, TypedSize> typed{};
    std::array<WordSlot, SlotCount> slots{};
    std::size_t part = 0;
    while (!rest.empty() && part <= slots.size()) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        const std::string_view text = rest.substr(0, end);
        char* into = part == 0 ? typed.data() : slots[part - 1].Text.data();
        const std::size_t room = part == 0 ? typed.size() - 1 : SlotTextSize - 1;
        std::memcpy(into, text.data(), std::min(text.size(), room));
        if (part > 0)
            slots[part - 1].X = part % 4 == 0 ? 0 : 1; // a word left in a free slot is not meant
        rest.remove_prefix(std::min(end + 1, rest.size()));
        ++part;
    }
    std::array<std::int64_t, TypedSize> times{};
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<std::int64_t>(i * 97 % 5000);
    KeyTally tally;
    WordAligner aligner;
    const auto folding = static_cast<Folding>(part % 3); // exact, common or Turkish
    const int meant = aligner.MeantSlot(typed.data(), slots, -1, folding);
    if (meant >= 0 && slots[static_cast<std::size_t>(meant)].X == 0)
        std::abort();
    aligner.Record(typed.data(), times.data(), slots, -1, folding, tally);
    int typedLetters = 0;
    for (const LetterCount& letter : tally.Letters())
        typedLetters += letter.Right + letter.Wrong + letter.Extra;
    // Fewer when the tally's table of letters is full: a letter then goes uncounted.
    if (typedLetters > tally.TypedLetters || tally.RightLetters > tally.TypedLetters)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    LineReadsBackAsWritten(input.substr(0, lineEnd));
    SubmissionIsCountedWhole(input.substr(std::min(lineEnd + 1, input.size())));
    return 0;
}
