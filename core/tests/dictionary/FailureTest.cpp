// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictionaryTestSupport.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Failure = DictionaryTest;

// Appends records until one fails; returns "<records written> <message>".
std::string appendUntilFailure(DictionaryFile& dictionary, int most) {
    dictionary.setLesson(1);
    dictionary.setTurkish("DOLU");
    dictionary.setEnglish("FULL");
    const auto first = dictionary.findAppendRecord();
    for (int i = 0; i < most; ++i) {
        // An empty message means the record was written, so at the first failure i is the number
        // of records written before it.
        const auto message = failureOf([&] { dictionary.writeAt(first + i); });
        if (!message.empty()) {
            return std::to_string(i) + " " + message;
        }
    }
    return std::to_string(most) + " no failure";
}

// A mount namespace of the child's own, so that its mounts vanish with it.
std::string privateMounts() {
    // Needs a privilege the child may not have; the test then skips instead of failing.
    if (::unshare(CLONE_NEWNS) < 0) {
        return std::string(UNAVAILABLE) + "unshare: " + std::strerror(errno);
    }
    // The new namespace starts with copies of the parent's mounts, which may still be shared with
    // it. Without this step a mount made in the child could spread back to the whole system.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) < 0) {
        return std::string(UNAVAILABLE) + "private mounts: " + std::strerror(errno);
    }
    return "";
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. The rfind from position 0 matches the prefix only at the start of the
// result.
#define SKIP_WHEN_UNAVAILABLE(result)                                                              \
    if ((result).rfind(UNAVAILABLE, 0) == 0) {                                                     \
        GTEST_SKIP() << (result);                                                                  \
    }

struct PathCase {
    const char* what;
    // Puts the obstacle into dir and returns the path that the dictionary is to open.
    std::function<std::filesystem::path(const std::filesystem::path& dir)> make;
    std::string message;
    std::string why; // said after the place, so that one message tells these apart
};

// The failure's place and reason, as the report shows them.
std::string placeAndWhyOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.placeAndWhy();
    }
    // No FileError gives "", which no expected text equals, so an open that wrongly succeeds fails
    // the comparison.
    return "";
}

