// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The review's texts for the learner, each written once.
#include <string_view>

// Holds fragments of messages rather than whole sentences: a path, count, version or reason goes
// between them. The spaces and punctuation at their ends are the joints, so changing one alters
// how its neighbours read.
inline constexpr std::string_view LOG_NAMED = "Review log ";
inline constexpr std::string_view LOG_START_DAMAGED = ": its start is damaged";
// The parenthesis opened here is closed by LOG_USE_VERSION, so these pieces only read well in
// order. With log version 3 and a program that reads 2: ": written by a newer VOCARINP (log
// version 3; this one reads version 2). Review with a VOCARINP that reads log version 3; the log
// is left as it is".
inline constexpr std::string_view LOG_NEWER_VERSION = ": written by a newer VOCARINP (log version ";
inline constexpr std::string_view LOG_READS_VERSION = "; this one reads version ";
inline constexpr std::string_view LOG_USE_VERSION = "). Review with a VOCARINP that reads log "
                                                    "version ";
inline constexpr std::string_view LOG_USE_VERSION_END = "; the log is left as it is";
inline constexpr std::string_view LOG_KEPT_AS = "; kept as ";
// Ends ready for two counts, as in "12 kept, 1 damaged skipped".
inline constexpr std::string_view LOG_CARRIED =
    ", and a new log goes on with its readable reviews: ";
inline constexpr std::string_view LOG_CARRIED_KEPT = " kept, ";
inline constexpr std::string_view LOG_CARRIED_SKIPPED = " damaged skipped";
inline constexpr std::string_view LOG_NOT_CARRIED = "; its reviews could not be carried into a "
                                                    "new log: ";
inline constexpr std::string_view LOG_LEFT_ALONE = "; left as it is until a review sets it aside";
inline constexpr std::string_view LOG_NOT_SET_ASIDE = "; it could not be set aside: ";
// The singular carries its own number, while LOG_SKIPPED starts with a space to follow a count of
// 0 or at least 2.
inline constexpr std::string_view LOG_ONE_SKIPPED = "1 damaged review skipped";
inline constexpr std::string_view LOG_SKIPPED = " damaged reviews skipped";
inline constexpr std::string_view LOG_OTHERS_KEPT = "; the log and every other review are kept";
inline constexpr std::string_view NO_REVIEW_LOG = "No review log there";
inline constexpr std::string_view NOT_A_REVIEW_LOG = "Not a review log (no header and no readable "
                                                     "review)";
inline constexpr std::string_view CONFLICT_COPIES_TAKEN = " came in from the sync tool's "
                                                          "conflict copies, now removed: ";
inline constexpr std::string_view CONFLICT_COPY_NAMED = "The sync tool's conflict copy ";
inline constexpr std::string_view CONFLICT_COPY_LEFT = " is left as it is: ";
inline constexpr std::string_view DRILL_NOT_KEPT = "This drill's answers are not kept. ";
inline constexpr std::string_view REVIEWS_NOT_KEPT_IN = "Reviews cannot be kept in ";
// Ends with a space for the file's name; the remedies below start with "; " so that one can close
// the sentence after the reason.
inline constexpr std::string_view REMEDY_FREE_SPACE = "; free some space on its disk";
inline constexpr std::string_view REMEDY_NOT_A_FILE =
    "; something that is not a file stands in its place: remove it or move it away";
inline constexpr std::string_view REMEDY_WRITABLE = "; make the file writable (chmod u+w)";
inline constexpr std::string_view REMEDY_DIRECTORY = "; make its directory writable";
