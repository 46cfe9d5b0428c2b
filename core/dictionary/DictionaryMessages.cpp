// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/DictionaryMessages.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string.h>
#include <sys/stat.h>

// Turns errno values and file modes into the texts a FileError carries: messageForError picks one
// broad message, while reasonForError or notAFile gives the detail.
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
    // EACCES and EPERM are left to the default, so they yield ACCESS_ERROR instead.
    case EROFS:
        return PERMISSION_DENIED;
    default:
        return ACCESS_ERROR;
    }
}

std::string reasonForError(int error) {
    switch (error) {
    case ENOSPC:
        return "no space left on the disk";
    case EFBIG:
        return "the file is as large as it may be";
    // PosixFile::open passes O_NOFOLLOW for a name that was no link, so ELOOP can mean either
    // case.
    case ELOOP:
        return "a loop of symbolic links, or a link where none is followed";
    case EISDIR:
        return "a directory, not a file";
    default:
        break;
    }
    // The C library's words, as ls and cp give them, in the middle of a sentence.
    const char* described = ::strerrordesc_np(error);
    // Null means the number is unknown to the library; building a string from it would be
    // undefined.
    std::string reason = described != nullptr ? described : "error " + std::to_string(error);
    if (!reason.empty()) {
        // Without the unsigned char cast, a negative char would be undefined for tolower.
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

std::string_view notAFile(unsigned int mode) {
    // The mask drops permission bits, so a FIFO of mode 010644 compares as 010000.
    switch (mode & S_IFMT) {
    case S_IFIFO:
        return "a FIFO, not a file";
    case S_IFDIR:
        return "a directory, not a file";
    case S_IFSOCK:
        return "a socket, not a file";
    case S_IFCHR:
    case S_IFBLK:
        return "a device, not a file";
    default:
        return "not a regular file";
    }
}
