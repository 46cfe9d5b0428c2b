// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ConflictCopies.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Finds the copies a sync tool left beside a file by matching names in its directory, and quotes
// names for a shell. conflictCopiesOf passes each directory entry to isConflictCopyName, which
// cuts the original's stem and extension off the name and hands the middle to the two mark checks.
// Names and file types decide; contents are not read.
bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// ".sync-conflict-20270105-020000-ABCDEFG": the date, the time and the device's short id.
bool isSyncthingMark(std::string_view mark) {
    constexpr std::string_view START = ".sync-conflict-";
    if (!mark.starts_with(START)) {
        return false;
    }
    mark.remove_prefix(START.size());
    // The length test comes first so that the indexes and substr(16) stay inside the text. In
    // 20270105-020000-ABCDEFG the date fills 0 to 7, the time 9 to 14, and the id starts at 16.
    return mark.size() > 17 && isDigits(mark.substr(0, 8)) && mark[8] == '-' &&
           isDigits(mark.substr(9, 6)) && mark[15] == '-' &&
           std::ranges::all_of(mark.substr(16), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// " (conflicted copy 2027-01-05 020000)", " (Laptop's conflicted copy 2027-01-05)".
bool isConflictedCopyMark(std::string_view mark) {
    // The first closing bracket must also be the last character, so a second bracketed part after
    // the mark rules the name out.
    return mark.starts_with(" (") && mark.ends_with(')') &&
           mark.find("conflicted copy") != std::string_view::npos &&
           mark.find(')') == mark.size() - 1;
}

} // namespace

bool isConflictCopyName(std::string_view name, std::string_view original) {
    const std::size_t dot = original.rfind('.');
    const std::string_view stem =
        dot == std::string_view::npos ? original : original.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : original.substr(dot);
    // A longer name leaves at least one character for the mark and keeps stem and extension from
    // overlapping; the original itself drops out here.
    if (name.size() <= original.size() || !name.starts_with(stem) || !name.ends_with(extension)) {
        return false;
    }
    const std::string_view mark =
        name.substr(stem.size(), name.size() - stem.size() - extension.size());
    return isSyncthingMark(mark) || isConflictedCopyMark(mark);
}

std::vector<std::string> conflictCopiesOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string_view original = slash == std::string::npos
                                          ? std::string_view(path)
                                          : std::string_view(path).substr(slash + 1);
    std::vector<std::string> copies;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) {
        return copies;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (!isConflictCopyName(entry->d_name, original)) {
            continue;
        }
        // For a path without a slash, "." only serves to open the directory: the copies come back
        // as bare names, like the path.
        const std::string copy =
            (slash == std::string::npos ? std::string() : directory) + entry->d_name;
        // A sync tool writes its copies as files: a link here was made by someone else.
        struct stat status {};
        if (::lstat(copy.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            copies.push_back(copy);
        }
    }
    ::closedir(listing);
    // readdir promises no order.
    std::ranges::sort(copies);
    return copies;
}

std::string shellWord(std::string_view text) {
    // Empty text is not plain: it has to come out as '' to remain a word at all.
    const bool plain = !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("._-/+=,:@").find(c) != std::string_view::npos;
    });
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes them, stands escaped and
        // opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
