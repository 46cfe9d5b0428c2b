// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/ProtobufFields.h"

namespace {

// Walks protocol-buffer wire format without a schema and returns the first value that has both a
// wanted field number and a wanted wire type. The two public functions share one search, which
// steps from field to field through a position that only moves forward. Fields that don't match
// are still decoded far enough to find where the next one starts. A malformed field ends the
// search just as the end of the bytes does, so callers can't tell a broken message from an absent
// field.
enum WireType : std::uint64_t { VARINT = 0, FIXED64 = 1, LENGTH_DELIMITED = 2, FIXED32 = 5 };

// Seven bits a byte, lowest group first, the high bit saying that more follow: 0xAC 0x02 gives
// 0x2C + (2 << 7) = 300. Nothing is returned if the bytes run out, or ten have been read, before a
// byte without the high bit.
std::optional<std::uint64_t> readVarint(std::string_view bytes, std::size_t& pos) {
    std::uint64_t value = 0;
    for (unsigned shift = 0; shift < 64 && pos < bytes.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[pos++]);
        value |= std::uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80u) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

struct Field {
    std::uint32_t number = 0;
    std::uint64_t wireType = 0;
    std::uint64_t varint = 0;
    std::string_view bytes;
};

// The field at pos, pos moved past it; nullopt at the end or at bytes that are no field.
std::optional<Field> nextField(std::string_view message, std::size_t& pos) {
    if (pos >= message.size()) {
        return std::nullopt;
    }
    const auto key = readVarint(message, pos);
    // The low three bits of the key are the wire type and the rest the number: 0x12 is field 2,
    // length-delimited. Number 0 is not valid, and one past 32 bits would be cut by the cast
    // below.
    if (!key || (*key >> 3) == 0 || (*key >> 3) > UINT32_MAX) {
        return std::nullopt;
    }
    Field field{static_cast<std::uint32_t>(*key >> 3), *key & 7u, 0, {}};
    switch (field.wireType) {
    case VARINT: {
        const auto value = readVarint(message, pos);
        if (!value) {
            return std::nullopt;
        }
        field.varint = *value;
        return field;
    }
    case LENGTH_DELIMITED: {
        const auto length = readVarint(message, pos);
        // Compared with what is left rather than as pos + length, which a huge length could wrap
        // round. pos never passes the size, so the subtraction can't wrap either.
        if (!length || *length > message.size() - pos) {
            return std::nullopt;
        }
        field.bytes = message.substr(pos, static_cast<std::size_t>(*length));
        pos += static_cast<std::size_t>(*length);
        return field;
    }
    // Fixed-width values are stepped over, not kept; only the position after them matters to the
    // search.
    case FIXED64:
    case FIXED32: {
        const std::size_t width = field.wireType == FIXED64 ? 8 : 4;
        if (width > message.size() - pos) {
            return std::nullopt;
        }
        pos += width;
        return field;
    }
    default: // groups are long out of use, and nothing Anki writes
        return std::nullopt;
    }
}

// take picks the member to return, and its result type sets that of the function. A field with the
// right number but another wire type is passed over, and the search goes on.
template <typename Take>
auto firstField(std::string_view message, std::uint32_t number, std::uint64_t wireType, Take take)
    -> std::optional<decltype(take(Field{}))> {
    std::size_t pos = 0;
    while (const auto field = nextField(message, pos)) {
        if (field->number == number && field->wireType == wireType) {
            return take(*field);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::uint64_t> varintField(std::string_view message, std::uint32_t field) {
    return firstField(message, field, VARINT, [](const Field& f) { return f.varint; });
}

// The view points into message, so it is valid only as long as the caller keeps those bytes.
std::optional<std::string_view> bytesField(std::string_view message, std::uint32_t field) {
    return firstField(message, field, LENGTH_DELIMITED, [](const Field& f) { return f.bytes; });
}
