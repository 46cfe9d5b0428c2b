// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/LocaleSetUp.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace {

// The character set the user's locale names, as in LANG=tr_TR.ISO-8859-9; empty when none.
std::string namedCharacterSet() {
    // The first variable that is set and not empty decides, even if it names no character set:
    // LC_ALL=C hides LANG=tr_TR.ISO-8859-9 and the result is empty.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            const std::string locale(value);
            const std::size_t dot = locale.find('.');
            // In de_DE.ISO-8859-15@euro the dot is at 5 and the @ at 17, so 11 characters are
            // taken; without an @ the count is huge and substr stops at the end.
            return dot == std::string::npos ? std::string()
                                            : locale.substr(dot + 1, locale.find('@') - dot - 1);
        }
    }
    return {};
}

} // namespace

void setUpLocale() {
    std::setlocale(LC_ALL, "");
    const std::string named = namedCharacterSet();
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0 &&
        (named.empty() || strcasecmp(named.c_str(), "UTF-8") == 0 ||
         strcasecmp(named.c_str(), "utf8") == 0)) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    // Must follow the LC_ALL call, which would otherwise bring back the locale's decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}
