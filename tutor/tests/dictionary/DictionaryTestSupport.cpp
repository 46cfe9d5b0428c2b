/*
 * Support for dictionary tests: a fresh scratch directory for each test, helpers to read and write
 * files in it, a builder for record bytes, and ways to capture how an action fails. SetUp must
 * succeed before the path helpers are of use, since they build on the directory it makes.
 */
#include "DictionaryTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

std::filesystem::path DictionaryTest::scratchBase() const {
    return std::filesystem::temp_directory_path();
}

std::filesystem::path ManyWritesTest::scratchBase() const {
    const std::filesystem::path memory = "/dev/shm";
    return ::access(memory.c_str(), W_OK | X_OK) == 0 ? memory : DictionaryTest::scratchBase();
}

void DictionaryTest::SetUp() {
    // mkdtemp overwrites the X's in place, so it needs a writable string; the result is then the
    // directory's name.
    std::string pattern = (scratchBase() / "dictionary-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void DictionaryTest::TearDown() {
    std::error_code ignored;
    // A test may have taken away permissions, without which the contents could not be removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

std::string DictionaryTest::path(const std::string& name) const {
    return (dir_ / name).string();
}

std::string DictionaryTest::bytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DictionaryTest::writeBytes(const std::string& content, const std::string& name) const {
    std::ofstream(path(name), std::ios::binary) << content;
}

// Both words are padded with blanks to 16 bytes, so "ev" gets 14. Neither may be longer, as the
// unsigned subtraction would wrap.
std::string recordBytes(const std::string& lesson, const std::string& turkish,
                        const std::string& english) {
    return lesson + turkish + std::string(16 - turkish.size(), ' ') + english +
           std::string(16 - english.size(), ' ');
}

// Gives an empty string when nothing is thrown; exceptions of other types pass through.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DictionaryError& error) {
        return error.what();
    }
    return "";
}

std::string inChild(const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe(channel) < 0) {
        return "died: no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = action();
        } catch (const std::exception& error) {
            result = std::string("died: ") + error.what();
        }
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent.
        const auto written = ::write(channel[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char chunk[256];
    // Reading to the end comes before waitpid, or a child with more output than the pipe holds
    // would block forever.
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
        result.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return "died: signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}
