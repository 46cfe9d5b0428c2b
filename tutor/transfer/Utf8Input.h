#pragma once

// An import's input as UTF-8: UTF-16 after its byte order mark, text in a legacy encoding that
// the user names (windows-1254, iso-8859-9, ...) through iconv, anything else as it comes.
#include <iconv.h>
#include <streambuf>
#include <string>
#include <vector>

class Utf8Input : public std::streambuf {
public:
    // encoding: what the user named, as iconv knows it; empty to tell UTF-16 by its byte order
    // mark and to take any other input as UTF-8.
    Utf8Input(std::streambuf& source, std::string encoding);
    ~Utf8Input() override;
    Utf8Input(const Utf8Input&) = delete;
    Utf8Input& operator=(const Utf8Input&) = delete;

    // Empty while the input converts; else why it does not, and what to do. The input then
    // ends where the fault is.
    const std::string& failure() const { return failure_; }

protected:
    int_type underflow() override;

private:
    void start();
    bool fill();

    std::streambuf& source_;
    std::string encoding_; // what the input is converted from; empty: taken as it comes
    bool started_ = false;
    iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
    std::vector<char> raw_;     // bytes from the source not converted yet
    std::size_t rawUsed_ = 0;   // of raw_, the bytes that hold input
    std::vector<char> decoded_; // the get area
    long long offset_ = 0;      // bytes of the source converted so far
    std::string failure_;
};
