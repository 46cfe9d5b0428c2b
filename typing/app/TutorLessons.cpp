// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TutorLessons.h"

#include "dictionary/AppendJournal.h"
#include "engine/LearnLetters.h"
#include "lessons/DictionaryContent.h"
#include "lessons/LearnerEnvironment.h"
#include "lessons/LessonCards.h"
#include "lessons/LessonPairs.h"
#include "lessons/ReviewWriter.h"
#include "review/ParametersFile.h"
#include "review/ReviewLog.h"
#include "text/Answers.h"
#include "text/CodePage.h"
#include "text/Selection.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// A dictionary holds at most this many bytes; a larger file is a word list.
constexpr std::uintmax_t LARGEST_DICTIONARY = std::uintmax_t{MAX_RECORDS} * RECORD_LENGTH;

// Every word list is asked at start whether it is a dictionary: through stdio rather than a C++
// stream, whose first use sets up the C++ library's locales, a few hundred kilobytes of memory;
// and a file whose size is no whole number of records is not read at all.
std::optional<std::string> DictionaryBytes(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0 || info.st_size <= 0 ||
        static_cast<std::uintmax_t>(info.st_size) > LARGEST_DICTIONARY ||
        info.st_size % RECORD_LENGTH != 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        !isDictionaryContent(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

LessonMode LessonModeOf(PlayMode mode) {
    switch (mode) {
    case PlayMode::CopyTurkish:
    case PlayMode::HearTurkish:
        return LessonMode::CopyTurkish;
    case PlayMode::CopyEnglish:
        return LessonMode::CopyEnglish;
    case PlayMode::TurkishToEnglish:
        return LessonMode::TurkishToEnglish;
    case PlayMode::EnglishToTurkish:
        break;
    }
    return LessonMode::EnglishToTurkish;
}

CodePage PageOf(int number, std::optional<CodePage> fromEnvironment, std::string_view bytes) {
    return codepage::chosenFor(codepage::withNumber(number), fromEnvironment, bytes);
}

// The alternatives of a wanted word, each as it may be typed, once.
void AddAlternatives(std::string_view wanted, CodePage page, std::vector<std::string>& answers) {
    for (const std::string_view alternative : answerAlternatives(wanted)) {
        std::string answer = codepage::toUtf8(page, alternative);
        if (std::find(answers.begin(), answers.end(), answer) == answers.end()) {
            answers.push_back(std::move(answer));
        }
    }
}

} // namespace

struct TutorLessons::Core {
    LessonsChoice choice;
    CodePage page = CodePage::Cp437;
    std::vector<DictionaryLesson> lessons;
    LessonPairs pairs;
    std::vector<std::string> shown;    // UTF-8, for each pair; empty for one too long to fall
    std::vector<std::string> meanings; // UTF-8, for each pair
    // The answers of every pair one after another, UTF-8: pair p's from answersStart[p] on.
    std::vector<std::string> answers;
    std::vector<const char*> answerTexts;
    std::vector<std::size_t> answersStart;
    int leftOut = 0;
    std::string logNotice;
    std::optional<LessonCards> cards; // in a meaning mode only
    std::string parametersNotice;     // why the learner's weights were refused, if they were
    std::unique_ptr<ReviewWriter> writer;
    std::optional<std::string> notice; // an import cut short, undone as the pairs were read
    std::vector<std::size_t> dueFirst;
    std::size_t nextDue = 0;
    bool dueFirstOn = true;
    // Under Learn letters: for each pair, whether an answer is made of the letters learnt, and
    // the pairs that can fall by that rule; both empty when every pair may fall.
    std::vector<bool> learnt;
    std::vector<int> learntPairs;
    std::function<int()> random;

    bool meaningTyped() const { return typesMeaning(LessonModeOf(choice.Mode)); }
    void collectAnswers();
};

// What typing each pair right may give: its shown word where it is copied; else each
// alternative of its meaning and of the meanings of the pairs that show the same word.
void TutorLessons::Core::collectAnswers() {
    for (std::size_t index = 0; index < pairs.pairs.size(); ++index) {
        answersStart.push_back(answers.size());
        std::vector<std::string> texts;
        if (!meaningTyped()) {
            texts.push_back(shown[index]);
        } else {
            std::size_t pair = index;
            do {
                AddAlternatives(pairs.pairs[pair].wanted, page, texts);
                pair = pairs.pairs[pair].nextSameShown;
            } while (pair != index);
        }
        texts.resize(std::min<std::size_t>(texts.size(), LessonDeck::MaxAnswers));
        answers.insert(answers.end(), texts.begin(), texts.end());
    }
    answersStart.push_back(answers.size());
    for (const std::string& answer : answers) {
        answerTexts.push_back(answer.c_str());
    }
}

TutorLessons::TutorLessons(std::unique_ptr<Core> core) : core_(std::move(core)) {}

TutorLessons::~TutorLessons() = default;

std::unique_ptr<TutorLessons>
TutorLessons::Open(const std::string& path, const LessonsChoice& choice,
                   const std::function<const char*(const char*)>& getVariable,
                   std::function<int()> random) {
    std::optional<std::string> undone;
    try {
        undone = undoInterruptedImport(path); // before the pairs are read
    } catch (const FileError&) {
        // Read as it is: the tutor meets the same fault and reports it.
    }
    const std::optional<std::string> bytes = DictionaryBytes(path);
    if (!bytes) {
        return nullptr;
    }
    const LearnerEnvironment learner = learnerEnvironment(getVariable);
    auto lessons = std::make_unique<Core>();
    lessons->notice = std::move(undone);
    lessons->random = std::move(random);
    lessons->page = PageOf(choice.CodePage, learner.codePage, *bytes);
    lessons->choice = choice;
    lessons->choice.CodePage = codepage::numberOf(lessons->page);
    lessons->lessons = dictionaryLessons(*bytes);
    const LessonMode mode = LessonModeOf(choice.Mode);
    const std::string chosen = choice.Lessons.empty() ? "" : expandSelection(choice.Lessons);
    lessons->pairs = lessonPairs(*bytes, chosen, mode);
    lessons->leftOut = lessons->pairs.leftOutWithSpace;
    // Only what a slot can hold falls: a word of national letters may be too long in UTF-8.
    for (const LessonPair& pair : lessons->pairs.pairs) {
        std::string shown = codepage::toUtf8(lessons->page, pair.shown);
        if (shown.size() >= SlotTextSize) {
            ++lessons->leftOut;
            shown.clear();
        }
        lessons->shown.push_back(std::move(shown));
        std::string meaning = codepage::toUtf8(lessons->page, pair.wanted);
        meaning.resize(std::min<std::size_t>(meaning.size(), MeaningTextSize - 1));
        lessons->meanings.push_back(std::move(meaning));
    }
    lessons->collectAnswers();
    if (lessons->meaningTyped()) {
        const std::string logPath = ReviewLog::besideDictionary(path);
        ReviewLog log(logPath);
        try {
            log.load();
            log.mergeConflictCopies();
            lessons->logNotice = log.takeNotice();
        } catch (const FileError&) {
            // The writer meets the same fault at the first answer and tells it after the game.
        }
        StoredParameters weights = readParameters(parametersBesideDictionary(path));
        lessons->parametersNotice = std::move(weights.notice);
        lessons->cards.emplace(*bytes, lessons->page, log.content(), lessons->pairs, mode,
                               systemReviewDay(learner.review.dayStarts), learner.review,
                               weights.parameters);
        lessons->dueFirst = lessons->cards->dueFirst(learner.review);
        lessons->writer = std::make_unique<ReviewWriter>(logPath);
    }
    return std::unique_ptr<TutorLessons>(new TutorLessons(std::move(lessons)));
}

const LessonsChoice& TutorLessons::Choice() const {
    return core_->choice;
}

bool TutorLessons::KeepsDottedI() const {
    return core_->page == CodePage::Cp857;
}

std::string TutorLessons::SelectionOf(const std::vector<std::string>& fields) {
    return lessonSelection(fields);
}

std::vector<LessonEntry> TutorLessons::Lessons() const {
    const std::string& selection = core_->choice.Lessons;
    const std::string chosen = expandSelection(selection);
    std::vector<LessonEntry> entries;
    for (const DictionaryLesson& lesson : core_->lessons) {
        std::string field = lesson.field;
        field.resize(2, ' ');
        entries.push_back(
            {lesson.field, lesson.pairs, !selection.empty() && takesLessonField(chosen, field)});
    }
    return entries;
}

int TutorLessons::Playable() const {
    return static_cast<int>(
        std::ranges::count_if(core_->shown, [](const std::string& word) { return !word.empty(); }));
}

int TutorLessons::LeftOut() const {
    return core_->leftOut;
}

Alphabet TutorLessons::TypedLetters() const {
    const PlayMode mode = core_->choice.Mode;
    return mode == PlayMode::CopyTurkish || mode == PlayMode::EnglishToTurkish ||
                   mode == PlayMode::HearTurkish
               ? Alphabet::Turkish
               : Alphabet::Latin;
}

void TutorLessons::SetDueFirst(bool on) {
    core_->dueFirstOn = on;
}

std::optional<std::string> TutorLessons::TakeNotice() {
    return std::exchange(core_->notice, std::nullopt);
}

std::string TutorLessons::TakeLogNotice() {
    return std::exchange(core_->logNotice, {});
}

std::optional<std::string> TutorLessons::TakeParametersNotice() {
    if (core_->parametersNotice.empty()) {
        return std::nullopt;
    }
    return std::exchange(core_->parametersNotice, {});
}

std::optional<std::string> TutorLessons::TakeReviewFailure() {
    if (!core_->writer) {
        return std::nullopt;
    }
    core_->writer->flush(); // the end of a game: every answer on the disk, or why not
    return core_->writer->takeFailure();
}

bool TutorLessons::OnScreen(int pair, std::span<const WordSlot> slots) const {
    return std::ranges::any_of(slots, [&](const WordSlot& slot) {
        return slot.X != 0 && slot.Pair >= 0 &&
               core_->shown[static_cast<std::size_t>(slot.Pair)] ==
                   core_->shown[static_cast<std::size_t>(pair)];
    });
}

std::vector<std::u32string> TutorLessons::AnswerWords() const {
    std::set<std::u32string> words;
    std::vector<char32_t> letters;
    for (std::size_t pair = 0; pair < core_->shown.size(); ++pair) {
        if (core_->shown[pair].empty()) {
            continue;
        }
        for (const char* answer : AnswerTexts(static_cast<int>(pair))) {
            letters.resize(std::char_traits<char>::length(answer) + 1);
            const int count = DecodeLetters(answer, letters.data(),
                                            static_cast<int>(letters.size()), CaseFolding());
            words.emplace(letters.data(), static_cast<std::size_t>(count));
        }
    }
    return {words.begin(), words.end()};
}

void TutorLessons::SetLearntLetters(std::span<const char32_t> letters) {
    core_->learnt.clear();
    core_->learntPairs.clear();
    if (letters.empty()) {
        return;
    }
    std::vector<char32_t> folded;
    for (const char32_t letter : letters) {
        folded.push_back(FoldCase(letter, CaseFolding()));
    }
    const auto madeOfLearnt = [&](const char* answer) {
        std::vector<char32_t> read(std::char_traits<char>::length(answer) + 1);
        const int count =
            DecodeLetters(answer, read.data(), static_cast<int>(read.size()), CaseFolding());
        return MadeOf({read.data(), static_cast<std::size_t>(count)}, folded);
    };
    std::vector<bool> learnt(core_->shown.size());
    for (std::size_t pair = 0; pair < learnt.size(); ++pair) {
        learnt[pair] = !core_->shown[pair].empty() &&
                       std::ranges::any_of(AnswerTexts(static_cast<int>(pair)), madeOfLearnt);
        if (learnt[pair]) {
            core_->learntPairs.push_back(static_cast<int>(pair));
        }
    }
    if (core_->learntPairs.empty()) {
        return;
    }
    core_->learnt = std::move(learnt);
    // The due pairs not given yet whose letters are learnt come first, in the queue's order; the
    // others wait behind them until their letters are.
    std::stable_partition(core_->dueFirst.begin() + static_cast<std::ptrdiff_t>(core_->nextDue),
                          core_->dueFirst.end(),
                          [this](std::size_t pair) { return bool(core_->learnt[pair]); });
}

// The due cards first, in the order of the tutor's queue; then any pair at random. A pair whose
// word is on screen already waits, so that one answer never fits two falling words. Under Learn
// letters only the pairs of the letters learnt are drawn.
int TutorLessons::NextPair(std::span<const WordSlot> slots) {
    const std::vector<bool>& learnt = core_->learnt;
    while (core_->dueFirstOn && core_->nextDue < core_->dueFirst.size()) {
        const std::size_t due = core_->dueFirst[core_->nextDue];
        if (!learnt.empty() && !learnt[due]) {
            break; // the rest of the queue waits for its letters
        }
        ++core_->nextDue;
        const int pair = static_cast<int>(due);
        if (!core_->shown[due].empty() && !OnScreen(pair, slots)) {
            return pair;
        }
    }
    const std::vector<int>& pairs = core_->learntPairs;
    const int drawn = static_cast<int>(learnt.empty() ? core_->shown.size() : pairs.size());
    constexpr int DRAWS = 20;
    for (int draw = 0; draw < DRAWS && drawn > 0; ++draw) {
        const int index = core_->random() % drawn;
        const int pair = learnt.empty() ? index : pairs[static_cast<std::size_t>(index)];
        if (!core_->shown[static_cast<std::size_t>(pair)].empty() && !OnScreen(pair, slots)) {
            return pair;
        }
    }
    return -1;
}

const char* TutorLessons::ShownWord(int pair) const {
    return core_->shown[static_cast<std::size_t>(pair)].c_str();
}

const char* TutorLessons::Meaning(int pair) const {
    return core_->meanings[static_cast<std::size_t>(pair)].c_str();
}

bool TutorLessons::Answers(int pair, const char* typed) const {
    const std::optional<std::string> bytes = codepage::fromTypedText(core_->page, typed);
    return bytes && answersPair(core_->pairs, static_cast<std::size_t>(pair), *bytes, core_->page);
}

bool TutorLessons::TypesMeaning() const {
    return core_->meaningTyped();
}

Folding TutorLessons::CaseFolding() const {
    return FoldingOf(TypedLetters());
}

std::span<const char* const> TutorLessons::AnswerTexts(int pair) const {
    const auto index = static_cast<std::size_t>(pair);
    return std::span<const char* const>(core_->answerTexts)
        .subspan(core_->answersStart[index],
                 core_->answersStart[index + 1] - core_->answersStart[index]);
}

void TutorLessons::Outcome(int pair, bool typedInTime) {
    if (!core_->cards) {
        return; // a copied word is no review
    }
    const std::optional<ReviewEntry> review =
        core_->cards->answer(static_cast<std::size_t>(pair),
                             typedInTime ? Grade::Good : Grade::Again, std::time(nullptr));
    if (review) {
        core_->writer->add(*review);
    }
}
