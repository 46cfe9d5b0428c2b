// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictdFixture.h"

#include "StoredFiles.h"

#include <stdexcept>
#include <zlib.h>

namespace {

// Writes small dictd dictionaries for tests: an index of headwords with base-64 offsets and
// lengths, and the text they point into, plain or compressed. The text and index grow together, so
// each offset counts uncompressed bytes. Both compressed forms share one deflate routine; the
// dictzip form also keeps the size of each compressed chunk for its header.
void appendLittleEndian(std::string& out, std::size_t value, int bytes) {
    // Lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes that do not fit are dropped.
    for (int n = 0; n < bytes; ++n) {
        out += static_cast<char>((value >> (8 * n)) & 0xFF);
    }
}

std::string deflated(const std::string& text, int windowBits, std::vector<std::size_t>* chunks,
                     std::size_t chunkLength) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    std::string out;
    const std::size_t step = chunks ? chunkLength : text.size();
    // With 250 bytes and chunks of 100 the pieces are 100, 100 and 50 long. An empty text still
    // passes once, so that the stream is finished.
    for (std::size_t from = 0; from < text.size() || from == 0; from += step) {
        const std::size_t length = std::min(step, text.size() - from);
        const bool last = from + length >= text.size();
        // The spare 64 bytes leave room for the flush marker, which the bound for a single
        // finishing call need not cover.
        std::string piece(deflateBound(&stream, length) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + from));
        stream.avail_in = static_cast<uInt>(length);
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        // A full flush ends on a byte boundary and forgets earlier text, so a reader can start
        // inflating at any chunk.
        deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
        piece.resize(piece.size() - stream.avail_out);
        if (chunks) {
            chunks->push_back(piece.size());
        }
        out += piece;
        if (last) {
            break;
        }
    }
    deflateEnd(&stream);
    return out;
}

std::string dictzip(const std::string& text, std::size_t chunkLength) {
    std::vector<std::size_t> chunks;
    // Negative window bits give raw deflate data, because the gzip header and trailer are written
    // by hand here.
    const std::string data = deflated(text, -MAX_WBITS, &chunks, chunkLength);
    std::string field = "RA";
    // Three 2-byte numbers come before the sizes: 3 chunks give 12. The chunk length, count and
    // sizes must each fit in 2 bytes.
    appendLittleEndian(field, 6 + 2 * chunks.size(), 2);
    appendLittleEndian(field, 1, 2);
    appendLittleEndian(field, chunkLength, 2);
    appendLittleEndian(field, chunks.size(), 2);
    for (const std::size_t size : chunks) {
        appendLittleEndian(field, size, 2);
    }
    std::string file = "\x1f\x8b\x08\x04";
    // The zero bytes are built by count, since a literal would end at the first one.
    file += std::string(4, '\0') + "\x02\x03"; // no time; best compression; Unix
    appendLittleEndian(file, field.size(), 2);
    file += field + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    // The trailer describes the uncompressed text, not the deflated data.
    appendLittleEndian(file, crc, 4);
    appendLittleEndian(file, text.size(), 4);
    return file;
}

} // namespace

std::string dictdNumber(std::size_t value) {
    static constexpr std::string_view DIGITS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits;
    // Digits are put in front, highest first: 100 gives "Bk". The loop runs at least once, so 0
    // gives "A".
    do {
        digits.insert(digits.begin(), DIGITS[value % 64]);
        value /= 64;
    } while (value > 0);
    return digits;
}

void writeDictd(const std::filesystem::path& directory, const std::string& name,
                const std::vector<FixtureEntry>& entries, FixtureBody body,
                std::size_t chunkLength) {
    std::string text = "00-database-info\nA fixture of the tests.\n";
    std::string index = "00databaseinfo\tA\t" + dictdNumber(text.size()) + "\n";
    for (const FixtureEntry& entry : entries) {
        // The offset is taken before the entry's text is appended; the first entry starts at 41,
        // "p".
        index += entry.headword + '\t' + dictdNumber(text.size()) + '\t' +
                 dictdNumber(entry.text.size()) + '\n';
        text += entry.text;
    }
    writeFile(directory / (name + ".index"), index);
    switch (body) {
    case FixtureBody::Plain:
        writeFile(directory / (name + ".dict"), text);
        break;
    case FixtureBody::Dictzip:
        writeFile(directory / (name + ".dict.dz"), dictzip(text, chunkLength));
        break;
    case FixtureBody::Gzip:
        // Adding 16 makes zlib write the gzip wrapper itself; without chunks the text is one
        // piece.
        writeFile(directory / (name + ".dict.dz"), deflated(text, MAX_WBITS + 16, nullptr, 0));
        break;
    }
}
