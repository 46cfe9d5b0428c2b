// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/DictionaryFile.h"

#include "dictionary/AppendJournal.h"
#include "dictionary/DictionaryMessages.h"
#include "dictionary/RecordFields.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// 1920 records (just under 64 KB) per read during a walk.
constexpr std::size_t WINDOW_BYTES = 1920 * RECORD_LENGTH;

std::int64_t offsetOf(std::int32_t n) {
    return std::int64_t{n - 1} * RECORD_LENGTH;
}

std::int64_t wholeRecords(const PosixFile& file) {
    return file.size() / RECORD_LENGTH;
}

std::string placeOf(std::string_view doing, std::int32_t n) {
    return std::string(doing) + " record " + std::to_string(n);
}

// Writes bytes from the start of record `first`; when that fails, records it was appending are
// cut off again, so that the file never ends in a torn record.
void writeWholeRecords(PosixFile& file, std::int32_t first, std::span<const char> bytes) {
    const std::int64_t offset = offsetOf(first);
    if (offset >= wholeRecords(file) * RECORD_LENGTH) {
        file.appendDurably(offset, bytes);
    } else {
        file.writeDurably(offset, bytes);
    }
}

} // namespace

DictionaryFile::DictionaryFile(std::string path) : path_(std::move(path)), window_(WINDOW_BYTES) {}

DictionaryFile::~DictionaryFile() = default; // an open file is closed without a report

void DictionaryFile::open() {
    close();
    openByName();
    current_ = 0;
    atEnd_ = false;
    nextAppend_ = 0;
}

void DictionaryFile::openByName() {
    window_.clear();
    file_.reset();
    try {
        file_.emplace(PosixFile::open(path_));
        if (file_->isWritable() && ::access(journalBeside(path_).c_str(), F_OK) == 0) {
            undoUnderLock();
        }
        if (wholeRecords(*file_) > MAX_RECORDS) {
            file_.reset();
            throw FileError(std::string(TOO_MANY_RECORDS), "opening " + path_);
        }
    } catch (const FileError& failure) {
        file_.reset();
        rethrowAt(failure, "opening " + path_);
    }
}

// The lock waits for an append under way, whose journal then is gone.
void DictionaryFile::undoUnderLock() {
    const auto lock = file_->lockExclusive(lockWait());
    if (file_->isAt(path_) && undoInterruptedAppend(path_, *file_)) {
        notice_ = interruptedImportMessage(path_);
    }
}

std::string DictionaryFile::takeNotice() {
    return std::exchange(notice_, {});
}

// A write to a file that no longer has the name would never be seen again, so the file the
// name leads to now takes its place. The current record and an append under way carry over:
// an append goes to the end of the new file.
void DictionaryFile::followName() {
    if (!file_->isAt(path_)) {
        openByName();
    }
}

void DictionaryFile::setLockWait(LockWait wait) {
    lockWait_ = std::move(wait);
}

PosixFile::LockWait DictionaryFile::lockWait() const {
    if (!lockWait_) {
        return {};
    }
    return [this](int call) { lockWait_(path_, call); };
}

// The name is followed again once the lock is held: the file may have been replaced while the
// lock was awaited.
template <typename Write> auto DictionaryFile::underWriteLock(Write write) {
    for (;;) {
        followName();
        PosixFile& file = *file_;
        file.checkWritable();
        const auto lock = file.lockExclusive(lockWait());
        if (file.isAt(path_)) {
            // An import cut short since the file was opened is undone before anything follows it.
            if (undoInterruptedAppend(path_, file)) {
                window_.clear();
                notice_ = interruptedImportMessage(path_);
            }
            return write(file);
        }
    }
}

void DictionaryFile::close() {
    if (!file_) {
        return;
    }
    window_.clear();
    try {
        file_->close(); // every write was synced when it was made
    } catch (const FileError& failure) {
        file_.reset();
        rethrowAt(failure, "closing " + path_);
    }
    file_.reset();
}

bool DictionaryFile::isOpen() const {
    return file_.has_value();
}

PosixFile& DictionaryFile::requireOpen(std::string_view doing, std::int32_t n) {
    if (!file_) {
        throw FileError(std::string(ACCESS_ERROR), placeOf(doing, n) + " (file not open)");
    }
    if (n < 1) {
        throw FileError(std::string(BAD_RECORD_NUMBER), placeOf(doing, n));
    }
    return *file_;
}

void DictionaryFile::readAt(std::int32_t n) {
    requireOpen("reading", n);
    try {
        fetch(n);
    } catch (const FileError& failure) {
        rethrowAt(failure, placeOf("reading", n));
    }
}

