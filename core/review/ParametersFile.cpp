// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ParametersFile.h"

#include "dictionary/PosixFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// A file of weights is a few hundred bytes: anything much larger is not one.
constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;

// Carriage returns count as blanks, so a file with Windows line ends reads the same: " 0.4 \r"
// gives "0.4". Text of blanks alone gives an empty view. The result points into text and must not
// outlive it.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<FsrsParameters> numbersOf(std::string_view line, std::string& reason) {
    FsrsParameters parameters{};
    std::size_t count = 0;
    // The condition is <= so that a comma at the very end still opens one more, empty field, which
    // is refused: "1,2," comes back here with from at 4, its size. Without a last comma from
    // becomes size + 1 and the loop ends.
    for (std::size_t from = 0; from <= line.size(); ++count) {
        const std::size_t end = std::min(line.find(',', from), line.size());
        const std::string_view field = trimmed(line.substr(from, end - from));
        double value = 0.0;
        const auto [stop, error] =
            std::from_chars(field.data(), field.data() + field.size(), value);
        // from_chars stops at the first character it cannot use and accepts "inf" and "nan", so a
        // field counts only when the number takes all of it and is finite: "0.4x" is refused.
        if (field.empty() || error != std::errc{} || stop != field.data() + field.size() ||
            !std::isfinite(value)) {
            reason = "a weight that is not a number";
            return std::nullopt;
        }
        // Tested before the store, since parameters has no slot at index PARAMETER_COUNT.
        if (count == PARAMETER_COUNT) {
            reason = "more than 21 weights";
            return std::nullopt;
        }
        parameters[count] = value;
        from = end + 1;
    }
    if (count != PARAMETER_COUNT) {
        reason = "fewer than 21 weights";
        return std::nullopt;
    }
    // Weights that clipping would change are refused rather than quietly corrected.
    if (clippedParameters(parameters) != parameters) {
        reason = "a weight outside the bounds of a fit";
        return std::nullopt;
    }
    return parameters;
}

} // namespace

std::string parametersBesideDictionary(const std::string& dictionaryPath) {
    return dictionaryPath + PARAMETERS_SUFFIX;
}

std::optional<FsrsParameters> parseParameters(std::string_view text, std::string& reason) {
    std::optional<FsrsParameters> found;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line = trimmed(text.substr(from, end - from));
        from = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // A second line is refused, not ignored: nothing here tells which of the two was meant.
        if (found) {
            reason = "more than one line of weights";
            return std::nullopt;
        }
        found = numbersOf(line, reason);
        if (!found) {
            return std::nullopt;
        }
    }
    if (!found) {
        reason = "no line of weights";
    }
    return found;
}

std::string parametersLine(const FsrsParameters& parameters) {
    std::string line;
    for (const double w : parameters) {
        std::array<char, 32> number{};
        std::snprintf(number.data(), number.size(), "%.4f", w);
        line += (line.empty() ? "" : ", ") + std::string(number.data());
    }
    return line;
}

StoredParameters readParameters(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (errno == ENOENT) {
            return {};
        }
        return {DEFAULT_PARAMETERS, path + " cannot be read (" + std::strerror(errno) +
                                        "): the default weights are used."};
    }
    // One byte more than allowed is asked for, so that 65536 bytes read is a file that fits and
    // 65537 one that is too large, however long the rest is.
    std::string text(MAX_FILE_SIZE + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    // This reason stands only when the size test refuses the file, as parseParameters is not
    // called then; it sets its own whenever it returns nullopt.
    std::string reason = "larger than a file of weights";
    const auto parameters =
        text.size() > MAX_FILE_SIZE ? std::nullopt : parseParameters(text, reason);
    if (!parameters) {
        return {DEFAULT_PARAMETERS,
                path + " is damaged (" + reason +
                    "): the default weights are used. VOCARINP --optimize fits them anew."};
    }
    return {*parameters, {}};
}

void writeParameters(const std::string& path, const std::vector<std::string>& comments,
                     const FsrsParameters& parameters) {
    std::string text;
    for (const std::string& comment : comments) {
        text += "# " + comment + "\n";
    }
    text += parametersLine(parameters) + "\n";
    // Written beside it and renamed over it: a reader sees the old file or the new, whole.
    const std::string fresh = path + ".new";
    // A file left by an interrupted write goes first, so that no bytes of it can follow the new
    // text. That there is usually none is no error. Until the rename below, a failure leaves the
    // file at path as it was.
    std::remove(fresh.c_str());
    PosixFile file = PosixFile::open(fresh);
    file.checkWritable();
    file.writeDurably(0, text);
    file.close();
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
        // Kept before the clean-up, which may change errno.
        const int error = errno;
        std::remove(fresh.c_str());
        throw FileError(std::strerror(error));
    }
}