// None of these may hang: a FIFO would block a plain open, /dev/zero would never end a walk.
// Each says why after the place it names.
TEST_F(Failure, openingAnythingButAReachableRegularFileEndsWithItsMessageAndReason) {
    namespace fs = std::filesystem;
    const std::vector<PathCase> cases = {
        {"a directory",
         [](const fs::path& dir) {
             fs::create_directory(dir / "VOCARIN.DAT");
             return dir / "VOCARIN.DAT";
         },
         "Path/File access error", "a directory, not a file"},
        {"a FIFO",
         [](const fs::path& dir) {
             ::mkfifo((dir / "VOCARIN.DAT").c_str(), 0666);
             return dir / "VOCARIN.DAT";
         },
         "Path/File access error", "a FIFO, not a file"},
        {"a symlink to /dev/zero",
         [](const fs::path& dir) {
             fs::create_symlink("/dev/zero", dir / "VOCARIN.DAT");
             return dir / "VOCARIN.DAT";
         },
         "Path/File access error", "a device, not a file"},
        {"a link loop",
         [](const fs::path& dir) {
             // The target is relative to the link's own directory, so the link points at itself.
             fs::create_symlink("VOCARIN.DAT", dir / "VOCARIN.DAT");
             return dir / "VOCARIN.DAT";
         },
         "Path/File access error", "a loop of symbolic links, or a link where none is followed"},
        {"a name too long", [](const fs::path& dir) { return dir / std::string(300, 'N'); },
         "Path/File access error", "file name too long"},
        {"a missing directory", [](const fs::path& dir) { return dir / "missing" / "VOCARIN.DAT"; },
         "Path not found", "no such file or directory"},
        {"a file where a directory should be",
         [](const fs::path& dir) {
             std::ofstream(dir / "plain") << "x";
             return dir / "plain" / "VOCARIN.DAT";
         },
         "Path not found", "not a directory"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A directory for each case, since most of them put their obstacle under the same file
        // name.
        const auto dir = dir_ / std::to_string(++index);
        fs::create_directory(dir);
        DictionaryFile dictionary(c.make(dir).string());
        EXPECT_EQ(failureOf([&] { dictionary.open(); }), c.message) << c.what;
        EXPECT_FALSE(dictionary.isOpen()) << c.what;
        // Opens the same object a second time: a failed open must leave it closed and ready to
        // fail again in the same way.
        EXPECT_EQ(placeAndWhyOf([&] { dictionary.open(); }),
                  "opening " + dictionary.fileName() + ": " + c.why)
            << c.what;
    }
}

TEST_F(Failure, recordNumbersBelowOneAreRefusedWithThePlaceNamed) {
    DictionaryFile dictionary(path());
    dictionary.open();
    // INT_MIN is there because subtracting one from it would overflow: the number has to be
    // refused before a file offset is worked out from it.
    for (const std::int32_t n : {0, -1, INT_MIN}) {
        EXPECT_EQ(failureOf([&] { dictionary.readAt(n); }), "Bad record number") << n;
        EXPECT_EQ(failureOf([&] { dictionary.writeAt(n); }), "Bad record number") << n;
    }
    // The loop above has already shown that writeAt(0) throws, so the check in the handler is sure
    // to run.
    try {
        dictionary.writeAt(0);
    } catch (const FileError& error) {
        EXPECT_EQ(error.place(), "writing record 0");
    }
    // Opening created the file, and the refused writes must not have put a byte into it.
    EXPECT_EQ(std::filesystem::file_size(path()), 0U);
}

TEST_F(Failure, usingAClosedDictionaryIsAnAccessError) {
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.close();
    EXPECT_EQ(failureOf([&] { dictionary.readNext(); }), "Path/File access error");
    EXPECT_EQ(failureOf([&] { dictionary.writeAt(1); }), "Path/File access error");
}

TEST_F(Failure, noFreeDescriptorGivesTooManyFiles) {
    // Limits hold for a whole process, so they are lowered in a child and the other tests keep
    // theirs.
    const auto result = inChild([&] {
        rlimit usual{};
        ::getrlimit(RLIMIT_NOFILE, &usual);
        // dup takes the lowest free number, and the limit is one above the highest number allowed.
        // With 0, 1 and 2 open it gives 3, and a limit of 3 leaves nothing free. Only the soft
        // limit is lowered, so it can be raised again.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        const rlimit none{static_cast<rlim_t>(lowestFree), usual.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &none);
        DictionaryFile dictionary(path());
        std::exception_ptr failure;
        try {
            dictionary.open();
        } catch (...) {
            failure = std::current_exception();
        }
        ::setrlimit(RLIMIT_NOFILE, &usual); // the sanitizers need descriptors to check a catch
        // The failure was kept until the limit was restored; it is thrown again here so that
        // failureOf can turn it into its message.
        return failureOf([&] {
            if (failure) {
                std::rethrow_exception(failure);
            }
        });
    });
    EXPECT_EQ(result, "Too many files");
}

// A file size limit would kill the program with SIGXFSZ unless it is ignored, as the program
// does at start-up. The second record only half fits: the short write is retried and then fails.
TEST_F(Failure, aFileSizeLimitGivesDiskFullInsteadOfKillingTheProgram) {
    const auto result = inChild([&] {
        ignoreFileSizeSignal();
        // Room for one whole record and 16 bytes of the next: the write at i = 0 succeeds and the
        // one at i = 1 fails, hence "1 Disk full".
        const rlimit limit{RECORD_LENGTH + 16, RECORD_LENGTH + 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DictionaryFile dictionary(path());
        dictionary.open();
        return appendUntilFailure(dictionary, 10);
    });
    EXPECT_EQ(result, "1 Disk full");
}

TEST_F(Failure, aFullFilesystemGivesDiskFull) {
    const auto result = inChild([&] {
        if (auto why = privateMounts(); !why.empty()) {
            return why;
        }
        // Mounted over the scratch directory before the dictionary is opened, so that the file is
        // created inside the small file system.
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4k") < 0) {
            return std::string(UNAVAILABLE) + "tmpfs: " + std::strerror(errno);
        }
        DictionaryFile dictionary(path());
        dictionary.open();
        return appendUntilFailure(dictionary, 1000);
    });
    SKIP_WHEN_UNAVAILABLE(result);
    // The division drops the remainder, as a record that fits only in part counts as failed. The
    // 1000 tries allowed must stay above this number, or the result would be "no failure".
    EXPECT_EQ(result, std::to_string(4096 / RECORD_LENGTH) + " Disk full");
}

// Root ignores file modes, so the child gives up root before it opens the file.
TEST_F(Failure, aReadOnlyFileIsReadAndFailsAtTheFirstWrite) {
    writeBytes(recordBytes("3 ", "EV", "HOUSE"));
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // The child may go on as another user, who must still be able to enter the directory.
    std::filesystem::permissions(dir_, std::filesystem::perms::all);
    const auto result = inChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            // The group goes first: once the user is no longer root, setgid would be refused.
            if (::setgid(nobody) < 0 || ::setuid(nobody) < 0) {
                return std::string(UNAVAILABLE) + "setuid: " + std::strerror(errno);
            }
            // Opening up dir_ does not open the directories above it, so the new user may still
            // not get there.
            if (::access(dir_.c_str(), X_OK) < 0) {
                return std::string(UNAVAILABLE) + "the scratch directory is out of reach";
            }
        }
        DictionaryFile dictionary(path());
        dictionary.open();
        dictionary.readNext();
        const std::string word(dictionary.english().substr(0, 5));
        // The file holds one record, so the append goes to record 2, the number named in the
        // expected message.
        const auto append = dictionary.findAppendRecord();
        return word + " " + std::to_string(append) + " " +
               failureOf([&] { dictionary.writeAt(append); }) + " (" +
               placeAndWhyOf([&] { dictionary.writeAt(append); }) + ")";
    });
    SKIP_WHEN_UNAVAILABLE(result);
    EXPECT_EQ(result, "HOUSE 2 Path/File access error (writing record 2: permission denied)");
    // Read by the parent after the child has ended: neither of the two refused writes changed the
    // file.
    EXPECT_EQ(bytes(), recordBytes("3 ", "EV", "HOUSE"));
}

