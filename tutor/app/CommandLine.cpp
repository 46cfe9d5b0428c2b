#include "app/CommandLine.h"

#include "text/Selection.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::string_view USAGE_HEAD =
    R"(Usage: VOCARINP [OPTION]... [FILE]
The vocabulary tutor, on the dictionary FILE (VOCARIN.DAT in the current directory
when no FILE is given).

)";

constexpr std::string_view USAGE_TAIL = R"(
Exit status: 0 done, 1 bad input or a file failure, 2 a usage error.
)";

constexpr std::string_view NOT_A_CODE_PAGE = "must be 437 or 857";

// What the options have said so far; an action fills in its part.
struct Given {
    CommandLine line;
    std::optional<CodePage> codePage; // --code-page, which wins over the environment
};

// An action takes the option's value ("" for an option without one) and returns what is wrong
// with it, which the error shows after the option's name.
using Action = std::optional<std::string> (*)(Given&, std::string_view value);

struct Option {
    std::string_view name;
    std::string_view value = {}; // its placeholder in the help; empty when it takes no value
    std::string_view help;       // lines of the help, split by '\n'
    Action action = nullptr;
    Command command = Command::Tutor;  // the command the option asks for, if any
    Command goesWith = Command::Tutor; // the command it is refused without, if any
};

bool endsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char suffixChar, char textChar) {
                          return suffixChar == std::tolower(static_cast<unsigned char>(textChar));
                      });
}

std::optional<CodePage> codePageNamed(std::string_view name) {
    if (name == "437") {
        return CodePage::Cp437;
    }
    if (name == "857") {
        return CodePage::Cp857;
    }
    return std::nullopt;
}

std::optional<std::string> chooseCodePage(Given& given, std::string_view value) {
    given.codePage = codePageNamed(value);
    return given.codePage ? std::nullopt : std::optional<std::string>(NOT_A_CODE_PAGE);
}

// OUT of --export and IN of --import.
std::optional<std::string> nameTable(Given& given, std::string_view value) {
    if (value != "-" && !endsWith(value, ".csv") && !endsWith(value, ".tsv")) {
        return "needs a file name ending in .csv or .tsv, or -";
    }
    given.line.table = std::string(value);
    given.line.tableFormat = endsWith(value, ".csv") ? TableFormat::Csv : TableFormat::Tsv;
    return std::nullopt;
}

std::optional<std::string> chooseLessons(Given& given, std::string_view value) {
    if (value.empty() || value.find_first_not_of("0123456789,-") != std::string_view::npos) {
        return "takes lesson numbers with commas and dashes, like 1,3-5";
    }
    given.line.lessons = std::string(value);
    return std::nullopt;
}

std::optional<std::string> chooseLesson(Given& given, std::string_view value) {
    given.line.lesson = lessonNumber(value);
    return given.line.lesson ? std::nullopt
                             : std::optional<std::string>("must be a number from 1 to 99");
}

std::optional<std::string> skipBadLines(Given& given, std::string_view) {
    given.line.skipBad = true;
    return std::nullopt;
}

std::optional<std::string> nothingMore(Given&, std::string_view) {
    return std::nullopt;
}

// Every option, in the order --help lists them. An option's name is written here only.
constexpr Option OPTIONS[] = {
    {.name = "--code-page",
     .value = "437|857",
     .help = "the code page of the dictionary, the screen and the keyboard;\n"
             "437 unless set here or in VOCARINP_CODE_PAGE",
     .action = chooseCodePage},
    {.name = "--export",
     .value = "OUT",
     .help = "write the pairs as UTF-8 to OUT: CSV when OUT ends in .csv,\n"
             "TSV when it ends in .tsv or is - (the standard output)",
     .action = nameTable,
     .command = Command::Export},
    {.name = "--lessons",
     .value = "LIST",
     .help = "only these lessons, as at the title screen (1,3-5)",
     .action = chooseLessons,
     .goesWith = Command::Export},
    {.name = "--import",
     .value = "IN",
     .help = "append the pairs of the UTF-8 file IN (.csv, .tsv, or - for TSV\n"
             "on the standard input): lesson, Turkish, English; pairs already\n"
             "in the dictionary are not added again",
     .action = nameTable,
     .command = Command::Import},
    {.name = "--lesson",
     .value = "N",
     .help = "the lesson of lines with two columns",
     .action = chooseLesson,
     .goesWith = Command::Import},
    {.name = "--skip-bad",
     .help = "append the good lines even when some are bad",
     .action = skipBadLines,
     .goesWith = Command::Import},
    {.name = "--help",
     .help = "show this help and exit",
     .action = nothingMore,
     .command = Command::Help},
    {.name = "--version",
     .help = "show the version and exit",
     .action = nothingMore,
     .command = Command::Version},
};

std::string_view nameOf(Command command) {
    const auto asking = std::ranges::find(OPTIONS, command, &Option::command);
    return asking == std::end(OPTIONS) ? std::string_view() : asking->name;
}

std::string optionColumn(const Option& option) {
    return option.value.empty() ? std::string(option.name)
                                : std::string(option.name) + ' ' + std::string(option.value);
}

