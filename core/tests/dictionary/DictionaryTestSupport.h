// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A scratch directory per test, raw file bytes, and failures provoked in a child process.
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "dictionary/DictionaryFile.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name = "VOCARIN.DAT") const;
    std::string bytes(const std::string& name = "VOCARIN.DAT") const;
    void writeBytes(const std::string& content, const std::string& name = "VOCARIN.DAT") const;

    // Where the scratch directory is made.
    virtual std::filesystem::path scratchBase() const;

    std::filesystem::path dir_;

private:
    std::optional<ScratchDirectory> scratch_;
};

// For tests that write thousands of records: a memory file system makes each durable write
// cheap, while the locks behave as on a disk.
class ManyWritesTest : public DictionaryTest {
protected:
    std::filesystem::path scratchBase() const override;
};

// One record as stored, built from its three fields.
inline std::string recordBytes(const std::string& lesson, const std::string& turkish,
                               const std::string& english) {
    return record(lesson, turkish, english);
}

// The message of the FileError that action throws, or "" when it throws none.
std::string failureOf(const std::function<void()>& action);

// Runs action in a forked child and returns what it returned. A child that dies of a signal
// or ends abnormally yields "died: ..." so the test sees it instead of crashing itself.
std::string inChild(const std::function<std::string()>& action);

// What a child reports when a facility it needs is missing; the test then skips.
inline constexpr const char* UNAVAILABLE = "unavailable: ";
