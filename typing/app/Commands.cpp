// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Menu commands, check marks and the program's message boxes.
#include "app/Commands.h"

#include "app/Program.h"
#include "app/RememberedSettings.h"
#include "app/Texts.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Carries out a menu command and shows the program's message boxes. A command that toggles
// something flips its state, brings the check mark into line and then saves the choice if a
// settings store is present; without one the choice lasts only for this run. The result says
// whether the id was known, so a caller can pass other commands on. The warning functions each
// build a text and end in one shared box, while the fatal path also writes to standard error and
// asks the message loop to quit.
bool Program::DoCommand(HWND hwnd, USHORT id) {
    switch (id) {
    case IDM_EXIT:
        // Posted rather than sent, so this call returns before the window handles the close.
        WinPostMsg(hwnd, WM_CLOSE, 0, 0);
        return true;
    case IDM_RESTART:
        ReadLessonsAgain();
        engine_->RestartGame();
        return true;
    case IDM_ABOUT:
        About(hwnd);
        return true;
    case IDM_SOUND:
        Game.SoundOn = Game.SoundOn ? 0 : 1;
        SetCheck(IDM_SOUND, Game.SoundOn);
        if (keeping_.Settings)
            SaveSound(*keeping_.Settings, Game.SoundOn);
        return true;
    case IDM_CASE:
        Game.RespectCase = Game.RespectCase ? 0 : 1;
        SetCheck(IDM_CASE, Game.RespectCase);
        if (keeping_.Settings)
            SaveRespectCase(*keeping_.Settings, Game.RespectCase);
        return true;
    case IDM_HARD:
    case IDM_MEDIUM:
    case IDM_EASY:
        // Game.Difficulty is used as the menu id of the item checked until now, so its mark is
        // cleared before the new difficulty is set. Choosing the current item again clears and
        // restores the same mark.
        SetCheck(static_cast<USHORT>(Game.Difficulty), false);
        engine_->SetDifficulty(id);
        SetCheck(id, true);
        if (keeping_.Settings)
            SaveDifficulty(*keeping_.Settings, id);
        return true;
    case IDM_WORDLIST:
        ChooseWordList(hwnd);
        return true;
    case IDM_RESULTS:
        ShowResults(hwnd);
        return true;
    case IDM_PRACTICE:
        SetPractice(!practice_);
        UpdatePracticeLetters(); // the menu names them now, also under a finished game
        if (keeping_.Settings)
            SavePractiseWeakKeys(*keeping_.Settings, practice_);
        return true;
    case IDM_LEARN:
        learn_ = !learn_;
        SetCheck(IDM_LEARN, learn_);
        practiceLettersSet_ = false;
        UpdatePracticeLetters();
        if (keeping_.Settings)
            SaveLearnLetters(*keeping_.Settings, learn_);
        return true;
    case IDM_FIGURES:
        showFigures_ = !showFigures_;
        SetCheck(IDM_FIGURES, showFigures_);
        // The null rectangle marks the entire window for repainting, so the figures appear or go
        // at once.
        WinInvalidateRect(hwnd, nullptr, FALSE);
        if (keeping_.Settings)
            SaveShowFigures(*keeping_.Settings, showFigures_);
        return true;
    case IDM_LESSONS:
        ChooseLessons(hwnd);
        return true;
    case IDM_SPEAK:
        speakWords_ = !speakWords_;
        SetCheck(IDM_SPEAK, speakWords_);
        if (keeping_.Settings)
            SaveSpeakWords(*keeping_.Settings, speakWords_);
        return true;
    case IDM_HEAR:
        SetHearWords(!hearWords_);
        if (keeping_.Settings)
            SaveHearAndType(*keeping_.Settings, hearWords_);
        // Unlike the speaking option above, this one starts the game again, after the choice has
        // been saved.
        engine_->RestartGame();
        return true;
    case IDM_DUEFIRST:
        SetDueFirst(!dueFirst_);
        if (keeping_.Settings)
            SaveDueWordsFirst(*keeping_.Settings, dueFirst_);
        return true;
    default:
        return false;
    }
}

// The first MIA_CHECKED is the mask of attributes to change, so others, such as a disabled state,
// stay as they are. TRUE makes the menu look for the item in its submenus too.
void Program::SetCheck(USHORT id, bool on) {
    WinSendMsg(handles_.hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
               MPFROM2SHORT(MIA_CHECKED, on ? MIA_CHECKED : 0));
}

void Program::About(HWND hwnd) {
    WinMessageBox(HWND_DESKTOP, hwnd, AboutText, AboutTitle, 1001, MB_OK | MB_ICONEXCLAMATION);
}

// format must take exactly one int. The text is cut at 79 characters, so this is for short
// messages; those that carry a name go through WarnText.
void Program::Warn(HWND owner, const char* format, int value) {
    char text[80];
    std::snprintf(text, sizeof text, format, value);
    WarnText(owner, text);
}

void Program::WarnText(HWND owner, const char* format, const std::string& text) {
    // format must hold one %s. Its two characters are counted in the length but not printed, which
    // leaves room for the ending zero: "No %s" with "abc" gets 5 + 3 = 8 bytes and needs 7.
    std::vector<char> made(std::char_traits<char>::length(format) + text.size());
    std::snprintf(made.data(), made.size(), format, text.c_str());
    WarnText(owner, made.data());
}

// The warning box for a text made already, which may name a file and so be of any length.
void Program::WarnText(HWND owner, const std::string& text) {
    if (Game.SoundOn) {
        services_.Beep(1000, 100);
        services_.Beep(2000, 100);
        services_.Beep(3000, 100);
    }
    // The wait comes before the box, and also when the sound is off.
    services_.Sleep(2000);
    WinMessageBox(HWND_DESKTOP, owner, text.c_str(), WarnTitle, 1001,
                  MB_OK | MB_INFORMATION | MB_MOVEABLE);
}

void Program::FatalError(HWND owner, HWND hwnd) {
    // Set before anything else, so the failure is on record even if there is no error information
    // to show.
    failed_ = true;
    if (Game.SoundOn)
        services_.Beep(100, 50);
    // Null when the window system has recorded no error for this thread; then nothing is shown and
    // only the quit below remains.
    if (PERRINFO info = WinGetErrorInfo(handles_.hab)) {
        const auto* block = reinterpret_cast<const char*>(info);
        SHORT offset = 0;
        // The block holds offsets from its own start, not pointers: offaoffszMsg leads to an array
        // of offsets, and the first of those leads to the message. memcpy reads it without
        // assuming that the address is aligned for a SHORT.
        std::memcpy(&offset, block + info->offaoffszMsg, sizeof offset);
        const char* text = block + offset;
        // Where no box can be shown, the terminal is the only place left to say why.
        std::fprintf(stderr, "klavirun: %s\n", text);
        if (owner && hwnd)
            WinMessageBox(HWND_DESKTOP, owner, text, ErrorTitle, 1001,
                          MB_CANCEL | MB_ERROR | MB_MOVEABLE);
        // text points into this block, so it is freed only after both uses.
        WinFreeErrorInfo(info);
    }
    // Outside the test above, so the program is told to quit whether or not a reason was found.
    WinPostMsg(hwnd, WM_QUIT, 0, 0);
}
