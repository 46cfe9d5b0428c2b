// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimulatedLearner.h"

#include "review/CardDeck.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::int64_t HISTORY_START = 1767571200;

WordRecord pairOf(std::size_t n) {
    DictionaryFile fields;
    fields.blankRecord();
    fields.setLesson(1);
    fields.setTurkish("T" + std::to_string(n));
    fields.setEnglish("E" + std::to_string(n));
    return fields.record();
}

} // namespace

SimulatedLearner simulatedLearner() {
    std::ifstream file(FSRS_TEST_DATA "/simulated-learner.history");
    if (!file) {
        throw std::runtime_error("no " FSRS_TEST_DATA "/simulated-learner.history");
    }
    SimulatedLearner learner;
    std::vector<std::vector<std::pair<int, int>>> cards;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("# reference ") || line.starts_with("# defaults ")) {
            const auto colon = line.find(": ");
            // For a line "# reference items: 12" the key is "reference items", without the leading
            // mark, and the value is 12.
            learner.reference[line.substr(2, colon - 2)] = std::stod(line.substr(colon + 2));
        } else if (!line.starts_with('#') && !line.empty()) {
            std::istringstream pairs(line);
            cards.emplace_back();
            for (std::string pair; pairs >> pair;) {
                const auto colon = pair.find(':');
                cards.back().emplace_back(std::stoi(pair.substr(0, colon)),
                                          std::stoi(pair.substr(colon + 1)));
            }
        }
    }
    // Two cards share a pair, so the count rounds up: 5 cards need 3 records, and an odd last card
    // still has one.
    for (std::size_t r = 0; r < (cards.size() + 1) / 2; ++r) {
        learner.records.push_back(pairOf(r + 1));
    }
    // Used only to turn card numbers into entries; being const, it takes in none of the history.
    const CardDeck deck(learner.records, CodePage::Cp437,
                        LearnerCalendar(0, [](std::int64_t) { return 0; }));
    for (std::size_t card = 0; card < cards.size(); ++card) {
        int previousDay = -1;
        int hour = 0;
        for (const auto& [day, grade] : cards[card]) {
            // Days 4, 4, 5 give hours 0, 1, 0. This relies on a card's reviews of one day standing
            // next to each other in its line.
            hour = day == previousDay ? hour + 1 : 0;
            previousDay = day;
            // Card 7's first review on day 2 falls at 10:00:07 of that day. With 1,000 cards the
            // card number stays below 3,600, so it cannot run into the next hour.
            const std::int64_t time = HISTORY_START + day * SECONDS_PER_DAY + (10 + hour) * 3600 +
                                      static_cast<std::int64_t>(card);
            learner.entries.push_back(
                deck.entryFor(static_cast<int>(card), time, static_cast<Grade>(grade)));
        }
    }
    return learner;
}
