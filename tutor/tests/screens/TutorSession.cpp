#include "TutorSession.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

std::filesystem::path scratchDirectory() {
    static std::atomic<int> count{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("tutor-screens-" + std::to_string(getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::string field(std::string_view text, std::size_t width) {
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    return padded;
}

} // namespace

std::string record(std::string_view lesson, std::string_view turkish, std::string_view english) {
    return field(lesson, 2) + field(turkish, 16) + field(english, 16);
}

TutorSession::TutorSession(const std::optional<std::string>& dictionaryBytes)
    : dir(scratchDirectory()), dictionary((dir / "VOCARIN.DAT").string()) {
    if (dictionaryBytes) {
        std::ofstream(dir / "VOCARIN.DAT", std::ios::binary) << *dictionaryBytes;
    }
    terminal.setTimeOfDay(10, 0, 0, 0);
    tutor.randomFraction = [this] {
        if (draws_.empty()) {
            throw std::logic_error("no more scripted random draws");
        }
        const double fraction = draws_.front();
        draws_.pop_front();
        return fraction;
    };
}

TutorSession::~TutorSession() {
    dictionary.close();
    std::filesystem::remove_all(dir);
}

void TutorSession::draw(std::initializer_list<double> fractions) {
    draws_.insert(draws_.end(), fractions);
}

void TutorSession::draw(int times, double fraction) {
    draws_.insert(draws_.end(), times, fraction);
}

void TutorSession::runUntilKeysRunOut() {
    try {
        mainMenu(tutor);
    } catch (const ProgramEnd& end) {
        ADD_FAILURE() << "the program ended with code " << end.exitCode;
    } catch (const DictionaryError& error) {
        ADD_FAILURE() << "file error: " << error.what() << " at " << error.place();
    } catch (const std::runtime_error& error) {
        if (std::string_view(error.what()) != "no more scripted keys") {
            throw;
        }
    }
    EXPECT_TRUE(draws_.empty()) << draws_.size() << " scripted draws left unused";
}

int TutorSession::runToEnd() {
    try {
        mainMenu(tutor);
    } catch (const ProgramEnd& end) {
        EXPECT_TRUE(draws_.empty()) << draws_.size() << " scripted draws left unused";
        return end.exitCode;
    }
}

std::string TutorSession::fileBytes() const {
    std::ifstream in(dir / "VOCARIN.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TutorSession::fileExists() const {
    return std::filesystem::exists(dir / "VOCARIN.DAT");
}
