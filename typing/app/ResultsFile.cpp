// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ResultsFile.h"

#include "engine/LineFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Marks our lines and their layout; a later layout gets a new tag.
constexpr std::string_view Tag = "klavirun-result-1";
// Ends every line, so that a line cut off anywhere before its end never reads as whole.
constexpr std::string_view End = "\t.";
constexpr std::size_t FieldCount = 8;       // the tag and seven fields, the word list last
constexpr std::size_t LaterFieldCount = 3;  // accuracy, standard WPM and mode, after the word list
constexpr std::size_t LessonFieldCount = 2; // lessons and their mode, after those
constexpr std::string_view PlainMode = "plain";
constexpr std::string_view PracticeMode = "practice";
constexpr std::string_view EveryLesson = "all"; // no selection is written so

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

// Words per minute no hand can type: ten thousand is a SPACE every six milliseconds.
constexpr double ImpossibleFigure = 10000;

bool ParseFigure(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
           value >= 0 && value < ImpossibleFigure;
}

int Number(std::string_view digits) {
    int value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}

// "YYYY-MM-DD HH:MM:SS" with digits where digits belong, naming a moment that exists (a leap
// second allowed): a line with "2026-13-45 99:99" is junk.
bool IsDateTime(std::string_view text) {
    constexpr std::string_view Form = "0000-00-00 00:00:00";
    if (text.size() != Form.size())
        return false;
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Form[i] == '0' ? !digit : text[i] != Form[i])
            return false;
    }
    const int year = Number(text.substr(0, 4));
    const int month = Number(text.substr(5, 2));
    const int day = Number(text.substr(8, 2));
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr std::array<int, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 &&
           day <= Days[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0) &&
           Number(text.substr(11, 2)) <= 23 && Number(text.substr(14, 2)) <= 59 &&
           Number(text.substr(17, 2)) <= 60;
}

// Tabs and line ends would break the line apart; no word list of ours has them.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

std::string_view DifficultyName(int difficulty) {
    for (const NamedDifficulty& named : Difficulties)
        if (named.Period == difficulty)
            return named.Name;
    return {};
}

std::string ResultsFilePath(const char* dataHome, const char* home) {
    return DataFilePath(dataHome, home, "results");
}

std::string FormatResult(const GameResult& result) {
    char figures[160];
    std::snprintf(figures, sizeof figures, "\t%d\t%d\t%.1f\t%.1f\t", result.Missed, result.Right,
                  result.Wpm, result.CorrectWpm);
    std::string line = std::string(Tag) + "\t" + OneLine(result.When) + "\t" +
                       std::string(DifficultyName(result.Difficulty)) + figures +
                       OneLine(result.WordList);
    if (result.Accuracy && result.StandardWpm) {
        std::snprintf(figures, sizeof figures, "\t%.1f\t%.1f\t", *result.Accuracy,
                      *result.StandardWpm);
        line += figures;
        line += result.Practice ? PracticeMode : PlainMode;
        if (result.Played) {
            line += '\t';
            line += result.Played->Selection.empty() ? std::string(EveryLesson)
                                                     : OneLine(result.Played->Selection);
            line += '\t';
            line += PlayModeToken(result.Played->Mode);
        }
    }
    return line + std::string(End);
}

std::optional<GameResult> ParseResult(std::string_view line) {
    if (!line.ends_with(End))
        return std::nullopt;
    line.remove_suffix(End.size());
    std::array<std::string_view, FieldCount + LaterFieldCount + LessonFieldCount> fields;
    std::size_t count = 0;
    bool more = true;
    while (more && count < fields.size()) {
        const std::size_t tab = line.find('\t');
        fields[count++] = line.substr(0, tab);
        more = tab != std::string_view::npos;
        line.remove_prefix(more ? tab + 1 : line.size());
    }
    const std::size_t withLater = FieldCount + LaterFieldCount;
    if (more || (count != FieldCount && count != withLater && count != fields.size()))
        return std::nullopt; // a field too few, or more than ours
    if (fields[0] != Tag || !IsDateTime(fields[1]) || fields[7].empty())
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
    if (count >= withLater) {
        double accuracy = 0;
        double standardWpm = 0;
        if (!ParseFigure(fields[8], accuracy) || accuracy > 100 ||
            !ParseFigure(fields[9], standardWpm) ||
            (fields[10] != PlainMode && fields[10] != PracticeMode))
            return std::nullopt;
        result.Accuracy = accuracy;
        result.StandardWpm = standardWpm;
        result.Practice = fields[10] == PracticeMode;
    }
    if (count == fields.size()) {
        const std::optional<PlayMode> mode = PlayModeOfToken(fields[12]);
        if (!mode || fields[11].empty())
            return std::nullopt;
        result.Played = GameResult::Lessons{
            fields[11] == EveryLesson ? std::string() : std::string(fields[11]), *mode};
    }
    return result;
}

void AppendResult(const std::string& path, const GameResult& result) {
    AppendLine(path, FormatResult(result));
}

std::vector<GameResult> ReadResults(const std::string& path) {
    std::vector<GameResult> results;
    ReadWholeLines(path, [&results](std::string_view line) {
        if (auto result = ParseResult(line))
            results.push_back(std::move(*result));
    });
    return results;
}
