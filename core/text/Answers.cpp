// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Answers.h"

#include "text/Text.h"

std::string expectedAnswer(std::string_view answerField) {
    std::string_view answer = answerField.substr(0, answerField.find("  "));
    if (answer.ends_with(' ')) {
        answer.remove_suffix(1);
    }
    return std::string(answer);
}

bool isRightAnswer(std::string_view answer, std::string_view expected, CodePage page) {
    const std::string word = matchingForm(answer, page);
    const std::string wanted = matchingForm(expected, page);
    if (word == wanted) {
        return true;
    }
    if (word.size() < 2) {
        return false;
    }
    return wanted.find(word + "/") != std::string::npos ||
           wanted.find("/" + word) != std::string::npos;
}

bool isAlmostRight(std::string_view answer, std::string_view expected, CodePage page) {
    if (page != CodePage::Cp857 || isRightAnswer(answer, expected, page)) {
        return false;
    }
    return isRightAnswer(withoutTurkishMarks(matchingForm(answer, page)),
                         withoutTurkishMarks(matchingForm(expected, page)), page);
}