std::string usage() {
    std::size_t width = 0;
    for (const Option& option : OPTIONS) {
        width = std::max(width, optionColumn(option).size());
    }
    const std::string indent(width + 4, ' ');
    std::string text(USAGE_HEAD);
    for (const Option& option : OPTIONS) {
        std::string help(option.help);
        if (option.goesWith != Command::Tutor) {
            help = "with " + std::string(nameOf(option.goesWith)) + ": " + help;
        }
        std::string column = optionColumn(option);
        column.resize(width, ' ');
        text += "  " + column + "  ";
        for (std::size_t from = 0;;) {
            const std::size_t end = help.find('\n', from);
            text += help.substr(from, end - from) + '\n';
            if (end == std::string::npos) {
                break;
            }
            text += indent;
            from = end + 1;
        }
    }
    return text + std::string(USAGE_TAIL);
}

UsageError error(std::string message) {
    return UsageError{std::move(message)};
}

class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

    std::variant<CommandLine, UsageError> parse(const char* codePageVariable);

private:
    std::optional<UsageError> option(std::string_view name, std::optional<std::string_view> value);
    std::optional<std::string_view> valueOf(std::optional<std::string_view> attached);
    std::optional<UsageError> ask(Command command);

    const std::vector<std::string_view>& args_;
    std::size_t next_ = 0;
    Given given_;
    std::bitset<std::size(OPTIONS)> seen_;
    std::vector<std::string_view> files_;
};

// The value joined to its option by "=", else the next argument.
std::optional<std::string_view> Parser::valueOf(std::optional<std::string_view> attached) {
    if (attached) {
        return attached;
    }
    if (next_ < args_.size()) {
        return args_[next_++];
    }
    return std::nullopt;
}

// --help outranks --version, and both leave an export or import to run; an export and an
// import exclude each other.
std::optional<UsageError> Parser::ask(Command command) {
    Command& asked = given_.line.command;
    const bool transfer = command == Command::Export || command == Command::Import;
    if (transfer && (asked == Command::Export || asked == Command::Import) && asked != command) {
        return error(std::string(nameOf(Command::Export)) + " and " +
                     std::string(nameOf(Command::Import)) + " cannot be given together");
    }
    if (asked == Command::Tutor || (!transfer && asked == Command::Version)) {
        asked = command;
    }
    return std::nullopt;
}

std::optional<UsageError> Parser::option(std::string_view name,
                                         std::optional<std::string_view> attached) {
    const std::string shown = printable(name);
    const auto found = std::ranges::find(OPTIONS, name, &Option::name);
    if (found == std::end(OPTIONS)) {
        return error("unknown option " + shown);
    }
    const Option& option = *found;
    std::optional<std::string_view> value = std::string_view();
    if (option.value.empty()) {
        if (attached) {
            return error(shown + " takes no value");
        }
    } else {
        value = valueOf(attached);
        if (!value) {
            return error(shown + " needs a value");
        }
    }
    if (auto wrong = option.action(given_, *value)) {
        return error(shown + ' ' + *wrong);
    }
    seen_.set(static_cast<std::size_t>(found - std::begin(OPTIONS)));
    return option.command == Command::Tutor ? std::nullopt : ask(option.command);
}

std::variant<CommandLine, UsageError> Parser::parse(const char* codePageVariable) {
    bool optionsEnded = false;
    while (next_ < args_.size()) {
        const std::string_view arg = args_[next_++];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            files_.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            const auto equals = arg.find('=');
            const auto attached =
                equals == arg.npos ? std::nullopt : std::optional(arg.substr(equals + 1));
            if (auto failure = option(arg.substr(0, equals), attached)) {
                return *failure;
            }
        }
    }
    CommandLine& line = given_.line;
    if (line.command == Command::Help || line.command == Command::Version) {
        return line;
    }
    if (files_.size() > 1) {
        return error("only one dictionary FILE may be given");
    }
    if (!files_.empty()) {
        line.dictionary = std::string(files_.front());
    }
    for (std::size_t n = 0; n < std::size(OPTIONS); ++n) {
        const Option& option = OPTIONS[n];
        if (seen_.test(n) && option.goesWith != Command::Tutor && option.goesWith != line.command) {
            return error(std::string(option.name) + " goes with " +
                         std::string(nameOf(option.goesWith)));
        }
    }
    if (!given_.codePage && codePageVariable != nullptr && *codePageVariable != '\0') {
        given_.codePage = codePageNamed(codePageVariable);
        if (!given_.codePage) {
            return error(std::string(CODE_PAGE_VARIABLE) + ' ' + std::string(NOT_A_CODE_PAGE));
        }
    }
    line.codePage = given_.codePage.value_or(CodePage::Cp437);
    return line;
}

} // namespace

std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string_view>& args,
                                                       const char* codePageVariable) {
    return Parser(args).parse(codePageVariable);
}

std::string_view usageText() {
    static const std::string text = usage();
    return text;
}

std::string printable(std::string_view text) {
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            shown += escaped.data();
        } else {
            shown += c;
        }
    }
    return shown;
}
