// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcesses.h"

#include <sys/wait.h>
#include <unistd.h>

// Forks a child for each writer and folds their exit codes into one result, and builds the prlimit
// words that go before a command.
bool runAtOnceInChildren(const std::vector<std::function<void()>>& writers) {
    std::vector<pid_t> children;
    for (const auto& writer : writers) {
        const pid_t child = ::fork();
        if (child == 0) {
            int status = 0;
            try {
                writer();
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    bool allReturned = true;
    for (const pid_t child : children) {
        int status = 0;
        // The &= does not stop at a failure, so the remaining children are still waited for. A
        // failed fork left -1, which waitpid would take to mean any child.
        allReturned &= child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    }
    return allReturned;
}

std::vector<std::string> withFileSizeLimit(std::size_t bytes) {
    return {"prlimit", "--fsize=" + std::to_string(bytes), "--"};
}
