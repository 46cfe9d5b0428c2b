// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the kept keys say, made into the Keys tab of the Results dialog.
#include "KeyStats.h"
#include "ResultsDialog.h"

// layout: an index into KeyboardLayouts().
KeysView MakeKeysView(const KeyStats& stats, int layout);
