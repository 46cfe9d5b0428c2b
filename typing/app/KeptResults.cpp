// Keeping each finished game in the results file, the best shown with its results, and the
// Results dialog.
#include "Program.h"
#include "Results.h"
#include "ResultsReport.h"
#include "WordFileCheck.h"

#include <cstdio>

// The engine ends a game inside a tick; the game is kept once, at the tick that ended it.
void Program::AfterTick(HWND hwnd) {
    if (!Game.GameOver) {
        resultKept_ = false;
        return;
    }
    if (resultKept_ || !Game.Started)
        return;
    resultKept_ = true;
    KeepResult(hwnd);
}

void Program::KeepResult(HWND hwnd) {
    const GameFigures figures = Figures(Game, engine_->SecondsOfDay());
    GameResult result{
        services_.LocalDateTime(), Game.Difficulty, AbsolutePath(wordFile_), Game.Missed,
        Game.RightWords,           figures.Wpm,     figures.CorrectWpm};
    std::vector<GameResult>& results = KeptResults();
    bestLine_ = BestLine(results, Game.Difficulty, figures.CorrectWpm);
    results.push_back(result);
    if (keeping_.ResultsFile.empty())
        return;
    const std::string reason = AppendResult(keeping_.ResultsFile, result);
    if (reason.empty() || resultsWarned_)
        return;
    resultsWarned_ = true; // once a run: the next game would only fail the same way
    std::vector<char> text(std::char_traits<char>::length(ResultsNotKeptFormat) +
                           keeping_.ResultsFile.size() + reason.size());
    std::snprintf(text.data(), text.size(), ResultsNotKeptFormat, keeping_.ResultsFile.c_str(),
                  reason.c_str());
    WarnText(hwnd, text.data());
}

std::vector<GameResult>& Program::KeptResults() {
    if (!results_)
        results_ = keeping_.ResultsFile.empty() ? std::vector<GameResult>{}
                                                : ReadResults(keeping_.ResultsFile);
    return *results_;
}

void Program::ShowResults(HWND hwnd) {
    // Read again: another run of the game may have added to the file since.
    if (!keeping_.ResultsFile.empty())
        results_.reset();
    WinResultsDialog(hwnd, MakeResultsView(KeptResults()));
}
