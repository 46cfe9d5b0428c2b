// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An import's input in another encoding than UTF-8 (UTF-16, or a legacy one that the user names:
// windows-1254, iso-8859-9, ...) as UTF-8, through iconv, a block at a time.
#include <iconv.h>
#include <streambuf>
#include <string>
#include <vector>

class Utf8Input : public std::streambuf {
public:
    // encoding: the source's, as iconv names it; skipped: the bytes the source has given before
    // (a byte order mark), counted in the place a fault is reported at.
    Utf8Input(std::streambuf& source, std::string encoding, long long skipped = 0);

    // The encoding that a UTF-16 byte order mark at the start of in names, which is then
    // taken; empty when there is none, and nothing is taken.
    static std::string byteOrderMarkOf(std::streambuf& in);
    ~Utf8Input() override;
    Utf8Input(const Utf8Input&) = delete;
    Utf8Input& operator=(const Utf8Input&) = delete;

    // Empty while the input converts; else why it does not, and what to do. The input then
    // ends where the fault is.
    const std::string& failure() const { return failure_; }
    // Once the input's start was read: what the learner should know of how it was read (a UTF-8
    // byte order mark that won over a named legacy encoding); empty when nothing.
    const std::string& notice() const { return notice_; }

protected:
    int_type underflow() override;

private:
    bool fill();
    void judgeStart();

    std::streambuf& source_;
    std::string encoding_;
    iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
    std::vector<char> raw_;     // bytes from the source not converted yet
    std::size_t rawUsed_ = 0;   // of raw_, the bytes that hold input
    std::vector<char> decoded_; // the get area
    long long offset_;          // bytes of the source taken so far
    std::string failure_;
    std::string notice_;
    bool started_ = false;
};
