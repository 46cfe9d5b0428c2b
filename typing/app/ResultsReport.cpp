// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ResultsReport.h"

#include "app/Texts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

// Rounding before comparing keeps a tie on screen from counting as a record: 41.96 and 42.04 both
// become 42.0.
double AsShown(double figure) {
    return std::round(figure * 10) / 10;
}

} // namespace

std::string PlayedName(const GameResult& game) {
    std::string name = std::filesystem::path(game.WordList).filename().string();
    if (!game.Played)
        return name;
    const std::string& lessons = game.Played->Selection;
    if (lessons.empty()) {
        name.append(", ").append(EveryLessonName);
    } else {
        // A selection with neither comma nor hyphen is a single lesson: "7" takes OneLessonFormat,
        // while "2,5" and "1-3" take LessonsFormat.
        const bool one = lessons.find_first_of(",-") == std::string::npos;
        std::vector<char> text(std::char_traits<char>::length(LessonsFormat) + lessons.size());
        std::snprintf(text.data(), text.size(), one ? OneLessonFormat : LessonsFormat,
                      lessons.c_str());
        name.append(", ").append(text.data());
    }
    // The mode's numeric value is the index, so PlayModeNames must keep the order of the PlayMode
    // enumerators.
    return name.append(", ").append(PlayModeNames[static_cast<std::size_t>(game.Played->Mode)]);
}

// The caller must pass earlier without this game in it: its own figure would otherwise be among
// those compared, and mine > *best could never hold. Word lists match by whole stored path, not by
// the file name shown, and practice games compete with plain ones.
std::string BestLine(const std::vector<GameResult>& earlier, const GameResult& game) {
    std::optional<double> best;
    for (const GameResult& result : earlier)
        if (result.Difficulty == game.Difficulty && result.WordList == game.WordList &&
            result.Played == game.Played && (!best || AsShown(result.CorrectWpm) > *best))
            best = AsShown(result.CorrectWpm);
    const double mine = AsShown(game.CorrectWpm);
    const std::string name(DifficultyName(game.Difficulty));
    const std::string list = PlayedName(game);
    // The extra 64 bytes leave room for the figure and the terminator; the same buffer serves the
    // accuracy text later.
    std::vector<char> text(std::char_traits<char>::length(NewBestFormat) + name.size() +
                           list.size() + 64);
    // A game without a word right sets no best, however new its difficulty or list.
    if (mine > 0 && (!best || mine > *best))
        std::snprintf(text.data(), text.size(), NewBestFormat, name.c_str(), list.c_str(), mine);
    else if (best)
        std::snprintf(text.data(), text.size(), BestFormat, name.c_str(), list.c_str(), *best);
    else
        text[0] = '\0';
    // Copied out before the buffer is overwritten below. It is empty when this game has no right
    // word and no earlier game matches, and then the accuracy starts the text without a line feed.
    std::string line = text.data();
    // On a line of its own: both on one line overran the window's default width.
    if (game.Accuracy) {
        std::snprintf(text.data(), text.size(), AccuracyFormat, *game.Accuracy);
        if (!line.empty())
            line += '\n';
        line += text.data();
        if (game.Practice)
            line += PracticeNote;
        line += '.';
    }
    return line;
}

