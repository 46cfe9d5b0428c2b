#include "ResultsFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks our lines and their layout; a later layout gets a new tag.
constexpr std::string_view Tag = "klavirun-result-1";
// Ends every line, so that a line cut off anywhere before its end never reads as whole.
constexpr std::string_view End = "\t.";
constexpr std::size_t FieldCount = 8; // the tag and seven fields

struct NamedDifficulty {
    int Period;
    std::string_view Name;
};
constexpr std::array<NamedDifficulty, 3> Difficulties{
    {{1400, "Easy"}, {700, "Medium"}, {300, "Hard"}}};

bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseFigure(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
           value >= 0;
}

// "YYYY-MM-DD HH:MM:SS" with digits where digits belong.
bool IsDateTime(std::string_view text) {
    constexpr std::string_view Form = "0000-00-00 00:00:00";
    if (text.size() != Form.size())
        return false;
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Form[i] == '0' ? !digit : text[i] != Form[i])
            return false;
    }
    return true;
}

// Tabs and line ends would break the line apart; no word list of ours has them.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string_view DifficultyName(int difficulty) {
    for (const NamedDifficulty& named : Difficulties)
        if (named.Period == difficulty)
            return named.Name;
    return {};
}

std::string ResultsFilePath(const char* dataHome, const char* home) {
    std::filesystem::path base;
    if (dataHome && dataHome[0] == '/')
        base = dataHome;
    else if (home && home[0] == '/')
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return (base / "klavirun" / "results").string();
}

std::string FormatResult(const GameResult& result) {
    char figures[160];
    std::snprintf(figures, sizeof figures, "\t%d\t%d\t%.1f\t%.1f\t", result.Missed, result.Right,
                  result.Wpm, result.CorrectWpm);
    return std::string(Tag) + "\t" + OneLine(result.When) + "\t" +
           std::string(DifficultyName(result.Difficulty)) + figures + OneLine(result.WordList) +
           std::string(End);
}

std::optional<GameResult> ParseResult(std::string_view line) {
    std::array<std::string_view, FieldCount> fields;
    for (std::size_t i = 0; i + 1 < FieldCount; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    if (!line.ends_with(End))
        return std::nullopt;
    line.remove_suffix(End.size());
    fields[FieldCount - 1] = line; // the word list: anything but a tab or a line end
    if (fields[0] != Tag || !IsDateTime(fields[1]) || line.empty() ||
        line.find('\t') != std::string_view::npos)
        return std::nullopt;
    GameResult result;
    result.When = fields[1];
    for (const NamedDifficulty& named : Difficulties)
        if (named.Name == fields[2])
            result.Difficulty = named.Period;
    if (result.Difficulty == 0 || !ParseInt(fields[3], result.Missed) ||
        !ParseInt(fields[4], result.Right) || !ParseFigure(fields[5], result.Wpm) ||
        !ParseFigure(fields[6], result.CorrectWpm))
        return std::nullopt;
    result.WordList = fields[7];
    return result;
}

std::string AppendResult(const std::string& path, const GameResult& result) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return "cannot make its directory: " + error.message();
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Reason("cannot open it");
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const std::string reason = Reason("cannot examine it");
        close(fd);
        return reason;
    }
    std::string line = FormatResult(result) + "\n";
    // A line cut off by an earlier crash is ended first, so that it spoils only itself.
    char last = '\n';
    if (info.st_size > 0 && pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
        line.insert(line.begin(), '\n');
    std::string reason;
    if (!WriteAll(fd, line) || fdatasync(fd) != 0) {
        reason = Reason("cannot write it");
        // Take back what part of the line went in; the earlier lines are untouched either way.
        if (ftruncate(fd, info.st_size) != 0)
            reason += " (a cut-off line is left at its end, and is skipped when read)";
    }
    if (close(fd) != 0 && reason.empty())
        reason = Reason("cannot write it");
    return reason;
}

std::vector<GameResult> ReadResults(const std::string& path) {
    std::vector<GameResult> results;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof())
            break; // no line feed: cut off while being written
        if (auto result = ParseResult(line))
            results.push_back(std::move(*result));
    }
    return results;
}
