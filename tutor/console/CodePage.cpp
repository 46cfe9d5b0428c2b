#include "CodePage.h"

#include "Cp437.h"

// Code page 857's own table is still to come: until then it reads as 437.
namespace codepage {

char32_t toUnicode(CodePage, unsigned char byte) {
    return cp437::toUnicode(byte);
}

std::optional<unsigned char> fromUnicode(CodePage, char32_t c) {
    return cp437::fromUnicode(c);
}

std::string toUtf8(CodePage, std::string_view bytes) {
    return cp437::toUtf8(bytes);
}

} // namespace codepage