// Gives nullopt unless all six numbers are read. Ranges are not checked here, and mktime carries
// an excess over into the next unit; dates read from the results file have passed IsDateTime
// already.
std::optional<double> SecondsSinceEpoch(const std::string& when) {
    std::tm fields{};
    if (std::sscanf(when.c_str(), "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon,
                    &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2026-03 becomes 126 and 2.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    // A negative value lets mktime find out whether summer time applied at that moment; 0 would
    // shift summer games by the summer time offset.
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<double>(seconds);
}

namespace {

// Period has to be one that DifficultyName knows, since the series takes its name from there. The
// order of the table is the order of the series in a chart.
struct DifficultyLook {
    int Period;
    std::uint32_t Colour;
};
// Each difficulty keeps its colour in every chart, whichever were played.
constexpr std::array<DifficultyLook, 3> Looks{{{1400, 0x2E9E4F}, {700, 0xE8912D}, {300, 0xD13B3B}}};
constexpr std::uint32_t AccuracyColour = 0x6D5FD5;

// A series a difficulty, and one more for its practice games where there are any, dotted; the
// accuracy of every game against the right-hand axis.
std::vector<ChartSeries> SeriesOf(const std::vector<GameResult>& results,
                                  std::optional<double> (*figure)(const GameResult&)) {
    // The figure argument picks what is plotted and may return nullopt, which leaves that game out
    // of the difficulty series. The accuracy series does not depend on it and is the same in both
    // charts.
    std::vector<ChartSeries> all;
    for (const DifficultyLook& look : Looks)
        for (const bool practice : {false, true}) {
            ChartSeries series;
            series.Name =
                std::string(DifficultyName(look.Period)) + (practice ? ChartPracticeSuffix : "");
            series.Colour = look.Colour;
            series.Dotted = practice;
            // Points follow the order of the results; a game whose time cannot be converted gets
            // none.
            for (const GameResult& result : results)
                if (result.Difficulty == look.Period && result.Practice == practice)
                    if (const auto time = SecondsSinceEpoch(result.When))
                        if (const auto value = figure(result))
                            series.Points.push_back({*time, *value});
            // A difficulty never played, or never practised, adds no series at all.
            if (!series.Points.empty())
                all.push_back(std::move(series));
        }
    ChartSeries accuracy{
        .Name = ResultsAccuracySeries, .Points = {}, .SecondAxis = true, .Colour = AccuracyColour};
    for (const GameResult& result : results)
        if (result.Accuracy)
            if (const auto time = SecondsSinceEpoch(result.When))
                accuracy.Points.push_back({*time, *result.Accuracy});
    if (!accuracy.Points.empty())
        all.push_back(std::move(accuracy));
    return all;
}

// One decimal, as AsShown rounds, so the table agrees with the figures that BestLine compares.
std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

// Expects the results oldest first, as ReadResults returns them. The charts take every game, while
// the table stops at TableGames.
ResultsView MakeResultsView(const std::vector<GameResult>& results) {
    ResultsView view;
    view.Title = ResultsTitle;
    view.ChartTab = ResultsChartTab;
    view.ChartChoiceLabel = ResultsChartChoice;
    view.TableTab = ResultsTableTab;
    view.EmptyText = ResultsEmpty;
    view.SecondAxisTitle = ResultsAccuracyAxis;
    // Cells and tips belong to columns by position. A new column needs its cell at the same place
    // in the rows below, and the word list has to stay last because its tip is set through
    // tips.back().
    view.Columns = {{"Date"},
                    {"Difficulty"},
                    {.Title = "Missed", .Number = true},
                    {.Title = "Right", .Number = true},
                    {.Title = "WPM", .Number = true},
                    {.Title = "Correct WPM", .Number = true},
                    {.Title = "Standard WPM", .Number = true},
                    {.Title = "Accuracy", .Number = true},
                    {"Mode"},
                    {"Word list"}};
    // CorrectWpm is present in every result, whereas StandardWpm is missing from older games, so
    // the second chart can hold fewer points than the first.
    view.Charts = {
        {ResultsCorrectChoice, ResultsChartTitle, ResultsValueAxis,
         SeriesOf(results, [](const GameResult& r) { return std::optional(r.CorrectWpm); })},
        {ResultsStandardChoice, ResultsStandardTitle, ResultsStandardAxis,
         SeriesOf(results, [](const GameResult& r) { return r.StandardWpm; })},
    };

    const std::size_t shown = std::min(results.size(), TableGames);
    for (std::size_t i = 0; i < shown; ++i) {
        // Counts back from the end: with three results, i = 0 takes index 2, the newest. An empty
        // list makes shown 0, and the subtraction is never reached.
        const GameResult& result = results[results.size() - 1 - i];
        // Stays an empty cell for a game kept without accuracy.
        char accuracyText[32] = "";
        if (result.Accuracy)
            std::snprintf(accuracyText, sizeof accuracyText, "%.1f %%", *result.Accuracy);
        const std::filesystem::path list(result.WordList);
        // The first 16 characters drop the seconds: "2026-03-05 14:07:31" shows as "2026-03-05
        // 14:07". The mode is left blank without accuracy, because Practice is then only the
        // default and not something the game's line recorded.
        view.Rows.push_back({result.When.substr(0, 16),
                             std::string(DifficultyName(result.Difficulty)),
                             std::to_string(result.Missed), std::to_string(result.Right),
                             Figure(result.Wpm), Figure(result.CorrectWpm),
                             result.StandardWpm ? Figure(*result.StandardWpm) : "", accuracyText,
                             !result.Accuracy  ? ""
                             : result.Practice ? ModePractice
                                               : ModePlain,
                             PlayedName(result)});
        // Two lists of one name tell themselves apart by their folders.
        std::vector<std::string> tips(view.Columns.size());
        // The other tips stay empty strings, and one set is pushed for each row so that Tips and
        // Rows keep the same index.
        tips.back() = list.parent_path().string();
        view.Tips.push_back(std::move(tips));
    }
    return view;
}
