// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "app/Texts.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Every option of the command line, once: parsing, --help and the error text all read this
// table. An action that sets anything but Play ends the parsing with that answer.
struct Option {
    // Compared whole and with its dashes, so neither an abbreviation nor "--help=x" is found.
    std::string_view Name;
    std::string_view Value; // what the next argument stands for; empty when it takes none
    std::string_view Help;
    // Called with an empty value when the option takes none.
    void (*Apply)(CommandLine& line, std::string_view value);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of the
// table. Rows appear in the usage text in this order.
constexpr Option Options[] = {
    {"--help", "", "show this help and exit",
     [](CommandLine& line, std::string_view) {
         // The whole line is replaced, so a word file given before the option is dropped from the
         // answer.
         line = {CommandLine::Action::Help, {}, {}};
     }},
    {"--version", "", "show the version and exit",
     [](CommandLine& line, std::string_view) {
         line = {CommandLine::Action::Version, {}, {}};
     }},
};

// The result points into the static table and stays valid for the whole run; null means that no
// option has that name.
const Option* FindOption(std::string_view name) {
    const auto found = std::find_if(std::begin(Options), std::end(Options),
                                    [name](const Option& option) { return option.Name == name; });
    return found == std::end(Options) ? nullptr : found;
}

CommandLine Wrong(std::string problem) {
    return {CommandLine::Action::Wrong, {}, std::move(problem)};
}

// "--name VALUE", as the usage shows an option.
std::string Synopsis(const Option& option) {
    std::string shown(option.Name);
    if (!option.Value.empty())
        shown.append(" ").append(option.Value);
    return shown;
}

} // namespace

// Arguments are taken from left to right and the first one that settles the answer wins: "--help
// --bad" shows the help, while "--bad --help" is an error.
CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view text(args[i]);
        if (!optionsEnded && text == "--") {
            // Only the first "--" is swallowed. A second one is taken as a file name, like
            // anything else after the first.
            optionsEnded = true;
        } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
            const Option* option = FindOption(text);
            if (!option)
                return Wrong("unknown option " + std::string(text));
            std::string_view value;
            if (!option->Value.empty()) {
                // The index moves on to the value here, so the loop won't read it again as an
                // argument of its own. A value may itself begin with a dash.
                if (++i == args.size())
                    return Wrong(std::string(text) + " needs " + std::string(option->Value));
                value = args[i];
            }
            option->Apply(line, value);
            if (line.What != CommandLine::Action::Play)
                return line;
        } else if (!line.WordFile.empty() || text.empty()) {
            return Wrong(text.empty() ? "an empty file name" : "more than one word file");
        } else {
            line.WordFile = text;
        }
    }
    return line;
}

std::string Usage() {
    std::string usage = std::string("Usage: ") + ProgramName +
                        " [WORDFILE]\n"
                        "Type the falling words before they reach the bottom. The words come from\n"
                        "WORDFILE, any plain text; without it, from " +
                        WordFileName +
                        " in the current directory,\n"
                        "or else from the word list chosen last.\n";
    // The widest option is measured first so that the help texts line up two spaces after it:
    // "--version" has 9 characters, so "--help" is followed by 9 - 6 + 2 = 5 spaces.
    std::size_t width = 0;
    for (const Option& option : Options)
        width = std::max(width, Synopsis(option).size());
    for (const Option& option : Options) {
        const std::string synopsis = Synopsis(option);
        usage.append("  ").append(synopsis).append(width - synopsis.size() + 2, ' ');
        usage.append(option.Help).append("\n");
    }
    return usage;
}

std::string VersionText() {
    return std::string(ProgramName) + " " + KLAVIRUN_VERSION + "\n";
}

std::string Printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // Escape (0x1B), line feed and tab all become "?". Bytes from 0x80 up are left alone,
        // which keeps UTF-8 letters whole. The length doesn't change.
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return shown;
}

int AnswerCommandLine(const CommandLine& line) {
    switch (line.What) {
    case CommandLine::Action::Help:
        std::fputs(Usage().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Wrong:
        // The problem may quote an argument as it was typed, so it goes through Printable and is
        // passed as data, never as the format.
        std::fprintf(stderr, "%s: %s\n%s", ProgramName, Printable(line.Problem).c_str(),
                     Usage().c_str());
        return 2;
    // Nothing is printed, and the -1 below can't be confused with the exit codes 0 and 2.
    case CommandLine::Action::Play:
        break;
    }
    return -1;
}