// A walk moves forward and is served from the window. Any other read fetches the window anew,
// so a walk that starts again from record 1 sees what other tutors wrote meanwhile.
void DictionaryFile::fetch(std::int32_t n) {
    const std::span<char> out(reinterpret_cast<char*>(&buffer_), RECORD_LENGTH);
    std::optional<std::size_t> got;
    if (n > current_) {
        if (const char* bytes = window_.whole(offsetOf(n), RECORD_LENGTH)) {
            std::memcpy(&buffer_, bytes, RECORD_LENGTH); // the common case, kept short
            atEnd_ = false;
            current_ = n;
            return;
        }
        got = window_.read(offsetOf(n), out); // the file may end inside the window
    }
    if (!got) {
        {
            const auto lock = file_->lockShared(lockWait());
            window_.fill(*file_, offsetOf(n));
        }
        got = window_.read(offsetOf(n), out);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(*got), out.end(), '\0');
    atEnd_ = *got < static_cast<std::size_t>(RECORD_LENGTH);
    current_ = n;
}

void DictionaryFile::readNext() {
    if (current_ == std::numeric_limits<std::int32_t>::max()) {
        throw FileError(std::string(BAD_RECORD_NUMBER), placeOf("reading", current_));
    }
    readAt(current_ + 1);
}

std::span<const char> DictionaryFile::readNextRun() {
    readNext(); // fills the read-ahead when it does not hold the record yet
    if (atEnd_) {
        return {};
    }
    // readNext left the whole record in the read-ahead, which may hold more after it.
    const std::int64_t offset = offsetOf(current_);
    const char* first = window_.whole(offset, RECORD_LENGTH);
    const auto records = static_cast<std::int32_t>(window_.heldFrom(offset) / RECORD_LENGTH);
    current_ += records - 1;
    std::memcpy(&buffer_,
                first + std::size_t{RECORD_LENGTH} * static_cast<std::size_t>(records - 1),
                RECORD_LENGTH);
    return {first, static_cast<std::size_t>(records) * RECORD_LENGTH};
}

void DictionaryFile::readLatest(std::int32_t n) {
    requireOpen("reading", n);
    try {
        followName();
        window_.clear();
        fetch(n);
    } catch (const FileError& failure) {
        rethrowAt(failure, placeOf("reading", n));
    }
}

void DictionaryFile::writeAt(std::int32_t n) {
    requireOpen("writing", n);
    try {
        store(n);
    } catch (const FileError& failure) {
        window_.clear();
        rethrowAt(failure, placeOf("writing", n));
    }
}

// The caller numbers its appended records on from findAppendRecord's result. Another tutor may
// have appended since, so each of those records goes to the end of the file as it is now,
// found under the same exclusive lock as the write.
void DictionaryFile::store(std::int32_t n) {
    underWriteLock([&](PosixFile& file) {
        const bool appending = nextAppend_ != 0 && n == nextAppend_;
        const std::int64_t target = appending ? wholeRecords(file) + 1 : n;
        if (target > MAX_RECORDS) {
            throw DictionaryFull(std::string(DICTIONARY_FULL), placeOf("writing", n),
                                 static_cast<std::int32_t>(wholeRecords(file)));
        }
        const std::span<const char> bytes(reinterpret_cast<const char*>(&buffer_), RECORD_LENGTH);
        writeWholeRecords(file, static_cast<std::int32_t>(target), bytes);
        window_.wrote(offsetOf(static_cast<std::int32_t>(target)), bytes);
        if (appending) {
            nextAppend_ = n + 1;
        }
        current_ = static_cast<std::int32_t>(target);
        atEnd_ = false;
    });
}

std::int32_t DictionaryFile::appendUnseen(std::int32_t known, const UnseenRecords& unseen) {
    const char* doing = "appending at";
    requireOpen(doing, 1);
    std::int64_t first = 1;
    std::vector<char> since;
    try {
        file_->giveWay();
        return underWriteLock([&](PosixFile& file) {
            const std::int64_t whole = wholeRecords(file);
            first = whole + 1;
            const std::int64_t from = known <= whole ? known : 0;
            since.resize(static_cast<std::size_t>((whole - from) * RECORD_LENGTH));
            file.readAt(from * RECORD_LENGTH, since); // the file grows only under this lock
            const std::span<const WordRecord> records = unseen(since);
            const std::int64_t last = first + static_cast<std::int64_t>(records.size()) - 1;
            if (last > MAX_RECORDS) {
                throw DictionaryFull(std::string(DICTIONARY_FULL),
                                     placeOf(doing, static_cast<std::int32_t>(first)),
                                     static_cast<std::int32_t>(whole));
            }
            if (!records.empty()) {
                const std::span<const char> bytes(reinterpret_cast<const char*>(records.data()),
                                                  records.size_bytes());
                const std::int64_t start = offsetOf(static_cast<std::int32_t>(first));
                AppendJournal journal(path_, file, start);
                try {
                    writeWholeRecords(file, static_cast<std::int32_t>(first), bytes);
                } catch (const FileError&) {
                    if (file.size() == start) { // cut back already: nothing to undo
                        journal.finish();
                    }
                    throw;
                }
                journal.finish();
                window_.wrote(start, bytes);
            }
            current_ = static_cast<std::int32_t>(last);
            atEnd_ = false;
            return current_;
        });
    } catch (const FileError& failure) {
        window_.clear();
        rethrowAt(failure, placeOf(doing, static_cast<std::int32_t>(first)));
    }
}

