// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The learner's own weights, kept beside the dictionary in a small text file a person can
// read: comment lines starting with '#' (when and on what they were fitted, and how well they
// predict), then the 21 numbers on one line, separated by commas. No file: the defaults.
#include "review/FsrsParameters.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* PARAMETERS_SUFFIX = ".fsrs";

// The parameters file that belongs to the dictionary at dictionaryPath.
std::string parametersBesideDictionary(const std::string& dictionaryPath);

// The weights of a parameters file's text; nullopt, with why in reason, for text that is not
// 21 numbers each within the bounds of a fit.
std::optional<FsrsParameters> parseParameters(std::string_view text, std::string& reason);

// The 21 numbers with four decimals, separated by commas: the line the file and --optimize show.
std::string parametersLine(const FsrsParameters& parameters);

struct StoredParameters {
    FsrsParameters parameters = DEFAULT_PARAMETERS;
    std::string notice; // why a file there was refused, for the learner; empty when none was
};

// The weights of the file at path: the defaults when there is none, and also, with a notice,
// when it cannot be read or is damaged.
StoredParameters readParameters(const std::string& path);

// Replaces the file at path by one with the comments (each a line, '#' added) and the weights,
// whole or not at all. Throws FileError when it cannot.
void writeParameters(const std::string& path, const std::vector<std::string>& comments,
                     const FsrsParameters& parameters);
