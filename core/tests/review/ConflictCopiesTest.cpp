// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The names sync tools give the version of a file they did not keep.
#include "review/ConflictCopies.h"

#include <gtest/gtest.h>

namespace {

TEST(ConflictCopies, knowsTheNamesOfSyncthingNextcloudOwncloudAndDropbox) {
    const struct {
        const char* name;
        const char* original;
        bool copy;
    } cases[] = {
        {"VOCARIN.DAT.sync-conflict-20270105-020000-ABCDEFG.reviews", "VOCARIN.DAT.reviews", true},
        {"VOCARIN.DAT (conflicted copy 2027-01-05 020000).reviews", "VOCARIN.DAT.reviews", true},
        {"VOCARIN.DAT (Laptop's conflicted copy 2027-01-05).reviews", "VOCARIN.DAT.reviews", true},
        {"VOCARIN.sync-conflict-20270105-020000-ABCDEFG.DAT", "VOCARIN.DAT", true},
        {"VOCARIN (conflicted copy 2027-01-05 020000).DAT", "VOCARIN.DAT", true},
        {"VOCARIN (Laptop's conflicted copy 2027-01-05).DAT", "VOCARIN.DAT", true},
        // The log's copies are no copies of the dictionary, nor another file's of it.
        {"VOCARIN.DAT.sync-conflict-20270105-020000-ABCDEFG.reviews", "VOCARIN.DAT", false},
        {"OTHER.DAT.sync-conflict-20270105-020000-ABCDEFG.reviews", "VOCARIN.DAT.reviews", false},
        // Near misses: no date, small letters in the id, a copy of one's own, set aside.
        {"VOCARIN.DAT.sync-conflict-2027-ABC.reviews", "VOCARIN.DAT.reviews", false},
        {"VOCARIN.DAT.sync-conflict-20270105-020000-abcdefg.reviews", "VOCARIN.DAT.reviews", false},
        {"VOCARIN.DAT (copy).reviews", "VOCARIN.DAT.reviews", false},
        {"VOCARIN.DAT.reviews.damaged", "VOCARIN.DAT.reviews", false},
        {"VOCARIN.DAT.reviews", "VOCARIN.DAT.reviews", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isConflictCopyName(c.name, c.original), c.copy) << c.name << " of " << c.original;
    }
}

TEST(ConflictCopies, aNameForTheShellIsQuotedOnlyWhereItNeedsIt) {
    EXPECT_EQ(shellWord("VOCARIN.sync-conflict-20270105-020000-ABCDEFG.DAT"),
              "VOCARIN.sync-conflict-20270105-020000-ABCDEFG.DAT");
    EXPECT_EQ(shellWord("VOCARIN (Laptop's conflicted copy 2027-01-05).DAT"),
              "'VOCARIN (Laptop'\\''s conflicted copy 2027-01-05).DAT'");
    EXPECT_EQ(shellWord("$(rm -rf ~)"), "'$(rm -rf ~)'");
}

} // namespace
