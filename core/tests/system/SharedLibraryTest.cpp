// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/SharedLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reports are kept for the whole process, so each test names libraries of its own.
class SharedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedLibrary::setReport(
            [this](const std::string& message) { reports.push_back(message); });
    }
    // The report function is set for the whole class and holds a pointer to this fixture, so it
    // must be dropped before the fixture is destroyed, or a later report would write through a
    // dangling pointer.
    void TearDown() override { SharedLibrary::setReport(nullptr); }

    std::vector<std::string> reports;
};

TEST_F(SharedLibraryTest, aPresentLibraryGivesItsFunctionsAndSaysNothing) {
    const SharedLibrary maths("libm.so.6", "arithmetic");
    ASSERT_TRUE(maths.loaded());
    // The signature comes from the caller; a C symbol carries no type to check it against.
    auto* squareRoot = maths.function<double(double)>("sqrt");
    ASSERT_NE(squareRoot, nullptr);
    EXPECT_DOUBLE_EQ(squareRoot(6.25), 2.5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SharedLibraryTest, aMissingLibraryIsReportedOnceHoweverOftenItIsAskedFor) {
    // Each pass makes and destroys its own object, so what has been reported must be remembered
    // outside it. The failed lookup gives null and adds no message of its own.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const SharedLibrary missing("libnot-installed-anywhere.so.7", "sound");
        EXPECT_FALSE(missing.loaded());
        EXPECT_EQ(missing.function<void()>("anything"), nullptr);
    }
    ASSERT_THAT(reports, ElementsAre(HasSubstr("no sound (")));
    EXPECT_THAT(reports[0], HasSubstr("libnot-installed-anywhere.so.7"));
}

TEST_F(SharedLibraryTest, aFunctionTheLibraryLacksIsNullAndReportedOnce) {
    const SharedLibrary loader("libdl.so.2", "loading");
    ASSERT_TRUE(loader.loaded());
    EXPECT_EQ(loader.function<void()>("no_such_function_here"), nullptr);
    // A different name, yet no second message: the one report names the function that failed
    // first.
    EXPECT_EQ(loader.function<void()>("no_such_function_either"), nullptr);
    ASSERT_THAT(reports, ElementsAre(HasSubstr("no loading (")));
    EXPECT_THAT(reports[0], HasSubstr("no_such_function_here"));
}

} // namespace
