// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// Heap use of everything in a benchmark program that links HeapCount.cpp, counted by its own
// operator new and delete so that a walk's or an import's memory can be compared.
namespace heap {

extern std::size_t liveBytes;
extern std::size_t peakBytes;

} // namespace heap