// A write-protected disk: reading works, writing and creating give "Permission denied".
TEST_F(Failure, aReadOnlyFilesystemIsReadAndRefusesWritesWithPermissionDenied) {
    writeBytes(recordBytes("3 ", "EV", "HOUSE"));
    const auto result = inChild([&] {
        if (auto why = privateMounts(); !why.empty()) {
            return why;
        }
        // Two steps, because a bind mount ignores the read-only flag when it is first made. The
        // remount then changes this one mount and leaves the file system below it writable.
        if (::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) < 0 ||
            ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) <
                0) {
            return std::string(UNAVAILABLE) + "read-only bind mount: " + std::strerror(errno);
        }
        DictionaryFile dictionary(path());
        dictionary.open();
        dictionary.readNext();
        const std::string word(dictionary.english().substr(0, 5));
        // Opening creates a file that is not there, which a read-only file system refuses already
        // at open.
        DictionaryFile missing(path("MISSING.DAT"));
        return word + " " + failureOf([&] { dictionary.writeAt(1); }) + ", " +
               failureOf([&] { missing.open(); });
    });
    SKIP_WHEN_UNAVAILABLE(result);
    // Unlike a file whose mode forbids writing, which gives "Path/File access error", a read-only
    // file system has a message of its own.
    EXPECT_EQ(result, "HOUSE Permission denied, Permission denied");
}

} // namespace
