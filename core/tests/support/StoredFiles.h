// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Dictionary records and whole files as bytes, for tests that set up or check what is stored.
#include <filesystem>
#include <string>
#include <string_view>

// One 34-byte record as the tutor stores it: each field cut to its width and blank-padded.
std::string record(std::string_view lesson, std::string_view turkish, std::string_view english);

// Every byte of the file; "" when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);
// Replaces the file's content; throws when it cannot, so a test never runs on a wrong fixture.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
