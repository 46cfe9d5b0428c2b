#include "console/LenientUtf8.h"

#include <gtest/gtest.h>

namespace {

TEST(LenientUtf8, takesUtf8AndStrayBytesAsCodePage437) {
    EXPECT_EQ(cp437::decodeUtf8OrCp437("aÖ€"), U"aÖ€");
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\x99x"), U"Öx");
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xc3"), U"├") << "a cut sequence is a byte";
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xc0\x80"), U"└Ç") << "an overlong form is two bytes";
}

} // namespace
