// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the layer reads the bytes of a text it draws.
#include <string>
#include <string_view>

// Valid UTF-8 sequences give their character; every other byte is taken as Latin-1, so any
// byte string shows as something readable.
std::u32string DecodeText(std::string_view bytes);
