// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordSource.h"

#include "engine/LearnLetters.h"
#include "engine/WordText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// Out of 32768, the chance that a word is kept in practice: a quarter for a word without a
// practised letter, and a quarter more for each full weight of the letters it holds, so that a
// word with three of the weakest always falls.
constexpr int PracticeKeepBase = 8192;

// A directory opens for reading but never reads, and a FIFO would block the open: only a
// regular file (or a link to one) is a word file.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

WordSource::WordSource(std::string path) : Path(std::move(path)) {}

WordSource::~WordSource() {
    CloseWordSource();
}

bool WordSource::OpenWordSource() {
    CloseWordSource();
    Scan.Restart();
    NoUsableWordTold = false;
    OneWord = false;
    Binary = false;
    if (!OpenByName()) {
        return false;
    }
    ReadSample();
    return true;
}

// The first bytes of a word list tell its language well enough, and whether it is text at all.
void WordSource::ReadSample() {
    std::string sample(SampleBytes, '\0');
    sample.resize(std::fread(sample.data(), 1, sample.size(), WordFile));
    std::rewind(WordFile);
    LetterAlphabet = GuessAlphabet(sample);
    const auto control = std::count_if(sample.begin(), sample.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && !IsWhiteSpace(c)) || byte == 0x7F;
    });
    Binary = sample.find('\0') != std::string::npos ||
             static_cast<std::size_t>(control) * 4 > sample.size();
}

std::vector<std::u32string> WordSource::SampleWords() {
    if (WordFile == nullptr) {
        return {};
    }
    const off_t position = ftello(WordFile);
    std::rewind(WordFile);
    std::string sample(SampleBytes, '\0');
    sample.resize(std::fread(sample.data(), 1, sample.size(), WordFile));
    fseeko(WordFile, position, SEEK_SET);
    if (sample.size() == SampleBytes) {
        sample.resize(std::min(sample.size(), sample.find_last_of(" \t\n\v\f\r")));
    }
    return CollectSampleWords(sample);
}

// A sample that fills SampleBytes is cut before its last run, which may go on past it.
std::vector<std::u32string> WordSource::CollectSampleWords(std::string_view sample) const {
    std::set<std::u32string> words;
    std::array<char, SlotTextSize> run{};
    std::array<char32_t, SlotTextSize> letters{};
    std::size_t start = 0;
    while (start < sample.size()) {
        while (start < sample.size() && IsWhiteSpace(sample[start]))
            ++start;
        std::size_t end = start;
        while (end < sample.size() && !IsWhiteSpace(sample[end]))
            ++end;
        const std::string_view word = sample.substr(start, end - start);
        start = end;
        if (word.size() < 3 || word.size() >= SlotTextSize ||
            std::any_of(word.begin(), word.end(),
                        [](char c) { return IsPunctuation(c) || c == '\0'; }))
            continue;
        std::copy(word.begin(), word.end(), run.begin());
        run[word.size()] = '\0';
        const int count = DecodeLetters(run.data(), letters.data(), SlotTextSize, CaseFolding());
        words.emplace(letters.data(), static_cast<std::size_t>(count));
    }
    return {words.begin(), words.end()};
}

bool WordSource::OpenWordSource(std::string path) {
    Path = std::move(path);
    return OpenWordSource();
}

void WordSource::StartWordSource(int hours, int minutes, int seconds) {
    SeedRandom(static_cast<unsigned>(hours * 100 + minutes * 10 + seconds));
    if (WordFile != nullptr) {
        std::fseek(WordFile, RandomNumber() % 10240, SEEK_SET);
    }
}

void WordSource::CloseWordSource() {
    if (WordFile != nullptr) {
        std::fclose(WordFile);
        WordFile = nullptr;
    }
}

void WordSource::SeedRandom(unsigned seed) {
    Random.Seed(seed);
}

int WordSource::RandomNumber() {
    return Random.Next();
}

// Opens Path on the stream, reusing an open stream through freopen so that a wrap-around
// allocates nothing; on failure the source is closed.
bool WordSource::OpenByName() {
    if (!IsRegularFile(Path)) {
        CloseWordSource();
        return false;
    }
    if (WordFile == nullptr) {
        WordFile = std::fopen(Path.c_str(), "rb");
    } else if (std::freopen(Path.c_str(), "rb", WordFile) == nullptr) {
        std::fclose(WordFile); // releases the stream object that the failed freopen left closed
        WordFile = nullptr;
    }
    if (WordFile == nullptr) {
        return false;
    }
    std::setvbuf(WordFile, StreamBuffer.data(), _IOFBF, StreamBuffer.size());
    return true;
}

