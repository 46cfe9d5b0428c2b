// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordScan.h"

namespace {

// Tells whether a file holds two different usable words, reading a bounded piece per call.
// ScanPiece resumes at Offset and hands blocks to Take, which cuts the bytes into runs at white
// space; RunIsWord and SecondWord judge each run as it ends. The run and the first word found
// outlast a call, so a word may straddle two blocks or pieces. Calls for one scan must therefore
// pass the same file and folding.
enum ByteKind : unsigned char { Letter, White, Unusable };

// What each byte means to a word, looked up rather than computed: the scan may read many
// megabytes at a time.
constexpr std::array<ByteKind, 256> MakeKinds() {
    std::array<ByteKind, 256> kinds{};
    for (std::size_t c = 0; c < kinds.size(); ++c) {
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
    // Take stops storing at SlotTextSize, so a run of that length was too long. A shorter one
    // leaves room for the NUL that SecondWord adds.
    return RunLength >= 3 && RunLength < SlotTextSize && !RunUnusable;
}

bool WordScan::SecondWord(Folding folding) {
    Run[static_cast<std::size_t>(RunLength)] = '\0';
    if (First[0] == '\0') {
        First = Run;
        return false;
    }
    return !SameIgnoringCase(First.data(), Run.data(), folding);
}

bool WordScan::Take(const unsigned char* bytes, std::size_t count, Folding folding) {
    for (std::size_t i = 0; i < count; ++i) {
        const ByteKind kind = Kinds[bytes[i]];
        if (kind == White) {
            if (RunIsWord() && SecondWord(folding)) {
                return true;
            }
            RunLength = 0;
            RunUnusable = false;
            continue;
        }
        // One unusable byte spoils its whole run up to the next white space.
        RunUnusable = RunUnusable || kind == Unusable;
        if (RunLength < SlotTextSize) {
            Run[static_cast<std::size_t>(RunLength)] = static_cast<char>(bytes[i]);
            ++RunLength;
        }
    }
    return false;
}

WordScan::Result WordScan::ScanPiece(std::FILE* file, Folding folding) {
    if (file == nullptr || fseeko(file, static_cast<off_t>(Offset), SEEK_SET) != 0) {
        return Result::NotYet;
    }
    std::array<unsigned char, 16384> buffer;
    std::int64_t left = PieceBytes;
    while (left > 0) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
        if (read == 0) {
            const bool ioError = std::ferror(file) != 0;
            // Clears the end-of-file or error mark, so that a later call can read from the file
            // again.
            std::clearerr(file);
            if (ioError) {
                return Result::NotYet;
            }
            // A word may end at the end of the file.
            const bool second = RunIsWord() && SecondWord(folding);
            // Read after SecondWord, which may just have stored the file's only word: a file of
            // just "cat" gives OneWord, not NoneInFile.
            const bool none = First[0] == '\0';
            Restart();
            return second ? Result::Found : none ? Result::NoneInFile : Result::OneWord;
        }
        if (Take(buffer.data(), read, folding)) {
            Restart();
            return Result::Found;
        }
        // Moves on only after Take has used the block, so a retry after a read error neither skips
        // nor repeats bytes.
        Offset += static_cast<std::int64_t>(read);
        left -= static_cast<std::int64_t>(read);
    }
    return Result::NotYet;
}
