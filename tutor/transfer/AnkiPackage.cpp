// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/AnkiPackage.h"

#include "transfer/ProtobufFields.h"

#include <array>
#include <memory>
#include <zip.h>
#include <zstd.h>

namespace {

// Takes the database out of an Anki zip and hands its bytes to readAnkiCollection. Both ways in,
// from memory and from a file, make a libzip source, which openArchive turns into an Archive and
// unpack reads: it checks the entry names, chooses the collection entry, reads it and, for the
// compressed kind, runs it through unzstd. The size bound is checked at both stages, against the
// stated size first and then against the bytes produced. Failures found here are thrown as
// AnkiError with the package's shown name in front, and the unique_ptr deleters release the
// handles on the way out.
struct CloseArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// Closes the entry on every way out of readEntry, throws included, while the archive it belongs to
// is still open.
struct CloseEntry {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, CloseArchive>;

std::string tooLarge(const std::string& entry, const std::string& shown) {
    // The shift turns bytes into MiB: 256 << 20 bytes is shown as 256.
    return shown + ": " + entry + " unpacks to more than " +
           std::to_string(MAX_COLLECTION_BYTES >> 20) +
           " MiB, more than any collection of "
           "a dictionary's words (a damaged package, or no Anki package)";
}

// Whether a stored name could lead out of the directory a careless unpacker writes it in.
bool leadsOutside(std::string_view name) {
    // Absolute paths, and a colon anywhere, which covers drive letters such as "C:".
    if (name.starts_with('/') || name.starts_with('\\') ||
        name.find(':') != std::string_view::npos) {
        return true;
    }
    // Compares whole parts between separators of either kind: "a/../b" gives "a", then "..", and
    // is refused, while "a..b" is a single part and passes. For "a/" the last start equals the
    // size, which yields an empty part and ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        const auto end = name.find_first_of("/\\", start);
        const auto part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..") {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// The entry's bytes, at most `most` of them; throws when it holds more.
std::string readEntry(zip_t* archive, zip_int64_t index, const std::string& entry, std::size_t most,
                      const std::string& shown) {
    const std::unique_ptr<zip_file_t, CloseEntry> file(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        throw AnkiError(shown + ": " + entry + ": " + zip_strerror(archive));
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry that admits to being too large is refused before a byte of it is inflated; without
    // a stated size the loop below decides alone.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > most) {
        throw AnkiError(tooLarge(entry, shown));
    }
    std::string bytes;
    std::array<char, 64 * 1024> block{};
    // The size the zip states may lie: what is read counts too.
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), block.data(), block.size());
        if (got < 0) {
            throw AnkiError(shown + ": " + entry + ": " + zip_file_strerror(file.get()));
        }
        if (got == 0) {
            return bytes;
        }
        // Tested before the append, so bytes never grows past most; an entry of exactly most bytes
        // is still accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > most) {
            throw AnkiError(tooLarge(entry, shown));
        }
        bytes.append(block.data(), static_cast<std::size_t>(got));
    }
}

std::string unzstd(std::string_view compressed, const std::string& entry,
                   const std::string& shown) {
    const std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream(ZSTD_createDStream(),
                                                                            ZSTD_freeDStream);
    if (!stream) {
        throw AnkiError(shown + ": " + entry + ": out of memory");
    }
    const unsigned long long stated =
        ZSTD_getFrameContentSize(compressed.data(), compressed.size());
    // The two sentinels are huge values of the same unsigned type, so they must be ruled out
    // before the comparison, or a frame that states no size would count as too large. Data that is
    // no zstd frame goes on to the decoder, whose error gives the reason.
    if (stated != ZSTD_CONTENTSIZE_UNKNOWN && stated != ZSTD_CONTENTSIZE_ERROR &&
        stated > MAX_COLLECTION_BYTES) {
        throw AnkiError(tooLarge(entry, shown));
    }
    std::string bytes;
    std::array<char, 256 * 1024> block{};
    ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
    std::size_t left = 0; // 0 once a frame is complete
    for (;;) {
        ZSTD_outBuffer out{block.data(), block.size(), 0};
        left = ZSTD_decompressStream(stream.get(), &out, &in);
        if (ZSTD_isError(left)) {
            throw AnkiError(shown + ": " + entry + ": " + ZSTD_getErrorName(left));
        }
        // Holds the bound for frames that state no size or a wrong one: at most one block beyond
        // it is decoded, and that block is not kept.
        if (bytes.size() + out.pos > MAX_COLLECTION_BYTES) {
            throw AnkiError(tooLarge(entry, shown));
        }
        bytes.append(block.data(), out.pos);
        if (in.pos == in.size && out.pos < out.size) {
            break; // every byte taken, and nothing more held back
        }
    }
    if (left != 0) {
        throw AnkiError(shown + ": " + entry + ": the compressed collection is cut short");
    }
    return bytes;
}

