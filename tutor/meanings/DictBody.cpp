// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "meanings/DictBody.h"

#include "meanings/DamagedDictionary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Serves ranges of a dictionary's text from a plain or gzip-compressed file, addressed by offset
// in the uncompressed text. The constructor opens and checks the file and, for a .dz name, turns
// the gzip header into a table of chunk starts. A read maps its offset to chunk indexes; each
// chunk is fetched with pread, inflated and kept as the single cached one. Size and table stay
// fixed after construction, so later reads change the cache alone and rely on the header checks
// for their indexes. Faults found in the file surface as DamagedDictionary with the path.
constexpr unsigned char GZIP_ID1 = 0x1f;
constexpr unsigned char GZIP_ID2 = 0x8b;
constexpr unsigned char DEFLATE = 8;
constexpr unsigned char FLAG_HEADER_CRC = 0x02;
constexpr unsigned char FLAG_EXTRA = 0x04;
constexpr unsigned char FLAG_NAME = 0x08;
constexpr unsigned char FLAG_COMMENT = 0x10;
constexpr std::size_t FIXED_HEADER = 10;
constexpr std::size_t TRAILER = 8; // CRC-32 and the text's size modulo 2^32
// zlib takes the format from the window bits: negative means bare deflate without header or
// checksum, 16 added means a gzip wrapper that zlib parses and verifies.
constexpr int RAW_DEFLATE = -MAX_WBITS;
constexpr int GZIP_MEMBER = MAX_WBITS + 16;

unsigned byteAt(const std::string& bytes, std::size_t at) {
    // Plain char may be signed, and 0x8b would then read as -117; unsigned char keeps it 139 for
    // comparisons and shifts.
    return static_cast<unsigned char>(bytes[at]);
}

unsigned littleEndian16(const std::string& bytes, std::size_t at) {
    // No bounds check here: the caller makes sure that at + 1 lies inside. Bytes 0x34 0x12 give
    // 0x1234.
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8U;
}

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    return littleEndian16(bytes, at) | static_cast<std::uint32_t>(littleEndian16(bytes, at + 2))
                                           << 16U;
}

// A dictzip chunk, raw deflate that must give exactly expected bytes.
std::optional<std::string> inflatedChunk(const std::string& input, std::uint64_t expected) {
    z_stream stream{};
    if (inflateInit2(&stream, RAW_DEFLATE) != Z_OK) {
        return std::nullopt;
    }
    std::string out(expected, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    // A chunk normally ends at a flush point and not at a final deflate block, so Z_OK is as good
    // as Z_STREAM_END. The filled output buffer is what proves the chunk complete.
    const bool whole = (status == Z_OK || status == Z_STREAM_END) && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole ? std::optional(std::move(out)) : std::nullopt;
}

// A whole gzip member, its size unknown until the end: grown as it comes, never past the limit.
std::optional<std::string> inflatedWhole(const std::string& input) {
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_MEMBER) != Z_OK) {
        return std::nullopt;
    }
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    int status = Z_OK;
    while (status == Z_OK && out.size() < MOST_DICTIONARY_TEXT) {
        const std::size_t done = out.size();
        out.resize(done + (std::size_t{1} << 16U));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        stream.avail_out = static_cast<uInt>(out.size() - done);
        // When the input breaks off, a further call can make no progress and its Z_BUF_ERROR ends
        // the loop. Z_STREAM_END comes only after zlib has matched the member's CRC and size.
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? std::optional(std::move(out)) : std::nullopt;
}

} // namespace

DictBody::DictBody(const std::string& path) : path_(path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the
    // regular-file check below could refuse it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
        damaged(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        damaged("not a regular file");
    }
    fileSize_ = static_cast<std::uint64_t>(status.st_size);
    compressed_ = path.ends_with(".dz");
    if (compressed_) {
        readGzipHeader();
    } else {
        size_ = fileSize_;
    }
}

DictBody::~DictBody() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void DictBody::damaged(const std::string& fault) const {
    throw DamagedDictionary(path_, fault);
}

