// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FitCommands.h"

#include "app/FailureReport.h"
#include "app/ReviewCommands.h"
#include "review/FsrsFit.h"
#include "review/FsrsItems.h"
#include "review/ParametersFile.h"
#include "review/ReviewMemory.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <unistd.h>

namespace {

// Returned when no item could be built or the fit stayed at the defaults. Both returns come before
// writeParameters, so weights kept by an earlier run stay as they are.
constexpr int TOO_FEW_EXIT_CODE = 1;

// Rounds to four decimals, so 0.28594 becomes "0.2859". snprintf is given the buffer's size, so a
// very large value is cut rather than written past the end.
std::string fourPlaces(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.4f", value);
    return text.data();
}

// "log loss: 0.2859 (defaults: 0.2916)", the lines printed and kept in the file's comments.
std::vector<std::string> figureLines(const FsrsEvaluation& fitted, const FsrsEvaluation& defaults,
                                     const std::optional<FoldEvaluation>& folds) {
    const auto line = [](std::string_view name, double fit, double usual) {
        return std::string(name) + ": " + fourPlaces(fit) + " (defaults: " + fourPlaces(usual) +
               ")";
    };
    std::vector<std::string> lines{line("log loss", fitted.logLoss, defaults.logLoss),
                                   line("RMSE(bins)", fitted.rmseBins, defaults.rmseBins)};
    // Without a result by folds the list has two lines, with one it has four; the printed figures
    // and the file's comments both take whatever is here.
    if (folds) {
        lines.push_back(line("log loss (5-fold)", folds->fitted.logLoss, folds->defaults.logLoss));
        lines.push_back(
            line("RMSE(bins) (5-fold)", folds->fitted.rmseBins, folds->defaults.rmseBins));
    }
    return lines;
}

// The epochs counted on one line of the terminal, redrawn in place; nothing when standard
// error is not a terminal.
class EpochCounter {
public:
    // The fit's five epochs, then five for each of the five folds.
    static constexpr int ALL_EPOCHS = 30;

    // The progress of a stage that starts after `before` epochs.
    FitProgress stage(int before) {
        // The callback holds a pointer to this counter, which must outlive the fit that calls it.
        // The epochs done are counted from the start of the stage, so before shifts them: the
        // third epoch of stage(5) shows as 8 of 30.
        return [this, before](int done, int) {
            if (shown_) {
                drawn_ = true;
                std::cerr << "\rFitting: epoch " << before + done << " of " << ALL_EPOCHS
                          << std::flush;
            }
        };
    }
    // Clears the line, so that the figures start on a clean one.
    void finish() {
        // Nothing is written unless a count was drawn, so redirected output gets no escape
        // sequence. Resetting drawn_ makes a second call do nothing.
        if (drawn_) {
            std::cerr << "\r\033[K" << std::flush;
            drawn_ = false;
        }
    }

private:
    bool shown_ = isatty(STDERR_FILENO) == 1;
    bool drawn_ = false;
};

// The date is that of the local time zone, so near midnight it can differ from the UTC date of the
// same now.
std::string today(std::int64_t now) {
    const auto clock = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&clock, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

int backToDefaults(const std::string& path) {
    // A file that isn't there counts as removed, so asking for the defaults twice succeeds both
    // times. Any other error is reported with its errno, and the weights stay in force.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
        return reportFailedCall(errno, "removing " + path);
    }
    std::cout << "The default weights are used: " << printable(path) << " is removed.\n";
    return 0;
}

} // namespace

