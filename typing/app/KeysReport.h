// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the kept keys say, made into the Keys tab of the Results dialog.
#include "KeyStats.h"
#include "ResultsDialog.h"
#include "WordText.h"

#include <string>

// "Your weakest: ğ (31 % missed), ş (22 %), th (412 ms)"; empty when nothing is known.
std::string AdviceLine(const KeyStats& stats);

// layout: an index into KeyboardLayouts(); folding: how the word list's letters pair in case.
KeysView MakeKeysView(const KeyStats& stats, int layout, Folding folding);
