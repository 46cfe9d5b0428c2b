/*
 * Upper-cases through the screens' upperCase; the page is not consulted here.
 */
#include "StoredWord.h"

#include "screens/Text.h"

std::string storedCase(std::string_view bytes, CodePage /*page*/) {
    return upperCase(bytes);
}
