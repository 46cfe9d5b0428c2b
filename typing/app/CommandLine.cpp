#include "CommandLine.h"

#include "Texts.h"

#include <cstdio>
#include <string_view>

CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    bool optionsEnded = false;
    for (const char* arg : args) {
        const std::string_view text(arg);
        if (!optionsEnded && text == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && text == "--help") {
            return CommandLine{CommandLine::Action::Help, {}, {}};
        } else if (!optionsEnded && text == "--version") {
            return CommandLine{CommandLine::Action::Version, {}, {}};
        } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
            return CommandLine{
                CommandLine::Action::Wrong, {}, "unknown option " + std::string(text)};
        } else if (!line.WordFile.empty() || text.empty()) {
            const char* problem = text.empty() ? "an empty file name" : "more than one word file";
            return CommandLine{CommandLine::Action::Wrong, {}, problem};
        } else {
            line.WordFile = text;
        }
    }
    return line;
}

std::string Usage() {
    return std::string("Usage: klavirun [WORDFILE]\n"
                       "Type the falling words before they reach the bottom. The words come from\n"
                       "WORDFILE, any plain text; without it, from the word list chosen last,\n"
                       "or from ") +
           WordFileName +
           " in the current directory.\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

std::string VersionText() {
    return std::string("klavirun ") + KLAVIRUN_VERSION + "\n";
}

std::string Printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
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
        std::fprintf(stderr, "klavirun: %s\n%s", Printable(line.Problem).c_str(), Usage().c_str());
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    return -1;
}
