// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Builds fixed-width dictionary records, and reads and writes whole files in binary mode so that
// no byte is translated.
std::string field(std::string_view text, std::size_t width) {
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    return padded;
}

} // namespace

// Lesson "7" with EV and HOUSE gives "7 ", EV with 14 blanks and HOUSE with 11. Widths count
// bytes, not letters.
std::string record(std::string_view lesson, std::string_view turkish, std::string_view english) {
    return field(lesson, 2) + field(turkish, 16) + field(english, 16);
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen below.
    out.close();
    if (!out) {
        throw std::runtime_error("could not write " + path.string());
    }
}
