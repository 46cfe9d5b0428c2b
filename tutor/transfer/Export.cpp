// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/Export.h"

#include "dictionary/RecordFields.h"
#include "text/Selection.h"
#include "text/Utf8.h"
#include "transfer/AsciiWords.h"
#include "transfer/TableGlyphs.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

using namespace ascii_words;

constexpr std::size_t RECORD_FIELD = 16;
constexpr std::size_t FLUSH_BYTES = 64 * 1024;
// The longest row: two lesson digits, two words of 16 glyphs of up to three bytes each with
// their quotes, two delimiters and CR LF; rounded up for the 16-byte copies of plain words.
constexpr std::size_t LONGEST_ROW_BYTES = 128;
constexpr int LESSONS = 100; // a lesson field holds two digits
// The header lines of Anki's "Notes in Plain Text" that make one import take the words, both
// ways round, into a deck a lesson.
constexpr std::string_view ANKI_HEADER = "#separator:tab\n#html:false\n"
                                         "#notetype:Basic (and reversed card)\n#deck column:3\n";

// The field's length without its padding blanks.
std::size_t wordLength(const std::array<std::uint64_t, 2>& words) {
    for (std::size_t half = 2; half-- > 0;) {
        // Little-endian: the last byte that is not a blank holds the highest set bit.
        if (const std::uint64_t kept = bytesOtherThan(words[half], ' '); kept != 0) {
            return half * 8 + static_cast<std::size_t>(std::bit_width(kept)) / 8;
        }
    }
    return 0;
}

// Writes the lines into a buffer of its own and hands it to the stream in large writes.
class TableWriter {
public:
    TableWriter(std::ostream& out, TableFormat format, CodePage page, bool anki)
        : out_(out), csv_(format == TableFormat::Csv && !anki), anki_(anki),
          buffer_(FLUSH_BYTES + LONGEST_ROW_BYTES) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string glyph;
            appendUtf8(glyph, tableCharacterOf(page, static_cast<unsigned char>(byte)));
            Glyph& entry = glyphs_[static_cast<std::size_t>(byte)];
            entry.length = static_cast<unsigned char>(std::min<std::size_t>(glyph.size(), 3));
            std::memcpy(entry.bytes.data(), glyph.data(), entry.length);
        }
        for (int lesson = 1; lesson < LESSONS; ++lesson) {
            const std::string digits = std::to_string(lesson);
            lessons_[static_cast<std::size_t>(lesson)] = {{digits[0], digits.back()},
                                                          static_cast<char>(digits.size())};
        }
    }
    ~TableWriter() { flush(); }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void header(bool byteOrderMark) {
        if (byteOrderMark) {
            constexpr std::string_view MARK = "\xEF\xBB\xBF";
            std::memcpy(buffer_.data() + used_, MARK.data(), MARK.size());
            used_ += MARK.size();
        }
        const std::string_view line = anki_  ? ANKI_HEADER
                                      : csv_ ? "lesson,turkish,english\r\n"
                                             : "lesson\tturkish\tenglish\n";
        std::memcpy(buffer_.data() + used_, line.data(), line.size());
        used_ += line.size();
    }

    // lesson 1..99; the words as their stored 16-byte fields.
    void row(int lesson, std::string_view turkishField, std::string_view englishField) {
        const char delimiter = csv_ ? ',' : '\t';
        const Lesson& digits = lessons_[static_cast<std::size_t>(lesson)];
        char* out = buffer_.data() + used_;
        if (anki_) {
            out = word(out, turkishField);
            *out++ = delimiter;
            out = word(out, englishField);
            *out++ = delimiter;
            constexpr std::string_view DECK = "Lesson ";
            std::memcpy(out, DECK.data(), DECK.size());
            out += DECK.size();
        }
        std::memcpy(out, digits.text.data(), digits.text.size());
        out += digits.length;
        if (!anki_) {
            *out++ = delimiter;
            out = word(out, turkishField);
            *out++ = delimiter;
            out = word(out, englishField);
        }
        if (csv_) {
            *out++ = '\r';
        }
        *out++ = '\n';
        used_ = static_cast<std::size_t>(out - buffer_.data());
        if (used_ >= FLUSH_BYTES) {
            flush();
        }
    }

    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    struct Glyph {
        std::array<char, 4> bytes{}; // copied whole, the bytes past length spare
        unsigned char length = 0;
    };
    struct Lesson {
        std::array<char, 2> text{};
        char length = 0;
    };

    // The field without its padding, each byte as its glyph; in CSV quoted when it holds a
    // comma or a quote, the only glyphs that need it: control bytes come out as glyphs, never
    // as line ends.
    char* word(char* out, std::string_view field) const {
        const std::array<std::uint64_t, 2> words{load(field.data()), load(field.data() + 8)};
        const std::size_t length = wordLength(words);
        const bool hasQuote = hasByte(words[0], '"') || hasByte(words[1], '"');
        // Anki reads quotes in its text files, and a line that starts with # as a comment.
        const bool quoted = csv_ ? hasQuote || hasByte(words[0], ',') || hasByte(words[1], ',')
                                 : anki_ && (hasQuote || field.front() == '#');
        if (!quoted && isPrintable(words[0]) && isPrintable(words[1])) {
            std::memcpy(out, field.data(), RECORD_FIELD);
            return out + length;
        }
        if (quoted) {
            *out++ = '"';
        }
        for (const char c : field.substr(0, length)) {
            const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
            std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
            out += glyph.length;
            if (quoted && c == '"') {
                *out++ = '"';
            }
        }
        if (quoted) {
            *out++ = '"';
        }
        return out;
    }

    std::ostream& out_;
    bool csv_;
    bool anki_;
    std::array<Glyph, 256> glyphs_{};
    std::array<Lesson, LESSONS> lessons_{};
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace

int exportPairs(DictionaryFile& dictionary, const ExportOptions& options, std::ostream& out) {
    const std::string wanted = options.lessons ? expandSelection(*options.lessons) : "";
    TableWriter writer(out, options.format, options.codePage, options.anki);
    writer.header(options.byteOrderMark);
    int written = 0;
    dictionary.open();
    // A read-ahead's records at a time, taken where they lie rather than copied one by one.
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        for (const char* at = run.data(); at != run.data() + run.size(); at += RECORD_LENGTH) {
            const std::string_view lessonField(at + offsetof(WordRecord, lesson), 2);
            const int lesson = lessonValue(lessonField); // 0 for a deleted record
            if (lesson > 0 && lesson < LESSONS &&
                (!options.lessons || takesLessonField(wanted, lessonField))) {
                writer.row(lesson, {at + offsetof(WordRecord, turkish), RECORD_FIELD},
                           {at + offsetof(WordRecord, english), RECORD_FIELD});
                ++written;
            }
        }
    }
    dictionary.close();
    return written;
}
