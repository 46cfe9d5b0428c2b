// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t RECORD = 34;

std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 437 spelling of a code page 857 word: Ş, Ğ and İ, which 437 lacks, written S, G and I.
std::string in437Spelling(std::string_view bytes857) {
    std::string spelled(bytes857);
    for (char& c : spelled) {
        switch (static_cast<unsigned char>(c)) {
        case 0x9E:
            c = 'S';
            break;
        case 0xA6:
            c = 'G';
            break;
        case 0x98:
            c = 'I';
            break;
        default:
            break;
        }
    }
    return spelled;
}

// The starter dictionary in Turkish spelling: the same checks as the 437 one (whole records,
// twelve lessons of 20 pairs or more, capitals only, no blanks a drill would trip over), and
// word for word the 437 dictionary once its letters are spelled the 437 way.
TEST(StarterDictionaries, theTurkishOneHoldsTheSameWordsInRealSpelling) {
    const std::string turkish = fileBytes(STARTER_DICTIONARY_857);
    const std::string plain = fileBytes(STARTER_DICTIONARY);
    ASSERT_FALSE(turkish.empty());
    EXPECT_EQ(turkish.size() % RECORD, 0U);
    EXPECT_EQ(in437Spelling(turkish), plain);

    std::map<std::string, int> pairsPerLesson;
    for (std::size_t at = 0; at + RECORD <= turkish.size(); at += RECORD) {
        const std::string_view record = std::string_view(turkish).substr(at, RECORD);
        const std::string lesson(record.substr(0, 2));
        ASSERT_TRUE(lesson == "10" || lesson == "11" || lesson == "12" ||
                    (lesson[0] >= '1' && lesson[0] <= '9' && lesson[1] == ' '))
            << lesson;
        ++pairsPerLesson[lesson];
        for (const auto& [field, language] :
             {std::pair{record.substr(2, 16), Language::Turkish},
              std::pair{record.substr(18, 16), Language::English}}) {
            EXPECT_NE(field[0], ' ') << field;
            EXPECT_EQ(upperCase(field, CodePage::Cp857, language), field) << field;
            const auto end = field.find_last_not_of(' ');
            EXPECT_EQ(field.substr(0, end).find("  "), std::string::npos) << field;
        }
    }
    EXPECT_EQ(pairsPerLesson.size(), 12U);
    for (const auto& [lesson, pairs] : pairsPerLesson) {
        EXPECT_GE(pairs, 20) << lesson;
    }
    // The letters that 437 lacks are there: EŞ and AĞABEY, İYİ.
    for (const char* word : {"E\x9E ",
                             "A\xA6"
                             "ABEY",
                             "\x98Y\x98 "}) {
        EXPECT_NE(turkish.find(word), std::string::npos) << word;
    }
}

} // namespace
