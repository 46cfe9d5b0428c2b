// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An append of many records is all or nothing: a journal beside the dictionary records where it
// began, on the disk before the first record is written, and is removed once the last is; an
// append cut short (a kill, a crash) leaves the journal, and whichever program next opens the
// dictionary cuts the file back to where the append began. A dictionary with no journal is
// never cut.
#include "dictionary/PosixFile.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* JOURNAL_SUFFIX = ".journal";

// The journal that belongs to the dictionary at dictionaryPath.
std::string journalBeside(const std::string& dictionaryPath);

// Called with the file's exclusive lock held, so that no append is under way. When a journal
// of this very file lies beside it, cuts the file back to where the unfinished append began
// and removes the journal; true when an append was undone. A journal of another file (the
// dictionary was replaced since) or one never completed (the append had not begun) is
// removed without a cut. Throws FileError.
bool undoInterruptedAppend(const std::string& dictionaryPath, PosixFile& file);

// One append under the journal, made with the file's exclusive lock held.
class AppendJournal {
public:
    // Writes the journal durably: the append begins at offset, the file's end now.
    AppendJournal(const std::string& dictionaryPath, const PosixFile& file, std::int64_t offset);
    // Left in place when the append failed and the file could not be cut back (finish() was
    // not called): the next opening cuts it.
    ~AppendJournal() = default;
    AppendJournal(const AppendJournal&) = delete;
    AppendJournal& operator=(const AppendJournal&) = delete;

    // Removes the journal, and waits until its removal is on the disk, once the append is.
    void finish();

private:
    std::string path_;
};

// The message of an undone append, for the learner.
std::string interruptedImportMessage(const std::string& dictionaryPath);

// For a program that reads the dictionary whole without DictionaryFile (the game): undoes an
// append cut short, as DictionaryFile::open does; its message when one was undone.
std::optional<std::string> undoInterruptedImport(const std::string& dictionaryPath);