int runFit(const CommandLine& line) {
    if (const auto refused = refuseMissing(line.dictionary)) {
        return *refused;
    }
    const std::string parametersPath = parametersBesideDictionary(line.dictionary);
    // Handled before the dictionary or its log is opened, so a log that can't be read doesn't stop
    // the return to the defaults. With --evaluate the option has no effect here.
    if (line.command == Command::Optimize && line.defaults) {
        return backToDefaults(parametersPath);
    }
    FsrsItems items;
    std::size_t reviews = 0;
    // Taken once, so that the filter for future reviews, the items and the date in the file's
    // comment all go by the same now.
    const ReviewDay day = systemReviewDay(line.review.dayStarts);
    try {
        DictionaryFile dictionary(line.dictionary);
        dictionary.open();
        ReviewMemory memory =
            readReviewMemory(dictionary, codePageFor(line), day, LogUse::Consulting, line.review);
        tellNotice(memory.notice);
        // A review dated after now (a clock set wrong) says nothing of the learner's memory.
        std::vector<ReviewEntry> entries = memory.log.entries();
        // remove_if moves the entries to keep to the front in their old order and leaves the tail
        // unspecified, so the tail is only counted and erased. A review dated exactly now is kept.
        const auto future =
            std::remove_if(entries.begin(), entries.end(),
                           [&day](const ReviewEntry& entry) { return entry.time > day.now; });
        // Counted before the erase, which invalidates the iterator.
        const auto dated = static_cast<std::size_t>(entries.end() - future);
        if (dated > 0) {
            messageToUser() << dated << (dated == 1 ? " review is" : " reviews are")
                            << " dated after now and left out of the fit.\n";
        }
        entries.erase(future, entries.end());
        // Counts only what is left after the future reviews are gone; both the message below and
        // the file's comment use this number.
        reviews = entries.size();
        items = fsrsItems(memory.deck, entries, day.now);
    } catch (const FileError& failure) {
        return reportFailure(failure, "reading " + ReviewLog::besideDictionary(line.dictionary));
    }
    // Reviews can exist and still give no item. With reviews at 0 the message says there are none,
    // otherwise that no card came back on a later day.
    if (items.items.empty()) {
        messageToUser() << (reviews == 0 ? "There are no reviews to fit"
                                         : "No card was reviewed again on a later day")
                        << ": the default weights are kept.\n";
        return TOO_FEW_EXIT_CODE;
    }

    EpochCounter counter;
    // The fit on all items runs first and takes epochs 1 to 5, so the folds start their count
    // after 5.
    const FsrsFit fit = fitParameters(items, counter.stage(0));
    const auto folds = evaluateFolds(items, counter.stage(5));
    // Both sets of weights are measured on the same items, so their figures can be compared. These
    // are the items the weights were fitted to; the fold lines are figured separately.
    const std::vector<std::string> figures =
        figureLines(evaluateParameters(items, fit.parameters),
                    evaluateParameters(items, DEFAULT_PARAMETERS), folds);
    // Must come before the first figure: standard output and standard error may be the same
    // terminal, and the figures would run into the count.
    counter.finish();
    std::cout << "parameters: " << parametersLine(fit.parameters) << '\n';
    for (const std::string& figure : figures) {
        std::cout << figure << '\n';
    }
    // Flushed so that the figures stand before the messages on standard error that follow.
    std::cout.flush();
    const std::size_t count = items.items.size();
    // The figures are already printed at this point, also for --evaluate; only the exit code and
    // the message tell that the defaults were kept.
    if (fit.depth == FitDepth::Defaults) {
        messageToUser() << "Only " << count << (count == 1 ? " review" : " reviews")
                        << " on a later day than the card's review before (" << MIN_ITEMS_TO_FIT
                        << " needed): the default weights are kept.\n";
        return TOO_FEW_EXIT_CODE;
    }
    if (fit.depth == FitDepth::FirstStabilities) {
        messageToUser() << "Only " << count
                        << " reviews on a later day than the card's review before: the first "
                           "stabilities are fitted, the other weights need "
                        << MIN_ITEMS_TO_TRAIN << ".\n";
    }
    // --evaluate ends here, before anything is written to the parameters file.
    if (line.command == Command::Evaluate) {
        return 0;
    }
    std::vector<std::string> comments{"FSRS-6 weights fitted by VOCARINP --optimize on " +
                                      today(day.now) + " to " + std::to_string(reviews) +
                                      " reviews (" + std::to_string(count) + " on a later day)"};
    comments.insert(comments.end(), figures.begin(), figures.end());
    try {
        writeParameters(parametersPath, comments, fit.parameters);
    } catch (const FileError& failure) {
        return reportFailure(failure.what(), "writing " + parametersPath);
    }
    // A stream keeps its failed state, so a figure that could not be printed earlier still shows
    // here. The weights are already written by then and stay.
    return std::cout ? 0 : reportFailedCall(errno, "writing the standard output");
}
