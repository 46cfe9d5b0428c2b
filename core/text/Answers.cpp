// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Answers.h"

#include "text/Text.h"

#include <algorithm>

// Cuts the wanted word out of its stored field and judges typed answers against it. Both sides
// pass through matchingForm before they are compared. isRightAnswer tries the whole text, then the
// pieces from answerAlternatives; isAlmostRight asks it twice, the second time without Turkish
// marks.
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
    // A piece of a word is not its meaning: IG is no answer for BIG/STRONG.
    const auto alternatives = answerAlternatives(wanted);
    return std::find(alternatives.begin(), alternatives.end(), word) != alternatives.end();
}

// The pieces are views into expected, whose characters must outlive them; isRightAnswer holds
// wanted in a local for as long as it searches.
std::vector<std::string_view> answerAlternatives(std::string_view expected) {
    std::vector<std::string_view> alternatives;
    for (std::size_t start = 0; start <= expected.size();) {
        const std::size_t end = std::min(expected.find('/', start), expected.size());
        if (end > start) {
            alternatives.push_back(expected.substr(start, end - start));
        }
        start = end + 1;
    }
    return alternatives;
}

bool isAlmostRight(std::string_view answer, std::string_view expected, CodePage page) {
    if (page != CodePage::Cp857 || isRightAnswer(answer, expected, page)) {
        return false;
    }
    return isRightAnswer(withoutTurkishMarks(matchingForm(answer, page)),
                         withoutTurkishMarks(matchingForm(expected, page)), page);
}

std::string hintedAnswer(std::string_view typed, std::string_view expected, CodePage page) {
    const std::string word = matchingForm(typed, page);
    const std::string wanted = matchingForm(expected, page);
    std::size_t known = 0;
    while (known < word.size() && known < wanted.size() && word[known] == wanted[known]) {
        ++known;
    }
    // The count comes from the matching forms but cuts expected itself, so the hint shows the
    // stored spelling. For DOG, typed DOX matches 2 letters and gives DOG; nothing typed gives D.
    return std::string(expected.substr(0, std::min(known + 1, expected.size())));
}