// Opens the archive from source, which it then owns; throws for no readable zip.
Archive openArchive(zip_source_t* source, zip_error_t& error, const std::string& shown) {
    Archive archive;
    if (source) {
        // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse it
        // when they disagree.
        archive.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (!archive) {
            // Only a successful open hands the source to the archive; after a failed one it is
            // still ours to free. A null source skips all this, and its reason is already in
            // error.
            zip_source_free(source);
        }
    }
    if (!archive) {
        // Copied into a string first, because the text belongs to error and goes with
        // zip_error_fini.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw AnkiError(shown + ": not a readable zip archive (" + reason + ")");
    }
    zip_error_fini(&error);
    return archive;
}

PackagedCollection unpack(const Archive& archive, const std::string& shown) {
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    // Goes through all names, media included, before the first entry is read, so one bad name
    // refuses the whole package.
    for (zip_int64_t n = 0; n < entries; ++n) {
        // Raw: the name's bytes as stored, with no guess at their encoding, so the check sees what
        // the zip holds.
        const char* name =
            zip_get_name(archive.get(), static_cast<zip_uint64_t>(n), ZIP_FL_ENC_RAW);
        if (!name || leadsOutside(name)) {
            throw AnkiError(shown + ": an entry's name leads outside the package, as no Anki "
                                    "package's does; nothing of it is read");
        }
    }
    const auto locate = [&](const char* name) {
        return zip_name_locate(archive.get(), name, ZIP_FL_ENC_RAW);
    };
    std::string entry;
    bool compressed = false;
    if (const zip_int64_t meta = locate("meta"); meta >= 0) {
        const std::string bytes = readEntry(archive.get(), meta, "meta", 4096, shown);
        constexpr std::uint32_t VERSION = 1;
        // A meta entry without the field counts as 0 and is refused like an unknown version.
        switch (varintField(bytes, VERSION).value_or(0)) {
        case 1:
            entry = "collection.anki2";
            break;
        case 2:
            entry = "collection.anki21";
            break;
        case 3:
            entry = "collection.anki21b";
            compressed = true;
            break;
        default:
            throw AnkiError(shown + ": a package of a newer Anki than this import knows (its meta "
                                    "entry names no collection it reads)");
        }
    } else {
        // With both entries present, collection.anki21 wins.
        entry = locate("collection.anki21") >= 0 ? "collection.anki21" : "collection.anki2";
    }
    // The name may come from meta, so the entry can still be absent here.
    const zip_int64_t index = locate(entry.c_str());
    if (index < 0) {
        throw AnkiError(shown + ": a zip archive without " + entry +
                        ", so no Anki package (.apkg or .colpkg)");
    }
    PackagedCollection collection{
        entry, readEntry(archive.get(), index, entry, MAX_COLLECTION_BYTES, shown)};
    if (compressed) {
        // The argument is a view into the string being replaced; that works because unzstd builds
        // its result apart, and the assignment happens only once it has returned. Until then both
        // forms are in memory.
        collection.bytes = unzstd(collection.bytes, entry, shown);
    }
    return collection;
}

} // namespace

bool isZipArchive(std::string_view start) {
    // The second signature is the end record, with which a zip without entries begins.
    return start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06");
}

PackagedCollection unpackCollection(std::string_view zip, const std::string& shown) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads zip in place and does not free it. The
    // temporary Archive lives until unpack has returned, and the result holds its own copy of the
    // bytes.
    return unpack(
        openArchive(zip_source_buffer_create(zip.data(), zip.size(), 0, &error), error, shown),
        shown);
}

AnkiCollection readAnkiPackageFile(const std::string& path, const AnkiProgress& progress) {
    zip_error_t error;
    zip_error_init(&error);
    const Archive archive =
        openArchive(zip_source_file_create(path.c_str(), 0, -1, &error), error, path);
    PackagedCollection packaged = unpack(archive, path);
    // Only bytes is moved from; entry stays whole for the name shown in messages.
    return readAnkiCollection(std::move(packaged.bytes), packaged.entry + " in " + path, progress);
}

AnkiCollection readAnkiPackage(std::string_view zip, const std::string& shown) {
    PackagedCollection packaged = unpackCollection(zip, shown);
    return readAnkiCollection(std::move(packaged.bytes), packaged.entry + " in " + shown);
}
