// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/LenientUtf8.h"

#include <gtest/gtest.h>

namespace {

TEST(LenientUtf8, takesUtf8AndStrayBytesAsCodePage437) {
    EXPECT_EQ(cp437::decodeUtf8OrCp437("aÖ€"), U"aÖ€");
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\x99x"), U"Öx");
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xc3"), U"├") << "a cut sequence is a byte";
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xc0\x80"), U"└Ç") << "an overlong form is two bytes";
    EXPECT_EQ(cp437::decodeUtf8OrCp437("😀!"), U"😀!");
    // After a broken sequence decoding starts again at the byte after its first.
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xe2\x82x"), U"Γéx") << "a sequence cut short";
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xed\xa0\x80"), U"φáÇ") << "a surrogate is three bytes";
    EXPECT_EQ(cp437::decodeUtf8OrCp437("\xc3\xa9\xff"), U"é\u00a0") << "0xFF never starts one";
}

} // namespace
