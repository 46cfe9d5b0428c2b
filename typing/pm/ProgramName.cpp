// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/ProgramName.h"

#include "pm/PmWin.h"

namespace pm {
namespace {

std::string chosenName;

} // namespace

const std::string& ProgramName() {
    return chosenName;
}

} // namespace pm

void PmSetProgramName(const char* name) {
    pm::chosenName = name ? name : "";
}
