// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The last error of the window system, handed out as a self-contained block.
#include "pm/PmInternal.h"

#include <cstdlib>
#include <cstring>

namespace {

struct LastError {
    ULONG Id = 0;
    std::string Text;
};
LastError lastError;

} // namespace

void pm::SetError(ULONG id, const std::string& text) {
    lastError = {id, text};
}

PERRINFO WinGetErrorInfo(HAB) {
    if (lastError.Id == 0)
        return nullptr;
    // Fixed part, one 16-bit offset, then the message itself.
    const std::size_t arrayAt = sizeof(ERRINFO);
    const std::size_t textAt = arrayAt + sizeof(SHORT);
    const std::size_t size = textAt + lastError.Text.size() + 1;
    auto* block = static_cast<unsigned char*>(std::calloc(1, size));
    if (!block)
        return nullptr;
    ERRINFO fixed;
    fixed.cbFixedErrInfo = sizeof(ERRINFO);
    fixed.idError = lastError.Id;
    fixed.cDetailLevel = 1;
    fixed.offaoffszMsg = static_cast<ULONG>(arrayAt);
    fixed.offBinaryData = 0;
    std::memcpy(block, &fixed, sizeof fixed);
    const auto offset = static_cast<SHORT>(textAt);
    std::memcpy(block + arrayAt, &offset, sizeof offset);
    std::memcpy(block + textAt, lastError.Text.c_str(), lastError.Text.size() + 1);
    lastError = {};
    return reinterpret_cast<PERRINFO>(block);
}

BOOL WinFreeErrorInfo(PERRINFO info) {
    std::free(info);
    return TRUE;
}
