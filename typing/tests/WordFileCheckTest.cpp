// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reason given under "Cannot find KLAVIRUN.DAT" for a file that exists but cannot be read.
#include "app/WordFileCheck.h"

#include "tests/FixtureFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(WordFileCheck, eachUnreadableKindOfFileGetsItsReasonOnASecondLine) {
    TempDir dir;
    const std::string words = dir.Write("KLAVIRUN.DAT", "keyboard letters\n");
    const std::string locked = dir.Write("locked.txt", "keyboard letters\n");
    // Mode 0 leaves the file in place but takes away every read permission, so opening it fails
    // while finding it still works.
    chmod(locked.c_str(), 0);
    const std::string folder = dir.PathOf("folder");
    std::filesystem::create_directory(folder);
    const std::string fifo = dir.PathOf("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The temporary directory already holds a regular file called KLAVIRUN.DAT, so a directory of
    // that name needs a parent of its own.
    std::filesystem::create_directory(dir.PathOf("KLAVIRUN.DAT.d"));
    const std::string folderNamedAsTheWordFile = dir.PathOf("KLAVIRUN.DAT.d/KLAVIRUN.DAT");
    std::filesystem::create_directory(folderNamedAsTheWordFile);

    struct Case {
        const char* Name;
        std::string Path;
        std::string Expected;
        bool NeedsNonRoot = false; // root reads any file
    };
    // A path whose last part is KLAVIRUN.DAT is reported by that bare name, even deep in a
    // directory; other paths appear in full. The bare "KLAVIRUN.DAT" is relative, so its case
    // holds only while the working directory has no such file. In "through a file", the regular
    // file stands where a directory is needed.
    const Case cases[] = {
        {"readable", words, ""},
        {"missing, the stated name", "KLAVIRUN.DAT", "Cannot find KLAVIRUN.DAT"},
        {"missing, another name", dir.PathOf("gone.txt"), "Cannot find " + dir.PathOf("gone.txt")},
        {"directory", folder, "Cannot find " + folder + "\nIt is a directory, not a file."},
        {"directory named KLAVIRUN.DAT", folderNamedAsTheWordFile,
         "Cannot find KLAVIRUN.DAT\nIt is a directory, not a file."},
        {"fifo", fifo, "Cannot find " + fifo + "\nIt is a pipe (FIFO), not a file."},
        {"device", "/dev/null", "Cannot find /dev/null\nIt is a device or socket, not a file."},
        {"through a file", words + "/x", "Cannot find " + words + "/x\nNot a directory."},
        {"no permission", locked, "Cannot find " + locked + "\nPermission denied.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Skips just this case under root, so the others are still checked.
        if (c.NeedsNonRoot && geteuid() == 0)
            continue;
        // An empty Expected marks the readable file, which must give no reason; otherwise the
        // whole message is compared, first line included.
        if (c.Expected.empty())
            EXPECT_EQ(WordFileProblem(c.Path), "");
        else
            EXPECT_EQ(NoWordFileText(c.Path), c.Expected);
    }
}

} // namespace
