// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the real VOCARINP without a terminal: standard input from a file (or nothing), standard
// output and error caught.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};

struct ProgramRun {
    std::vector<std::string> args;        // after the program's name
    std::filesystem::path directory;      // where it runs
    std::vector<std::string> environment; // "NAME=value" added to this process's environment
    std::string input;                    // its standard input
};

// Starts the program, behind wrapper (strace, timeout, ...) when one is given, and returns its
// process id; finish() waits for it.
pid_t startProgram(const ProgramRun& run, const std::vector<std::string>& wrapper = {});
ProgramResult finishProgram(pid_t child, const ProgramRun& run);

ProgramResult runProgram(const ProgramRun& run, const std::vector<std::string>& wrapper = {});
