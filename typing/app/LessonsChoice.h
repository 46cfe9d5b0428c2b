// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the player plays of a tutor dictionary, as Options > Lessons... sets it and the
// settings and the results file keep it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

// Which word falls and what is typed for it.
// HearTurkish: the Turkish word is said, shown as dots, and typed; practice, as copying is.
enum class PlayMode { CopyTurkish, CopyEnglish, TurkishToEnglish, EnglishToTurkish, HearTurkish };

inline constexpr std::array<PlayMode, 5> PlayModes{
    PlayMode::CopyTurkish, PlayMode::CopyEnglish, PlayMode::TurkishToEnglish,
    PlayMode::EnglishToTurkish, PlayMode::HearTurkish};

// The mode's name in the settings and the results file: "copy-tr", "copy-en", "tr-en", "en-tr",
// "hear-tr".
std::string_view PlayModeToken(PlayMode mode);
std::optional<PlayMode> PlayModeOfToken(std::string_view token);

struct LessonsChoice {
    std::string Lessons; // a selection as the tutor takes it ("1,3-5"); empty: every lesson
    PlayMode Mode = PlayMode::TurkishToEnglish;
    int CodePage = 0; // 437 or 857; 0: VOCARINP_CODE_PAGE, else as the file's letters suggest

    friend bool operator==(const LessonsChoice&, const LessonsChoice&) = default;
};
