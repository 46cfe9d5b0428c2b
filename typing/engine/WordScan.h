// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Decides whether a word file holds any word the search could hand out, by reading it from the
// start in pieces of bounded size. A random search can give up on a good file after an unlucky
// run of draws; this scan cannot.
class WordScan {
public:
    static constexpr std::int64_t PieceBytes = 32 << 20;

    enum class Result { Found, NoneInFile, NotYet };

    void Restart() { *this = WordScan{}; }

    // Reads the next piece of file from where the last call stopped. Found restarts the scan, so
    // that a file changed since is read afresh. The caller keeps its own position in file.
    Result ScanPiece(std::FILE* file);

private:
    // Bytes of the file in order: true when they complete an acceptable word.
    bool Take(const unsigned char* bytes, std::size_t count);
    bool RunIsWord() const;

    std::int64_t Offset = 0;      // where the next piece starts
    bool AfterWhiteSpace = false; // a run that starts the file is never drawn: every read skips it
    int RunLength = 0;            // bytes of the run being read, up to SlotTextSize; 0 between runs
    bool RunUnusable = false;     // the run holds punctuation or a NUL byte, or starts the file
};