// The file may have been replaced or removed since it was opened, so the end of the file opens
// it again by name.
bool WordSource::Reopen() {
    if (!OpenByName()) {
        return false;
    }
    return true; // at the first byte: a word that starts the file falls like any other
}

bool WordSource::ReadRandomLine(Line& line) {
    int readsLeft = ReadsPerWord;
    return ReadRandomLine(line, readsLeft);
}

// Reads and reopens are paid from readsLeft: an empty or one-byte file would otherwise be
// reopened for ever. A skip past the end of the file goes on from its first byte, as if the
// file were a ring, so that a short file is read as often at every byte as a long one.
bool WordSource::ReadRandomLine(Line& line, int& readsLeft) {
    line = Line{};
    if (WordFile == nullptr && !Reopen()) {
        return false;
    }
    while (readsLeft > 0) {
        --readsLeft;
        if (ReadLineAfterSkip(line, RandomNumber() % 80)) {
            return true;
        }
        const off_t wrapped = WrappedPosition();
        readsLeft -= ReopenCost;
        if (!Reopen()) {
            break;
        }
        if (fseeko(WordFile, wrapped, SEEK_SET) == 0 && ReadLineAfterSkip(line, 0)) {
            return true;
        }
    }
    line = Line{};
    return false;
}

// Where a read that ran past the end of the file would be if the file went on from its first
// byte.
off_t WordSource::WrappedPosition() {
    struct stat info {};
    const off_t at = ftello(WordFile);
    if (at < 0 || fstat(fileno(WordFile), &info) != 0 || info.st_size <= 0 || at < info.st_size) {
        return 0;
    }
    return (at - info.st_size) % info.st_size;
}

