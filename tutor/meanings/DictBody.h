// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The largest dictionaries hold a few tens of megabytes of text: more than this is damage, a
// whole inflated body or an index's entries, and would fill the memory from a few bytes.
inline constexpr std::uint64_t MOST_DICTIONARY_TEXT = 256U << 20U;

// The text of a dictd database: plain (.dict), or dictzip (.dict.dz), a gzip file whose extra
// field "RA" gives the compressed size of each chunk of the text, so that a part of it is
// inflated from the chunks that hold it alone. A gzip file without that field is inflated whole.
class DictBody {
public:
    // Throws DamagedDictionary when path cannot be read or is not a body of its kind.
    explicit DictBody(const std::string& path);
    ~DictBody();
    DictBody(const DictBody&) = delete;
    DictBody& operator=(const DictBody&) = delete;

    std::uint64_t size() const { return size_; }

    // length bytes of the text from offset. Throws DamagedDictionary when the range passes the
    // end of the text or a chunk does not inflate. Reading on from where the last read ended
    // inflates each chunk once.
    std::string read(std::uint64_t offset, std::uint64_t length);

private:
    std::string fileBytes(std::uint64_t offset, std::size_t length) const;
    void readGzipHeader();
    const std::string& chunk(std::size_t index);
    [[noreturn]] void damaged(const std::string& fault) const;

    std::string path_;
    int fd_ = -1;
    std::uint64_t fileSize_ = 0;
    std::uint64_t size_ = 0;
    bool compressed_ = false;
    // Compressed: chunk i lies at chunkStarts_[i] to chunkStarts_[i + 1] of the file and holds
    // chunkLength_ bytes of the text (the last one the rest). Without the "RA" field there is
    // one chunk, the whole gzip member.
    std::uint64_t chunkLength_ = 0;
    std::vector<std::uint64_t> chunkStarts_;
    bool rawChunks_ = true; // raw deflate chunks of dictzip, else one whole gzip member
    std::size_t cachedChunk_ = SIZE_MAX;
    std::string cachedText_;
};
