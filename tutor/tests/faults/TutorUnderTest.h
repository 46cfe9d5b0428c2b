// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real VOCARINP in a pseudo-terminal, in a scratch directory of its own, for tests that
// break its surroundings while it runs.
#include "PseudoTerminal.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace faults {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline constexpr const char* TUTOR = VOCARINP_PROGRAM;
inline constexpr const char* COMMAND_LINE = "Add words Edit words Random Search Help   Quit";
inline constexpr const char* HIT_ANY_KEY = "Hit any key to return to system";

// Shared with the other tutor tests.
using ::fileBytes;
using ::record;
using ::ScratchDirectory;
using ::writeFile;

// The dictionary most fault tests start from: two pairs of lesson 1.
inline const std::string TWO_PAIRS = record("1", "EV", "HOUSE") + record("1", "KEDI", "CAT");

// True when argv runs and exits with 0, its output thrown away: probes for strace, unshare.
bool runsCleanly(const std::vector<std::string>& argv);

// Starts the tutor in directory, behind wrapper (strace, prlimit, ...) when one is given.
// LeakSanitizer is switched off for it: it cannot run under a tracer or without descriptors.
void startTutor(PseudoTerminal& terminal, const fs::path& directory,
                const std::vector<std::string>& wrapper = {});

// Reads the program's output until done holds; false when it did not within the timeout or the
// program ended first.
bool waitFor(PseudoTerminal& terminal, const std::function<bool()>& done,
             std::chrono::milliseconds timeout = 10s);
bool waitForText(PseudoTerminal& terminal, const std::string& text);

// The screen of the adding screen waiting for the next Turkish word.
bool showsTurkishPrompt(const PseudoTerminal& terminal);

// From the title screen, opens the adding screen for lesson and waits for its Turkish prompt.
void openAddingScreen(PseudoTerminal& terminal, std::string_view lesson);

// Types a pair into the adding screen that waits for its Turkish word and waits until it has
// been saved; false when the program ended or stalled.
bool addPair(PseudoTerminal& terminal, const std::string& turkish, const std::string& english);

// Quits at the title screen and expects the tutor to end normally.
void quitAtTitle(PseudoTerminal& terminal);

// A tutor started on the file a fault left adds one pair: the file is then what was left, cut
// back to whole records, and that pair.
void expectNextAddCompletesTheFile(const ScratchDirectory& directory);

// Checks that the program left the terminal as it found it: the same modes, the alternate
// screen left, the cursor shown and the keypad's application mode off, each sent after the
// last time the program switched it the other way.
void expectTerminalGivenBack(const PseudoTerminal& terminal, const termios& before);

// The capability's string in the terminfo entry of TERM=xterm, "" when it has none.
std::string xtermString(const char* capability);

// The process whose parent is parent, when there is one.
std::optional<pid_t> childOf(pid_t parent);

} // namespace faults
