// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The records a review deck is built from, read from the dictionary as it is now.
#include "dictionary/DictionaryFile.h"

#include <vector>

// Every whole record of the open dictionary, record 1 first, in few reads.
std::vector<WordRecord> readWholeRecords(DictionaryFile& dictionary);
