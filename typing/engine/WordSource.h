#pragma once

// PUBLIC PART FIXED BY THE LEAD (the window layer calls these); the rest is the engine owner's.
#include <string>

class WordSource {
public:
    // path is "KLAVIRUN.DAT" in the program, a fixture file in tests.
    explicit WordSource(std::string path = "KLAVIRUN.DAT");
    ~WordSource();
    WordSource(const WordSource&) = delete;
    WordSource& operator=(const WordSource&) = delete;

    bool OpenWordSource();                                      // false when the file can't be opened
    void StartWordSource(int hours, int minutes, int seconds); // seed and initial random skip
    void CloseWordSource();

    void SeedRandom(unsigned seed);
    int RandomNumber(); // 0..32767
};
