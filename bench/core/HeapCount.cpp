// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeapCount.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace heap {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

} // namespace heap

// Kept out of line: inlined into the standard allocators, GCC would pair their operator new
// with the free() below and reject the build (-Wmismatched-new-delete).
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    heap::liveBytes += malloc_usable_size(block);
    heap::peakBytes = std::max(heap::peakBytes, heap::liveBytes);
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    if (block != nullptr) {
        heap::liveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
