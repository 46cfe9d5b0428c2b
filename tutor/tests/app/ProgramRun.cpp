// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramRun.h"

#include "StoredFiles.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The names are fixed within a directory, so two runs alive at once need a directory each.
fs::path outputFile(const ProgramRun& run, const char* stream) {
    return run.directory / (std::string(".program-") + stream);
}

// Runs in the forked child, so failure leaves through _exit, which does not flush stdio buffers
// copied from the parent.
void redirect(const fs::path& path, int flags, int target) {
    const int fd = open(path.c_str(), flags, 0600);
    if (fd < 0 || dup2(fd, target) < 0) {
        _exit(126);
    }
    close(fd);
}

} // namespace

pid_t startProgram(const ProgramRun& run, const std::vector<std::string>& wrapper) {
    // The temporary stream closes at the end of this statement, so the input is on file before the
    // child opens it.
    std::ofstream(outputFile(run, "in"), std::ios::binary) << run.input;
    std::vector<std::string> argv = wrapper;
    argv.push_back(VOCARINP_PROGRAM);
    // A wrapper of {"timeout", "60"} gives timeout 60 VOCARINP_PROGRAM args..., and the process id
    // is then the wrapper's.
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(run.directory.c_str()) != 0) {
            _exit(126);
        }
        redirect(outputFile(run, "in"), O_RDONLY, STDIN_FILENO);
        redirect(outputFile(run, "out"), O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
        redirect(outputFile(run, "err"), O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        for (const std::string& setting : run.environment) {
            // putenv keeps the pointer, not a copy; the strings in run outlive the exec.
            putenv(const_cast<char*>(setting.c_str()));
        }
        std::vector<char*> pointers;
        for (std::string& arg : argv) {
            pointers.push_back(arg.data());
        }
        pointers.push_back(nullptr);
        execvp(pointers[0], pointers.data());
        // Reached only when execvp fails.
        _exit(127);
    }
    return child;
}

ProgramResult finishProgram(pid_t child, const ProgramRun& run) {
    int status = 0;
    ProgramResult result;
    // A failed fork gives -1, which waitpid would take as any child. Death by a signal leaves
    // exitCode at -1.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = fileBytes(outputFile(run, "out"));
    result.err = fileBytes(outputFile(run, "err"));
    for (const char* stream : {"in", "out", "err"}) {
        fs::remove(outputFile(run, stream));
    }
    return result;
}

ProgramResult runProgram(const ProgramRun& run, const std::vector<std::string>& wrapper) {
    return finishProgram(startProgram(run, wrapper), run);
}