// Skips forward and reads up to the first line feed or LineReadLimit bytes. The skip stops one
// byte short and reads that byte, which tells whether the first run of the line is a whole word,
// at no more cost than the skip itself; a read at the very start of the file has no such byte.
bool WordSource::ReadLineAfterSkip(Line& line, int skip) {
    if (std::fseek(WordFile, skip - 1, SEEK_CUR) == 0) {
        const int before = getc_unlocked(WordFile);
        if (before == EOF) {
            std::fseek(WordFile, 1, SEEK_CUR); // where the skip went, for WrappedPosition
            return false;
        }
        line.AfterWhiteSpace = IsWhiteSpace(static_cast<char>(before));
    } else {
        line.AfterWhiteSpace = true; // at offset 0 with no skip: the read starts the file
    }
    std::size_t length = 0;
    int c = 0;
    while (length < LineReadLimit && (c = getc_unlocked(WordFile)) != EOF) {
        line.Text[length++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    line.Text[length] = '\0';
    line.Length = length;
    if (length == LineReadLimit && c != '\n') {
        const int next = getc_unlocked(WordFile);
        if (next != EOF) {
            std::ungetc(next, WordFile);
            line.CutAtLimit = !IsWhiteSpace(static_cast<char>(next)) &&
                              !IsWhiteSpace(line.Text[LineReadLimit - 1]);
        }
    }
    return length > 0;
}

// Steps to the next byte. Where the line ends the file is read on from there, without a skip
// (after its last line, from its first byte), so the first word of a line is found like any
// other.
bool WordSource::Advance(Line& line, std::size_t& pos, int& readsLeft) {
    ++pos;
    if (pos < line.Length) {
        return true;
    }
    pos = 0;
    while (readsLeft > 0) {
        --readsLeft;
        if (ReadLineAfterSkip(line, 0)) {
            return true;
        }
        readsLeft -= ReopenCost;
        if (!Reopen()) {
            break;
        }
    }
    line = Line{};
    return false;
}

bool WordSource::StartsWord(const Line& line, std::size_t pos) {
    return !IsWhiteSpace(line.Text[pos]) &&
           (pos > 0 ? IsWhiteSpace(line.Text[pos - 1]) : line.AfterWhiteSpace);
}

// Copies the run that starts at pos into Candidate when the run is a whole word that ends at
// white space or the end of the file; otherwise leaves Candidate empty. A run too long for
// Candidate is cut; AcceptWord then rejects it as too long for a slot.
void WordSource::TakeRun(const Line& line, std::size_t pos) {
    std::size_t length = 0;
    while (pos + length < line.Length && !IsWhiteSpace(line.Text[pos + length]) &&
           length < CandidateSize - 1) {
        Candidate[length] = line.Text[pos + length];
        if (Candidate[length] == '\0') {
            length = 0; // a NUL byte can't be part of a word
            break;
        }
        ++length;
    }
    if (pos + length == line.Length && line.CutAtLimit) {
        length = 0;
    }
    Candidate[length] = '\0';
}

const char* WordSource::NextWord(std::span<const WordSlot> slots) {
    Candidate[0] = '\0';
    if (Binary) {
        return nullptr;
    }
    int readsLeft = ReadsPerWord;
    Line line;
    while (!AcceptWord(Candidate.data(), slots)) {
        if (!ReadRandomLine(line, readsLeft)) {
            return nullptr;
        }
        // The first whole word where the read lands, if it starts near enough; a word cut by
        // the skip is passed over.
        std::size_t pos = 0;
        int passed = 0;
        while (!StartsWord(line, pos) && passed < NearbyWordBytes) {
            if (!Advance(line, pos, readsLeft)) {
                return nullptr;
            }
            ++passed;
        }
        if (StartsWord(line, pos)) {
            TakeRun(line, pos);
            pos += std::strlen(Candidate.data());
        }
        // The next skip goes on from here, so that every part of a long line is within reach.
        std::fseek(WordFile, static_cast<long>(pos) - static_cast<long>(line.Length), SEEK_CUR);
    }
    return Candidate.data();
}

bool WordSource::NoUsableWordInFile() {
    if (NoUsableWordTold || WordFile == nullptr) {
        return false;
    }
    if (Binary) {
        NoUsableWordTold = true;
        return true;
    }
    const off_t position = ftello(WordFile);
    const WordScan::Result result = Scan.ScanPiece(WordFile, CaseFolding());
    fseeko(WordFile, position, SEEK_SET);
    OneWord = result == WordScan::Result::OneWord;
    NoUsableWordTold = result == WordScan::Result::NoneInFile;
    return NoUsableWordTold;
}

bool WordSource::AcceptWord(const char* word, std::span<const WordSlot> slots) {
    std::size_t length = std::strlen(word);
    if (length < 3) {
        return false;
    }
    if (length <= 4 && RandomNumber() < 20000) {
        return false;
    }
    if (length >= SlotTextSize) {
        return false;
    }
    for (const WordSlot& slot : slots) {
        if (slot.X != 0 && SameIgnoringCase(slot.Text.data(), word, CaseFolding())) {
            return false;
        }
    }
    for (const char* c = word; *c != '\0'; ++c) {
        if (IsPunctuation(*c)) {
            return false;
        }
    }
    if (!MadeOfLearntLetters(word)) {
        return false;
    }
    return PracticeLetterCount == 0 || KeptInPractice(word);
}

void WordSource::SetLearntLetters(std::span<const char32_t> letters) {
    LearntLetters.clear();
    for (const char32_t letter : letters) {
        LearntLetters.push_back(FoldCase(letter, CaseFolding()));
    }
}

bool WordSource::MadeOfLearntLetters(const char* word) const {
    if (LearntLetters.empty()) {
        return true;
    }
    std::array<char32_t, SlotTextSize> letters{};
    const int count = DecodeLetters(word, letters.data(), SlotTextSize, CaseFolding());
    return MadeOf({letters.data(), static_cast<std::size_t>(count)}, LearntLetters);
}

void WordSource::SetPracticeLetters(std::span<const PracticeLetter> letters) {
    PracticeLetterCount = 0;
    for (const PracticeLetter& letter : letters) {
        if (PracticeLetterCount < MaxPracticeLetters) {
            PracticeLetters[PracticeLetterCount++] = {FoldCase(letter.Letter, CaseFolding()),
                                                      letter.Weight};
        }
    }
}

bool WordSource::KeptInPractice(const char* word) {
    std::array<char32_t, SlotTextSize> letters{};
    const int count = DecodeLetters(word, letters.data(), SlotTextSize, CaseFolding());
    double weight = 0;
    for (std::size_t k = 0; k < PracticeLetterCount; ++k) {
        if (std::find(letters.begin(), letters.begin() + count, PracticeLetters[k].Letter) !=
            letters.begin() + count) {
            weight += PracticeLetters[k].Weight;
        }
    }
    const int odds = PracticeKeepBase + static_cast<int>(std::lround(PracticeKeepBase * weight));
    return RandomNumber() < odds;
}
