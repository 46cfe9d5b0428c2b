#pragma once

// What the user asked for on the command line, checked before the terminal is touched.
#include "text/CodePage.h"
#include "transfer/DelimitedReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

inline constexpr const char* CODE_PAGE_VARIABLE = "VOCARINP_CODE_PAGE";

enum class Command { Tutor, Help, Version, Export, Import };

struct CommandLine {
    Command command = Command::Tutor;
    std::string dictionary = "VOCARIN.DAT";
    CodePage codePage = CodePage::Cp437;
    std::string table; // OUT of --export, IN of --import; "-" is standard output or input
    TableFormat tableFormat = TableFormat::Tsv; // CSV when table ends in .csv
    std::optional<std::string> lessons;         // --lessons as typed
    std::optional<int> lesson;                  // --lesson
    bool skipBad = false;
};

struct UsageError {
    std::string message; // for standard error, the usage follows it
};

// args without the program's name; codePageVariable is the environment's value or null, and
// --code-page wins over it.
std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string_view>& args,
                                                       const char* codePageVariable);

// The usage that --help prints, and a usage error after its message.
std::string_view usageText();

// text with every control byte written as \xNN, so that no argument or path acts on the terminal
// it is reported to.
std::string printable(std::string_view text);
