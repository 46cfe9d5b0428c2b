#include "WordSource.h"

#include "WordText.h"

#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {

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
    return OpenByName();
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
    std::fseek(WordFile, 1, SEEK_SET); // the first byte is passed over after every wrap-around
    return true;
}

bool WordSource::ReadRandomLine(Line& line) {
    int readsLeft = ReadsPerWord;
    return ReadRandomLine(line, readsLeft);
}

// Reads and reopens are paid from readsLeft: an empty or one-byte file would otherwise be
// reopened for ever.
bool WordSource::ReadRandomLine(Line& line, int& readsLeft) {
    line[0] = '\0';
    if (WordFile == nullptr && !Reopen()) {
        return false;
    }
    while (readsLeft > 0) {
        --readsLeft;
        std::fseek(WordFile, RandomNumber() % 80, SEEK_CUR);
        if (std::fgets(line.data(), LineReadLimit + 1, WordFile) != nullptr) {
            return true;
        }
        readsLeft -= ReopenCost;
        if (!Reopen()) {
            break;
        }
    }
    line[0] = '\0';
    return false;
}

// A NUL byte ends a line's text, so a read that starts on one is passed over like white space
// rather than taken for the end of the file.
bool WordSource::ReadNonEmptyLine(Line& line, int& readsLeft) {
    do {
        if (!ReadRandomLine(line, readsLeft)) {
            return false;
        }
    } while (line[0] == '\0');
    return true;
}

// Steps to the next character, reading a fresh line when this one ends.
bool WordSource::Advance(Line& line, int& pos, int& readsLeft) {
    ++pos;
    if (line[pos] != '\0') {
        return true;
    }
    pos = 0;
    return ReadNonEmptyLine(line, readsLeft);
}

const char* WordSource::NextWord(std::span<const WordSlot> slots) {
    Candidate[0] = '\0';
    int readsLeft = ReadsPerWord;
    Line line;
    while (!AcceptWord(Candidate.data(), slots)) {
        if (!ReadNonEmptyLine(line, readsLeft)) {
            return nullptr;
        }
        int pos = 0;
        // A read starts after a random skip, so the first word of the line is usually cut.
        while (!IsWhiteSpace(line[pos])) {
            if (!Advance(line, pos, readsLeft)) {
                return nullptr;
            }
        }
        // A line read here is taken from its first character, even when the skip cut its word.
        while (IsWhiteSpace(line[pos])) {
            if (!Advance(line, pos, readsLeft)) {
                return nullptr;
            }
        }
        // A run too long for Candidate is cut; AcceptWord then rejects it as too long for a slot.
        int length = 0;
        for (; length < CandidateSize - 1; ++length) {
            char c = line[pos + length];
            if (c == '\0' || IsWhiteSpace(c)) {
                break;
            }
            Candidate[length] = c;
        }
        Candidate[length] = '\0';
    }
    return Candidate.data();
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
        if (slot.X != 0 && SameIgnoringCase(slot.Text.data(), word)) {
            return false;
        }
    }
    for (const char* c = word; *c != '\0'; ++c) {
        if (IsPunctuation(*c)) {
            return false;
        }
    }
    return true;
}
