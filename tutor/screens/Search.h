// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

// Asks for a piece of a word and lists every record whose Turkish, English or lesson field
// holds it, once per field that does. Reads the whole open dictionary; writes nothing.
void searchWords(Tutor& tutor);
