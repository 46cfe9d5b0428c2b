#pragma once

// The screens read and write the dictionary only through this class.
#include "PosixFile.h"
#include "RecordWindow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int RECORD_LENGTH = 34;

// The record counters of the screens are 16-bit: a dictionary holds at most this many records.
// open() refuses a file with more whole records, and an append past it fails with a message.
inline constexpr std::int32_t MAX_RECORDS = 32767;

// One record exactly as stored: no terminators anywhere.
struct WordRecord {
    std::array<char, 2> lesson;   // "7 ", "12"; two blanks in a deleted record
    std::array<char, 16> turkish; // blank-padded
    std::array<char, 16> english; // blank-padded
};
static_assert(sizeof(WordRecord) == RECORD_LENGTH);

// A file failure. message is the user's text ("Disk full", "Path not found", ...), place says
// where in the program it happened; main() hands both to the console's fatal error report.
class DictionaryError : public std::runtime_error {
public:
    DictionaryError(const std::string& message, std::string place);
    const std::string& place() const { return place_; }

private:
    std::string place_;
};

// Every write is on the disk before writeAt returns. Several tutors may share the file: an
// append that findAppendRecord started goes, at each writeAt, to the end of the file as it is
// then, so concurrent appenders never overwrite each other's records.
class DictionaryFile {
public:
    explicit DictionaryFile(std::string path = "VOCARIN.DAT");
    ~DictionaryFile();
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    void open();  // closes first if open; creates an empty file when none exists
    void close(); // everything written is on disk
    bool isOpen() const;

    void readAt(std::int32_t n); // short read: rest zero-filled, atEnd() true
    void readNext();
    void writeAt(std::int32_t n);
    bool atEnd() const;
    std::int32_t findAppendRecord(); // whole records + 1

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
    void fetch(std::int32_t n);
    void store(std::int32_t n);

    std::string path_;
    std::optional<PosixFile> file_;
    RecordWindow window_;
    WordRecord buffer_{};
    std::int32_t current_ = 0;
    bool atEnd_ = false;
    // The caller's number for its next appended record, 0 when no append is under way.
    std::int32_t nextAppend_ = 0;
};
