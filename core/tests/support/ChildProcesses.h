// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Other programs beside the one under test: writers in processes of their own, and a limit on
// the size of the files a program writes.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Runs each writer in a child process of its own, all at once, and waits for every one. True
// when each returned; false when one threw or its process died.
bool runAtOnceInChildren(const std::vector<std::function<void()>>& writers);

// A wrapper for startProgram or runProgram: the program runs with a file size limit of bytes,
// so that a write past it fails (or raises SIGXFSZ).
std::vector<std::string> withFileSizeLimit(std::size_t bytes);
