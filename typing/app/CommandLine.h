// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the command line asks for: `klavirun [OPTION]... [WORDFILE]`. The options are the rows
// of one table in CommandLine.cpp.
#include <span>
#include <string>

struct CommandLine {
    enum class Action { Play, Help, Version, Wrong };
    Action What = Action::Play;
    std::string WordFile; // empty: none given
    std::string Problem;  // with Wrong: what is wrong, for standard error
};

// args without the program's name. "--" ends the options, so a file named "-x" can be given.
CommandLine ParseCommandLine(std::span<const char* const> args);

// The usage text, ending in a line feed.
std::string Usage();
std::string VersionText();

// Bytes that could move the cursor or change a terminal's state shown as "?".
std::string Printable(const std::string& text);

// Prints help, version or the usage error; the exit code then, or -1 to play.
int AnswerCommandLine(const CommandLine& line);
