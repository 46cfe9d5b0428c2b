// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two kinds of field an Anki collection's settings blobs are read for, taken from
// protocol-buffer bytes without their schema: the reader needs two fields of two messages, so
// the wire format is walked here rather than a generated parser linked in.
#include <cstdint>
#include <optional>
#include <string_view>

// The value of the first varint field numbered field, if the bytes hold one; nullopt too when
// the bytes are no well-formed message up to it.
std::optional<std::uint64_t> varintField(std::string_view message, std::uint32_t field);
// The bytes of the first length-delimited field numbered field (a string or a sub-message).
std::optional<std::string_view> bytesField(std::string_view message, std::uint32_t field);