std::string DictBody::fileBytes(std::uint64_t offset, std::size_t length) const {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        // pread may deliver less than asked, so the loop goes on from done. It leaves the file
        // position alone, and a result of 0 means the file is shorter than the caller's range.
        const ssize_t got =
            ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            damaged(std::strerror(errno));
        }
        if (got == 0) {
            damaged("ends too soon");
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// The header's "RA" field, when there is one, lists the chunks; the trailer gives the size.
void DictBody::readGzipHeader() {
    if (fileSize_ < FIXED_HEADER + TRAILER) {
        damaged("is not gzip");
    }
    const std::string fixed = fileBytes(0, FIXED_HEADER);
    if (byteAt(fixed, 0) != GZIP_ID1 || byteAt(fixed, 1) != GZIP_ID2 ||
        byteAt(fixed, 2) != DEFLATE) {
        damaged("is not gzip");
    }
    const unsigned flags = byteAt(fixed, 3);
    std::uint64_t at = FIXED_HEADER;
    std::vector<std::uint64_t> chunkSizes;
    if ((flags & FLAG_EXTRA) != 0) {
        const std::size_t extraLength = littleEndian16(fileBytes(at, 2), 0);
        const std::string extra = fileBytes(at + 2, extraLength);
        at += 2 + extraLength;
        for (std::size_t field = 0; field + 4 <= extra.size();) {
            const std::size_t length = littleEndian16(extra, field + 2);
            // Once this holds, the subfield's data lies wholly inside extra, which the reads below
            // depend on.
            if (field + 4 + length > extra.size()) {
                damaged("has a damaged gzip header");
            }
            // After the two id bytes and the length come version, chunk length, chunk count and
            // one 16-bit size per chunk. Three chunks therefore need a length of 6 + 2 * 3 = 12.
            if (extra[field] == 'R' && extra[field + 1] == 'A' && length >= 6) {
                chunkLength_ = littleEndian16(extra, field + 6);
                const std::size_t count = littleEndian16(extra, field + 8);
                if (littleEndian16(extra, field + 4) != 1 || chunkLength_ == 0 ||
                    length != 6 + 2 * count) {
                    damaged("has a damaged dictzip chunk list");
                }
                for (std::size_t n = 0; n < count; ++n) {
                    chunkSizes.push_back(littleEndian16(extra, field + 10 + 2 * n));
                }
            }
            field += 4 + length;
        }
    }
    for (const unsigned flag : {FLAG_NAME, FLAG_COMMENT}) {
        if ((flags & flag) != 0) {
            while (at < fileSize_ && fileBytes(at, 1)[0] != '\0') {
                ++at;
            }
            // Steps over the terminating zero. If none was found, at now lies past the end of the
            // file and the check below refuses it.
            ++at;
        }
    }
    if ((flags & FLAG_HEADER_CRC) != 0) {
        at += 2;
    }
    if (at + TRAILER > fileSize_) {
        damaged("is not gzip");
    }
    size_ = littleEndian32(fileBytes(fileSize_ - 4, 4), 0);
    if (chunkSizes.empty()) { // zlib reads the header of a whole gzip member itself
        rawChunks_ = false;
        chunkLength_ = size_;
        chunkStarts_ = {0, fileSize_};
        return;
    }
    // Running sums: data at 40 with sizes 100 and 80 gives starts 40, 140 and 220, the last being
    // the end of the final chunk.
    chunkStarts_.push_back(at);
    for (const std::uint64_t size : chunkSizes) {
        chunkStarts_.push_back(chunkStarts_.back() + size);
    }
    const std::uint64_t count = chunkSizes.size();
    // The size must fall within the last chunk: with three chunks of 1000, from 2001 to 3000. This
    // keeps each index that read() computes inside the table and leaves the last chunk at least
    // one byte. count is at least 1 here, so count - 1 cannot wrap.
    if (chunkStarts_.back() + TRAILER > fileSize_ || size_ > count * chunkLength_ ||
        size_ <= (count - 1) * chunkLength_) {
        damaged("has a damaged dictzip chunk list");
    }
}

const std::string& DictBody::chunk(std::size_t index) {
    // The initial SIZE_MAX matches no chunk. The cache is replaced only after a successful
    // inflation, and the returned reference holds until another chunk is asked for.
    if (index != cachedChunk_) {
        const std::uint64_t from = chunkStarts_[index];
        const std::string input =
            fileBytes(from, static_cast<std::size_t>(chunkStarts_[index + 1] - from));
        const std::uint64_t length = std::min(chunkLength_, size_ - index * chunkLength_);
        auto text = rawChunks_ ? inflatedChunk(input, length) : inflatedWhole(input);
        if (!text || text->size() != length) {
            damaged(rawChunks_ ? "chunk " + std::to_string(index + 1) + " does not inflate"
                               : "does not inflate");
        }
        cachedText_ = std::move(*text);
        cachedChunk_ = index;
    }
    return cachedText_;
}

std::string DictBody::read(std::uint64_t offset, std::uint64_t length) {
    // Comparing with size_ - offset avoids the overflow that offset + length could have.
    if (offset > size_ || length > size_ - offset) {
        damaged("an entry passes the end of the text");
    }
    if (!compressed_) {
        return fileBytes(offset, static_cast<std::size_t>(length));
    }
    std::string text;
    // With chunks of 1000, 300 bytes from 2900 take 100 from chunk 2 at 900, then 200 from chunk 3
    // at 0. An empty text has chunkLength_ 0 when inflated whole, but only a zero length gets this
    // far, so nothing is divided.
    for (std::uint64_t at = offset; at < offset + length;) {
        const std::uint64_t index = at / chunkLength_;
        const std::uint64_t within = at - index * chunkLength_;
        const std::uint64_t take = std::min(chunkLength_ - within, offset + length - at);
        text.append(chunk(static_cast<std::size_t>(index)), static_cast<std::size_t>(within),
                    static_cast<std::size_t>(take));
        at += take;
    }
    return text;
}
