// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/DrillReviews.h"

#include "dictionary/RecordFields.h"
#include "review/ReviewMessages.h"
#include "screens/ReviewMemory.h"
#include "text/WrapText.h"

#include <algorithm>

// Turns each graded drill answer into an entry of the review log beside the dictionary, and keeps
// in words what went wrong on the way. The constructor readies the log, record() appends to it,
// and report() hands the gathered messages over as screen lines. Once failure_ is set nothing here
// clears it, so every later record() returns at once.
DrillReviews::DrillReviews(Tutor& tutor)
    : tutor_(tutor), log_(ReviewLog::besideDictionary(tutor.dictionary.fileName())) {
    try {
        log_.load(); // a damaged start is set aside now, a newer version's log refused
        refusal_ = log_.newerVersionRefusal();
        failure_ = log_.appendRefusal();
        if (!failure_) {
            log_.mergeConflictCopies();
        }
        // A notice that only repeats failure_ is dropped, or report() would tell the same reason
        // twice.
        if (std::string notice = log_.takeNotice(); !notice.empty() && notice != failure_) {
            notices_.push_back(std::move(notice));
        }
    } catch (const FileError& failure) {
        failure_ = log_.notKept(failure.what());
    }
}

void DrillReviews::tellIfNotKept() {
    if (failure_) {
        showReviewMessage(tutor_.console, std::string(DRILL_NOT_KEPT) + *failure_);
    }
}

void DrillReviews::record(const DrillWord& word, Direction direction, Grade grade) {
    if (failure_ || word.record < 1 || word.record > MAX_RECORDS) {
        return;
    }
    WordRecord stored{};
    // The lesson is padded with blanks to the field's width, so "7" is stored as "7" and a blank;
    // a longer text is cut.
    stored.lesson.fill(' ');
    std::copy_n(word.lesson.begin(), std::min(word.lesson.size(), stored.lesson.size()),
                stored.lesson.begin());
    writeTextField(stored.turkish, word.turkish); // the fields as stored: copied unchanged
    writeTextField(stored.english, word.english);
    const ReviewEntry entry{tutor_.reviewDay().now, recordFingerprint(stored),
                            static_cast<std::uint16_t>(word.record), direction, grade};
    try {
        log_.append({&entry, 1});
    } catch (const FileError& failure) {
        failure_ = log_.notKept(failure.what());
    }
    if (std::string notice = log_.takeNotice(); !notice.empty()) {
        notices_.push_back(std::move(notice));
    }
}

std::vector<std::string> DrillReviews::report() {
    // Works on a copy, so notices_ stays as it was and a second call does not add the failure
    // twice.
    std::vector<std::string> told = notices_;
    if (failure_) {
        told.push_back(std::string(DRILL_NOT_KEPT) + *failure_);
    }
    std::vector<std::string> lines;
    for (const std::string& message : told) {
        for (std::string& line : wrapText(message, MESSAGE_WIDTH)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}
