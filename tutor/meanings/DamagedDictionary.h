// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

// A file of a dictd database that cannot be read as one: what() names the file and the fault,
// as the user is told ("freedict-eng-tur.index: line 12 is no entry").
class DamagedDictionary : public std::runtime_error {
public:
    DamagedDictionary(const std::string& path, const std::string& fault)
        : std::runtime_error(path + ": " + fault) {}
};
