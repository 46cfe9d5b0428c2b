// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The screens read and write the dictionary only through this class.
#include "dictionary/PosixFile.h"
#include "dictionary/RecordWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int RECORD_LENGTH = 34;

// The record counters of the screens are 16-bit: a dictionary holds at most this many records.
// open() refuses a file with more whole records, and an append past it fails with a message.
inline constexpr std::int32_t MAX_RECORDS = 32767;

// One record exactly as stored: no terminators anywhere. docs/file-formats.md describes the file
// for other programs, with an example record that FileFormatTest holds to these fields.
struct WordRecord {
    std::array<char, 2> lesson;   // "7 ", "12"; two blanks in a deleted record
    std::array<char, 16> turkish; // blank-padded
    std::array<char, 16> english; // blank-padded
};
static_assert(sizeof(WordRecord) == RECORD_LENGTH);

// The dictionary holds MAX_RECORDS records and an append found no room.
class DictionaryFull : public FileError {
public:
    DictionaryFull(const std::string& message, std::string place, std::int32_t records)
        : FileError(message, std::move(place)), records_(records) {}
    std::int32_t records() const { return records_; } // whole records when the append was refused

private:
    std::int32_t records_;
};

// Every write is on the disk before writeAt returns; an append that fails (disk full, a failed
// write or sync) cuts the file back to its last whole record before it reports. Several tutors may
// share the file: an append that findAppendRecord started goes, at each writeAt, to the end of the
// file as it is then, so concurrent appenders never overwrite each other's records. Every write,
// and findAppendRecord, isFull and readLatest, first follow the name: when another program has
// removed the file or renamed another over it, the file the name leads to now is opened (and
// created when missing) and used from then on.
class DictionaryFile {
public:
    // Called again and again while another program holds the file's lock; each call returns
    // within about a second. call counts from 0 within one wait.
    using LockWait = std::function<void(std::string_view fileName, int call)>;

    explicit DictionaryFile(std::string path = "VOCARIN.DAT");
    ~DictionaryFile();
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    void open();  // closes first if open; creates an empty file when none exists
    void close(); // everything written is on disk
    bool isOpen() const;

    // What opening or an append found and the learner should hear once: an import into this
    // dictionary that was interrupted and has been undone. Empty when nothing was.
    std::string takeNotice();

    // Without a wait set, a lock held elsewhere is waited for without a word.
    void setLockWait(LockWait wait);
    const std::string& fileName() const { return path_; }

    void readAt(std::int32_t n); // short read: rest zero-filled, atEnd() true
    void readNext();
    // The next record and the whole ones after it in the same read-ahead, as readNext would
    // give them one by one, for a walk that wants every record in few calls: their bytes, a
    // multiple of RECORD_LENGTH, empty at the end. The last of them is then the current record.
    std::span<const char> readNextRun();
    // Reads record n from the file as it is now, not from the read-ahead of a walk; the walk
    // goes on from there with a fresh read-ahead.
    void readLatest(std::int32_t n);
    void writeAt(std::int32_t n);
    // Writes the buffer as record n only when the file still holds shown there, checked under
    // the same lock as the write. Otherwise writes nothing, puts the record as it is now in
    // the buffer (atEnd() true when the file no longer reaches it) and returns false.
    bool writeIfUnchanged(std::int32_t n, const WordRecord& shown);
    bool atEnd() const;
    std::int32_t findAppendRecord(); // whole records + 1
    // The caller's check and append under one exclusive lock: unseen is handed the bytes of the
    // whole records after the first `known` ones (of every record, when the file now holds fewer,
    // as after a replacement) and returns the records still to append, in its own storage. They
    // go after the file's last whole record as it is now, in one write and one sync, so that a
    // tutor sharing the file waits once for a whole batch rather than for each record in turn;
    // when they do not all fit, throws DictionaryFull and writes none of them. The append is all
    // or nothing: a journal beside the file (AppendJournal.h) lets whoever opens it next undo
    // an append cut short. Returns the whole
    // records after the append. Gives way first to any program waiting for the file, so that a
    // run of such appends keeps a tutor waiting for one of them at most.
    using UnseenRecords = std::function<std::span<const WordRecord>(std::span<const char> unseen)>;
    std::int32_t appendUnseen(std::int32_t known, const UnseenRecords& unseen);
    bool isFull(); // MAX_RECORDS whole records: an append has no room

    std::string_view lessonText() const; // 2 bytes as stored
    int lessonNumber() const;
    std::string_view turkish() const; // 16 bytes as stored
    std::string_view english() const;

    void setLesson(int n); // n >= 1
    void setTurkish(std::string_view text);
    void setEnglish(std::string_view text);
    void blankRecord();

    const WordRecord& record() const;

private:
    PosixFile& requireOpen(std::string_view doing, std::int32_t n);
    void openByName();
    void undoUnderLock();
    void followName();
    PosixFile::LockWait lockWait() const;
    template <typename Write> auto underWriteLock(Write write);
    void fetch(std::int32_t n);
    void store(std::int32_t n);
    bool storeIfUnchanged(std::int32_t n, const WordRecord& shown);

    std::string path_;
    std::string notice_;
    LockWait lockWait_;
    std::optional<PosixFile> file_;
    RecordWindow window_;
    WordRecord buffer_{};
    std::int32_t current_ = 0;
    bool atEnd_ = false;
    // The caller's number for its next appended record, 0 when no append is under way.
    std::int32_t nextAppend_ = 0;
};
