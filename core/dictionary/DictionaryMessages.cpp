// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/DictionaryMessages.h"

#include <cerrno>

std::string_view messageForError(int error) {
    switch (error) {
    case ENOSPC:
    case EFBIG: // a size limit (RLIMIT_FSIZE) with SIGXFSZ ignored
    case EDQUOT:
        return DISK_FULL;
    case ENOENT:
    case ENOTDIR:
        return PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return TOO_MANY_FILES;
    case EROFS:
        return PERMISSION_DENIED;
    default:
        return ACCESS_ERROR;
    }
}
