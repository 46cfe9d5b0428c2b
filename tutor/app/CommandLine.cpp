#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::string_view USAGE =
    R"(Usage: VOCARINP [OPTION]... [FILE]
The vocabulary tutor, on the dictionary FILE (VOCARIN.DAT in the current directory
when no FILE is given).

  --code-page 437|857  the code page of the dictionary, the screen and the keyboard;
                       437 unless set here or in VOCARINP_CODE_PAGE
  --export OUT         write the pairs as UTF-8 to OUT: CSV when OUT ends in .csv,
                       TSV when it ends in .tsv or is - (the standard output)
  --lessons LIST       with --export: only these lessons, as at the title screen (1,3-5)
  --no-bom             with --export: no UTF-8 byte order mark at the start of a CSV file
  --import IN          append the pairs of the UTF-8 file IN (.csv, .tsv, or - for TSV
                       on the standard input): lesson, Turkish, English; pairs already
                       in the dictionary are not added again
  --lesson N           with --import: the lesson of lines with two columns
  --skip-bad           with --import: append the good lines even when some are bad
  --help               show this help and exit
  --version            show the version and exit

Exit status: 0 done, 1 bad input or a file failure, 2 a usage error.
)";

bool endsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char suffixChar, char textChar) {
                          return suffixChar == std::tolower(static_cast<unsigned char>(textChar));
                      });
}

bool isTableName(std::string_view name) {
    return name == "-" || endsWith(name, ".csv") || endsWith(name, ".tsv");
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

bool isLessonList(std::string_view list) {
    return !list.empty() && list.find_first_not_of("0123456789,-") == std::string_view::npos;
}

std::optional<int> lessonNumber(std::string_view text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    const int n = std::stoi(std::string(text));
    return n >= 1 ? std::optional(n) : std::nullopt;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

    std::variant<CommandLine, UsageError> parse(const char* codePageVariable);

private:
    std::optional<UsageError> option(std::string_view name, std::optional<std::string_view> value);
    std::optional<std::string_view> valueOf(std::optional<std::string_view> attached);

    const std::vector<std::string_view>& args_;
    std::size_t next_ = 0;
    CommandLine line_;
    std::optional<CodePage> codePage_;
    std::vector<std::string_view> files_;
};

UsageError error(std::string message) {
    return UsageError{std::move(message)};
}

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

std::optional<UsageError> Parser::option(std::string_view name,
                                         std::optional<std::string_view> attached) {
    const std::string shown = printable(name);
    if (name == "--help" || name == "--version" || name == "--skip-bad" || name == "--no-bom") {
        if (attached) {
            return error(shown + " takes no value");
        }
        if (name == "--skip-bad") {
            line_.skipBad = true;
        } else if (name == "--no-bom") {
            line_.noBom = true;
        } else if (line_.command == Command::Tutor || line_.command == Command::Version) {
            line_.command = name == "--help" ? Command::Help : Command::Version;
        }
        return std::nullopt;
    }
    if (name != "--code-page" && name != "--export" && name != "--import" && name != "--lessons" &&
        name != "--lesson") {
        return error("unknown option " + shown);
    }
    const auto value = valueOf(attached);
    if (!value) {
        return error(shown + " needs a value");
    }
    if (name == "--code-page") {
        codePage_ = codePageNamed(*value);
        if (!codePage_) {
            return error("--code-page must be 437 or 857");
        }
    } else if (name == "--export" || name == "--import") {
        if (!isTableName(*value)) {
            return error(shown + " needs a file name ending in .csv or .tsv, or -");
        }
        const Command command = name == "--export" ? Command::Export : Command::Import;
        if (line_.command == Command::Export || line_.command == Command::Import) {
            if (line_.command != command) {
                return error("--export and --import cannot be given together");
            }
        } else if (line_.command == Command::Tutor) {
            line_.command = command;
        }
        line_.table = std::string(*value);
        line_.tableFormat = endsWith(*value, ".csv") ? TableFormat::Csv : TableFormat::Tsv;
    } else if (name == "--lessons") {
        if (!isLessonList(*value)) {
            return error("--lessons takes lesson numbers with commas and dashes, like 1,3-5");
        }
        line_.lessons = std::string(*value);
    } else {
        line_.lesson = lessonNumber(*value);
        if (!line_.lesson) {
            return error("--lesson must be a number from 1 to 99");
        }
    }
    return std::nullopt;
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
    if (line_.command == Command::Help || line_.command == Command::Version) {
        return line_;
    }
    if (files_.size() > 1) {
        return error("only one dictionary FILE may be given");
    }
    if (!files_.empty()) {
        line_.dictionary = std::string(files_.front());
    }
    if ((line_.lessons || line_.noBom) && line_.command != Command::Export) {
        return error(std::string(line_.lessons ? "--lessons" : "--no-bom") + " goes with --export");
    }
    if ((line_.lesson || line_.skipBad) && line_.command != Command::Import) {
        return error(std::string(line_.lesson ? "--lesson" : "--skip-bad") + " goes with --import");
    }
    if (!codePage_ && codePageVariable != nullptr && *codePageVariable != '\0') {
        codePage_ = codePageNamed(codePageVariable);
        if (!codePage_) {
            return error(std::string(CODE_PAGE_VARIABLE) + " must be 437 or 857");
        }
    }
    line_.codePage = codePage_.value_or(CodePage::Cp437);
    return line_;
}

} // namespace

std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string_view>& args,
                                                       const char* codePageVariable) {
    return Parser(args).parse(codePageVariable);
}

std::string_view usageText() {
    return USAGE;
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
