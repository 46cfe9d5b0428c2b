// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordScan.h"

#include "GameState.h"
#include "WordText.h"

#include <array>

namespace {

enum ByteKind : unsigned char { Letter, White, Unusable };

// What each byte means to a word, looked up rather than computed: the scan may read many
// megabytes at a time.
constexpr std::array<ByteKind, 256> MakeKinds() {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        kinds[c] = IsWhiteSpace(byte)                    ? White
                   : byte == '\0' || IsPunctuation(byte) ? Unusable
                                                         : Letter;
    }
    return kinds;
}
constexpr std::array<ByteKind, 256> Kinds = MakeKinds();

} // namespace

bool WordScan::RunIsWord() const {
    return RunLength >= 3 && RunLength < SlotTextSize && !RunUnusable;
}

bool WordScan::Take(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ByteKind kind = Kinds[bytes[i]];
        if (kind == White) {
            if (RunIsWord()) {
                return true;
            }
            RunLength = 0;
            RunUnusable = false;
            AfterWhiteSpace = true;
            continue;
        }
        if (RunLength == 0 && !AfterWhiteSpace) {
            RunUnusable = true; // cut off at the start of the file
        }
        RunUnusable = RunUnusable || kind == Unusable;
        RunLength = RunLength < SlotTextSize ? RunLength + 1 : RunLength;
        AfterWhiteSpace = false;
    }
    return false;
}

WordScan::Result WordScan::ScanPiece(std::FILE* file) {
    if (file == nullptr || fseeko(file, static_cast<off_t>(Offset), SEEK_SET) != 0) {
        return Result::NotYet;
    }
    std::array<unsigned char, 16384> buffer;
    std::int64_t left = PieceBytes;
    while (left > 0) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
        if (read == 0) {
            const bool ioError = std::ferror(file) != 0;
            std::clearerr(file);
            if (ioError) {
                return Result::NotYet;
            }
            const bool lastRunIsWord = RunIsWord(); // a word may end at the end of the file
            Restart();
            return lastRunIsWord ? Result::Found : Result::NoneInFile;
        }
        if (Take(buffer.data(), read)) {
            Restart();
            return Result::Found;
        }
        Offset += static_cast<std::int64_t>(read);
        left -= static_cast<std::int64_t>(read);
    }
    return Result::NotYet;
}
