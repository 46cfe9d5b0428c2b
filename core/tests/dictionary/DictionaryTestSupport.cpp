// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictionaryTestSupport.h"

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Gives each test a directory of its own and turns failures into strings that can be compared.
// SetUp asks the virtual scratchBase where to make the directory, so a derived fixture moves it by
// overriding that one method, and the file helpers resolve names inside it. Failures come back as
// text, from this process or through a pipe from a forked child.
std::filesystem::path DictionaryTest::scratchBase() const {
    return std::filesystem::temp_directory_path();
}

std::filesystem::path ManyWritesTest::scratchBase() const {
    const std::filesystem::path memory = "/dev/shm";
    return ::access(memory.c_str(), W_OK | X_OK) == 0 ? memory : DictionaryTest::scratchBase();
}

void DictionaryTest::SetUp() {
    // emplace makes the directory and returns the new object, whose path is copied for the tests
    // to use.
    dir_ = scratch_.emplace(scratchBase()).path();
}

void DictionaryTest::TearDown() {
    scratch_.reset();
}

std::string DictionaryTest::path(const std::string& name) const {
    return (dir_ / name).string();
}

std::string DictionaryTest::bytes(const std::string& name) const {
    return fileBytes(path(name));
}

void DictionaryTest::writeBytes(const std::string& content, const std::string& name) const {
    writeFile(path(name), content);
}

std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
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
        const auto written = ::write(channel[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char chunk[256];
    // read returns 0 only when no write end is open, so the parent must have closed its own first.
    // Reading before waitpid keeps a child with a long result from blocking on a full pipe.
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
