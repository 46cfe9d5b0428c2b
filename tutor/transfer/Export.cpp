#include "Export.h"

#include "screens/Selection.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t FLUSH_BYTES = 64 * 1024;

std::string_view withoutPadding(std::string_view field) {
    const auto last = field.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
}

// Each byte's glyph in UTF-8 (at most three bytes in either code page), looked up once per
// export rather than once per byte. Glyphs are copied four bytes at a time, the last one spare.
class GlyphTable {
public:
    explicit GlyphTable(CodePage page) {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const std::string glyph = codepage::toUtf8(page, {&c, 1});
            Glyph& entry = glyphs_[static_cast<std::size_t>(byte)];
            entry.length = static_cast<unsigned char>(std::min<std::size_t>(glyph.size(), 3));
            std::copy_n(glyph.begin(), entry.length, entry.bytes.begin());
        }
    }
    // The glyphs of bytes, valid until the next call with the same text. text only ever grows,
    // so that no call pays for filling it.
    std::string_view convert(std::string& text, std::string_view bytes) const {
        if (text.size() < bytes.size() * 3 + 1) {
            text.resize(bytes.size() * 3 + 1);
        }
        char* out = text.data();
        for (char c : bytes) {
            // Printable ASCII is its own glyph in either code page: stored straight, without
            // the wait for a glyph's length before the next byte's place is known.
            if (const auto byte = static_cast<unsigned char>(c); byte >= 0x20 && byte < 0x7F) {
                *out++ = c;
                continue;
            }
            const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
            std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
            out += glyph.length;
        }
        return {text.data(), static_cast<std::size_t>(out - text.data())};
    }

private:
    struct Glyph {
        std::array<char, 4> bytes{};
        unsigned char length = 0;
    };
    std::array<Glyph, 256> glyphs_{};
};

// Collects the lines and hands them to the stream in large writes.
class TableWriter {
public:
    TableWriter(std::ostream& out, TableFormat format) : out_(out), format_(format) {
        text_.reserve(FLUSH_BYTES + 256);
    }
    ~TableWriter() { flush(); }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void row(std::string_view lesson, std::string_view turkish, std::string_view english) {
        const char delimiter = format_ == TableFormat::Csv ? ',' : '\t';
        cell(lesson);
        text_ += delimiter;
        cell(turkish);
        text_ += delimiter;
        cell(english);
        text_ += format_ == TableFormat::Csv ? "\r\n" : "\n";
        if (text_.size() >= FLUSH_BYTES) {
            flush();
        }
    }
    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    void cell(std::string_view text) {
        if (format_ == TableFormat::Tsv || text.find_first_of(",\"\r\n") == text.npos) {
            text_ += text;
            return;
        }
        text_ += '"';
        for (char c : text) {
            text_ += c;
            if (c == '"') {
                text_ += '"';
            }
        }
        text_ += '"';
    }

    std::ostream& out_;
    TableFormat format_;
    std::string text_;
};

} // namespace

int exportPairs(DictionaryFile& dictionary, const ExportOptions& options, std::ostream& out) {
    // The drill's rule: a lesson is wanted when ",<number>," stands in the expanded list.
    const std::optional<std::string> wanted =
        options.lessons ? std::optional(expandSelection(*options.lessons)) : std::nullopt;
    const GlyphTable glyphs(options.codePage);
    TableWriter writer(out, options.format);
    writer.row("lesson", "turkish", "english");
    std::string turkish;
    std::string english;
    int written = 0;
    dictionary.open();
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        const int lesson = dictionary.lessonNumber();
        if (lesson == 0) {
            continue; // deleted
        }
        const std::string number = std::to_string(lesson);
        if (wanted && wanted->find("," + number + ",") == std::string::npos) {
            continue;
        }
        writer.row(number, glyphs.convert(turkish, withoutPadding(dictionary.turkish())),
                   glyphs.convert(english, withoutPadding(dictionary.english())));
        ++written;
    }
    dictionary.close();
    return written;
}
