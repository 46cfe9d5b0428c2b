// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/Utf8Input.h"

#include "text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t RAW_BLOCK_BYTES = 32 * 1024;
// UTF-8 takes at most three bytes for a character of two UTF-16 bytes, and four for one byte
// of a legacy encoding; this leaves room for either.
constexpr std::size_t DECODED_BYTES = 4 * RAW_BLOCK_BYTES;

iconv_t notOpen() {
    return reinterpret_cast<iconv_t>(-1);
}

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

// A legacy encoding takes a byte for a character; UTF-8 text named as one would be read as
// two characters for each letter (Ç as Ã‡).
bool isSingleByte(std::string_view encoding) {
    const auto startsWith = [&](std::string_view prefix) {
        return encoding.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), encoding.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(b)) == a;
               });
    };
    return !startsWith("UTF") && !startsWith("UCS");
}

// Strict UTF-8 with at least one letter of several bytes; a character cut at the end counts.
bool looksLikeUtf8(std::string_view bytes) {
    bool multibyte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t at = pos;
        if (!nextCodePoint(bytes, pos)) {
            return multibyte && bytes.size() - at < 4;
        }
        multibyte = multibyte || pos - at > 1;
    }
    return multibyte;
}

} // namespace

Utf8Input::Utf8Input(std::streambuf& source, std::string encoding, long long skipped)
    : source_(source), encoding_(std::move(encoding)), raw_(RAW_BLOCK_BYTES),
      decoded_(DECODED_BYTES), offset_(skipped) {
    converter_ = iconv_open("UTF-8", encoding_.c_str());
    if (converter_ == notOpen()) {
        failure_ = "no encoding is named " + encoding_ +
                   " (iconv --list names those known, such as windows-1254 and iso-8859-9)";
    }
}

Utf8Input::~Utf8Input() {
    if (converter_ != notOpen()) {
        iconv_close(converter_);
    }
}

// Only a first byte that may start a mark is taken to look at the second, and given back when
// it does not, so that other input is read as it comes.
std::string Utf8Input::byteOrderMarkOf(std::streambuf& in) {
    const auto first = in.sgetc();
    if (first != 0xFF && first != 0xFE) {
        return "";
    }
    in.sbumpc();
    const auto second = in.sgetc();
    if (second != (first == 0xFF ? 0xFE : 0xFF)) {
        in.sungetc();
        return "";
    }
    in.sbumpc(); // the mark says only which way round the bytes are
    return first == 0xFF ? "UTF-16LE" : "UTF-16BE";
}

// A named legacy encoding against the input's first block: a UTF-8 byte order mark wins over
// it, and UTF-8 text is refused, since read as the legacy one it would store other letters.
void Utf8Input::judgeStart() {
    started_ = true;
    if (!isSingleByte(encoding_) || !failure_.empty()) {
        return;
    }
    const std::string_view start(raw_.data(), rawUsed_);
    if (start.starts_with(UTF8_MARK)) {
        iconv_close(converter_);
        converter_ = iconv_open("UTF-8", "UTF-8");
        std::memmove(raw_.data(), raw_.data() + UTF8_MARK.size(), rawUsed_ - UTF8_MARK.size());
        rawUsed_ -= UTF8_MARK.size();
        offset_ += static_cast<long long>(UTF8_MARK.size());
        notice_ = "the input starts with the mark of UTF-8: read as UTF-8, not " + encoding_;
        encoding_ = "UTF-8";
    } else if (looksLikeUtf8(start)) {
        failure_ = "the input is UTF-8 text, not " + encoding_ +
                   " (leave out --encoding, which would store other letters)";
    }
}

// Converts the next block into the get area; false at the end of the input or at a fault.
bool Utf8Input::fill() {
    const auto got =
        source_.sgetn(raw_.data() + rawUsed_, static_cast<std::streamsize>(raw_.size() - rawUsed_));
    rawUsed_ += static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
    if (rawUsed_ == 0) {
        return false;
    }
    if (!started_) {
        judgeStart();
        if (!failure_.empty()) {
            return false;
        }
    }
    char* in = raw_.data();
    std::size_t inLeft = rawUsed_;
    char* out = decoded_.data();
    std::size_t outLeft = decoded_.size();
    const bool converted =
        iconv(converter_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    const int error = errno;
    offset_ += in - raw_.data();
    // A character cut by the block's end waits for the rest; at the input's end it is a fault.
    const bool cut = !converted && error == EINVAL && got > 0;
    if (!converted && !cut) {
        failure_ = "the input is not " + encoding_ + " text at byte " + std::to_string(offset_) +
                   (encoding_.starts_with("UTF-16")
                        ? ""
                        : " (--encoding names the encoding it is in, such as windows-1254)");
    }
    std::memmove(raw_.data(), in, inLeft);
    rawUsed_ = inLeft;
    setg(decoded_.data(), decoded_.data(), out);
    return out != decoded_.data() || (failure_.empty() && got > 0 && fill());
}

Utf8Input::int_type Utf8Input::underflow() {
    if (gptr() == egptr() && (!failure_.empty() || !fill())) {
        return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
}