bool DictionaryFile::writeIfUnchanged(std::int32_t n, const WordRecord& shown) {
    requireOpen("writing", n);
    try {
        return storeIfUnchanged(n, shown);
    } catch (const FileError& failure) {
        window_.clear();
        rethrowAt(failure, placeOf("writing", n));
    }
}

bool DictionaryFile::storeIfUnchanged(std::int32_t n, const WordRecord& shown) {
    return underWriteLock([&](PosixFile& file) {
        WordRecord now{}; // what a short read leaves out stays zero, as in readAt
        const std::size_t got =
            file.readAt(offsetOf(n), std::span(reinterpret_cast<char*>(&now), RECORD_LENGTH));
        current_ = n;
        if (got == RECORD_LENGTH && std::memcmp(&now, &shown, RECORD_LENGTH) == 0) {
            const std::span<const char> bytes(reinterpret_cast<const char*>(&buffer_),
                                              RECORD_LENGTH);
            file.writeDurably(offsetOf(n), bytes);
            window_.wrote(offsetOf(n), bytes);
            atEnd_ = false;
            return true;
        }
        buffer_ = now;
        atEnd_ = got < static_cast<std::size_t>(RECORD_LENGTH);
        window_.clear();
        return false;
    });
}

bool DictionaryFile::atEnd() const {
    return atEnd_;
}

// The walk of reads until one comes back short ends at the first record that is not whole, so
// the file's size gives the same record. The position is left where that walk leaves it, but the
// buffer is kept: a lesson set before this call still goes into the appended records.
std::int32_t DictionaryFile::findAppendRecord() {
    const char* doing = "finding the end at";
    requireOpen(doing, 1);
    std::int64_t end = 0;
    try {
        followName();
        // writeAt finds the end again under its own lock
        const auto lock = file_->lockShared(lockWait());
        end = wholeRecords(*file_) + 1;
    } catch (const FileError& failure) {
        rethrowAt(failure, placeOf(doing, 1));
    }
    if (end > MAX_RECORDS) {
        throw DictionaryFull(std::string(DICTIONARY_FULL), placeOf(doing, MAX_RECORDS + 1),
                             static_cast<std::int32_t>(end - 1));
    }
    current_ = static_cast<std::int32_t>(end);
    atEnd_ = true;
    nextAppend_ = current_;
    return current_;
}

bool DictionaryFile::isFull() {
    const char* doing = "finding the end at";
    requireOpen(doing, 1);
    try {
        followName();
        const auto lock = file_->lockShared(lockWait());
        return wholeRecords(*file_) >= MAX_RECORDS;
    } catch (const FileError& failure) {
        rethrowAt(failure, placeOf(doing, 1));
    }
}

std::string_view DictionaryFile::lessonText() const {
    return {buffer_.lesson.data(), buffer_.lesson.size()};
}

int DictionaryFile::lessonNumber() const {
    return lessonValue(lessonText());
}

std::string_view DictionaryFile::turkish() const {
    return {buffer_.turkish.data(), buffer_.turkish.size()};
}

std::string_view DictionaryFile::english() const {
    return {buffer_.english.data(), buffer_.english.size()};
}

void DictionaryFile::setLesson(int n) {
    writeLessonField(buffer_.lesson, n);
}

void DictionaryFile::setTurkish(std::string_view text) {
    writeTextField(buffer_.turkish, text);
}

void DictionaryFile::setEnglish(std::string_view text) {
    writeTextField(buffer_.english, text);
}

void DictionaryFile::blankRecord() {
    buffer_.lesson.fill(' ');
    buffer_.turkish.fill(' ');
    buffer_.english.fill(' ');
}

const WordRecord& DictionaryFile::record() const {
    return buffer_;
}
