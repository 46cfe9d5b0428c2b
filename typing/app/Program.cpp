// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up, the message loop and the client window procedure.
#include "app/Program.h"

#include "app/Commands.h"
#include "app/InstallPaths.h"
#include "app/KeyboardLayouts.h"
#include "app/RememberedSettings.h"
#include "app/Texts.h"
#include "app/WordFileCheck.h"

#include <cstdio>
#include <cstdlib>

// Runs the game window from start-up through the message loop to tear-down. StartUp registers
// ClientWindowProc, which hands each message to the engine, the painting or a command; timer 1
// drives the game. The members are built in the order the class declares them, not the order
// written here: wordFile_ must come before words_, which is made from it, and words_ before
// engine_, which keeps using it and Game.
Program::Program(WindowHandles& handles, PlatformServices& services, std::string wordFile,
                 Keeping keeping, bool rememberList)
    : handles_(handles), services_(services), wordFile_(std::move(wordFile)),
      keeping_(std::move(keeping)), words_(std::make_unique<WordSource>(wordFile_)),
      engine_(std::make_unique<GameEngine>(Game, *words_, services)), rememberList_(rememberList) {}

int Program::Run() {
    StartUp();
    MessageLoop();
    return ShutDown();
}

// A failed step does not stop start-up: FatalError posts WM_QUIT, the later steps fail in turn,
// and the message loop ends at once.
void Program::StartUp() {
    // Done before the window is made, so that the settings CreateClient applies come on top of the
    // reset state.
    engine_->ResetGame();
    // A layout file gone wrong costs its keyboard only, said once where a packager looks.
    if (const std::string problems = LoadKeyboardLayouts(keeping_.KeyboardsDir); !problems.empty())
        std::fprintf(stderr, "%s: keyboard layouts skipped: %s\n", ProgramName, problems.c_str());
    PmSetProgramName(ProgramName);
    handles_.hab = WinInitialize(0);
    if (!handles_.hab)
        FatalError(0, 0);
    handles_.hmq = WinCreateMsgQueue(handles_.hab, 0);
    if (!handles_.hmq)
        FatalError(handles_.hwndFrame, handles_.hwndClient);
    // The window class keeps this pointer, so the Program must stay in place until ShutDown has
    // destroyed the window.
    const auto proc = [this](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        return ClientWindowProc(hwnd, msg, mp1, mp2);
    };
    if (!WinRegisterClass(handles_.hab, ClassName, proc, CS_SIZEREDRAW, 0))
        FatalError(handles_.hwndFrame, handles_.hwndClient);
    ULONG createFlags = FCF_STANDARD;
    // WM_CREATE is handled while the window is being made. CreateClient therefore works with the
    // handle it is passed, as hwndClient may not be filled in yet.
    handles_.hwndFrame =
        WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &createFlags, ClassName, FirstTitle, 0,
                           &KlavirunResources, ID_RESOURCES, &handles_.hwndClient);
    if (!handles_.hwndFrame)
        FatalError(0, handles_.hwndClient);
    WinSetWindowText(handles_.hwndFrame, Title);
    // Started last, when CreateClient may have replaced the period: a remembered difficulty of 700
    // gives a tick every 700 ms.
    WinStartTimer(handles_.hab, handles_.hwndClient, 1, static_cast<ULONG>(Game.TickPeriod));
}

void Program::MessageLoop() {
    QMSG qmsg;
    // WinGetMsg gives false for WM_QUIT, which ends the loop; closing the window and a failed
    // start-up both end the game by posting it.
    while (WinGetMsg(handles_.hab, &qmsg, 0, 0, 0))
        WinDispatchMsg(handles_.hab, &qmsg);
}

// Undoes StartUp in reverse: the window goes before its queue, and the queue before the anchor
// block. Clearing handles_ at the end leaves no stale handle to those who share the struct.
int Program::ShutDown() {
    WinStopTimer(handles_.hab, handles_.hwndClient, 1);
    WinDestroyWindow(handles_.hwndFrame);
    WinDestroyMsgQueue(handles_.hmq);
    WinTerminate(handles_.hab);
    handles_ = WindowHandles{};
    return failed_ ? 1 : 0;
}

// The engine reads the flags of WM_CHAR as the window system gives them.
static_assert(GameEngine::KC_CHAR == KC_CHAR && GameEngine::KC_KEYUP == KC_KEYUP);

// A case returns 0 once it has dealt with its message; other messages, and commands DoCommand does
// not know, go on to the default procedure.
MRESULT Program::ClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        CreateClient(hwnd);
        return 0;
    case WM_SIZE:
        ClientSized(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return 0;
    case WM_SETFOCUS:
        engine_->GameFocus(SHORT1FROMMP(mp2) != 0);
        return 0;
    case WM_COMMAND:
        if (DoCommand(hwnd, SHORT1FROMMP(mp1)))
            return 0;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_PAINT:
        PaintClient(hwnd);
        return 0;
    case WM_TIMER:
        // The order counts: the dictionary and the practice letters must be in place before the
        // tick, which may pick a word, and AfterTick looks at the state the tick leaves.
        OpenLessonsOnce(hwnd);
        UpdatePracticeLetters();
        engine_->GameTick();
        AfterTick(hwnd);
        InvalidateFigures(hwnd);
        return 0;
    case WM_CLOSE:
        // The window itself stays until ShutDown destroys it, after the loop has seen WM_QUIT.
        words_->CloseWordSource();
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    case WM_CHAR:
        engine_->GameKey(SHORT1FROMMP(mp1), CHAR1FROMMP(mp2));
        InvalidateFigures(hwnd);
        return 0;
    case WM_NOUSABLEWORD:
        NoUsableWord(hwnd);
        return 0;
    case WM_OPENLESSONS:
        OpenLessonsOnce(hwnd);
        return 0;
    case WM_WORDFALLS:
        SayFallingWord(static_cast<int>(mp1));
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void Program::CreateClient(HWND hwnd) {
    MeasureFont(hwnd);
    // Without a word file the window is still set up, but the posted WM_QUIT ends the loop and
    // failed_ makes the exit code 1. Only a file that opened is remembered.
    if (!words_->OpenWordSource()) {
        WarnText(hwnd, NoWordFileText(wordFile_));
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        failed_ = true;
    } else {
        RememberWordList();
    }
    Game.Typed[0] = '\0';
    for (WordSlot& slot : Game.Slots)
        slot.Text[0] = '\0';
    const TimeOfDay now = services_.GetTimeOfDay();
    words_->StartWordSource(now.Hours, now.Minutes, now.Seconds);
    // The menu belongs to the frame, the client's parent. It is looked up before
    // ApplyRememberedSettings, which sets the check marks.
    handles_.hwndMenu = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU);
    Game.Difficulty = IDM_EASY;
    ApplyRememberedSettings();
}

// After the stated defaults, so a first run (nothing remembered) keeps them.
void Program::ApplyRememberedSettings() {
    if (!keeping_.Settings)
        return;
    const RememberedSettings remembered = LoadSettings(*keeping_.Settings);
    Game.SoundOn = remembered.SoundOn;
    Game.RespectCase = remembered.RespectCase;
    // One number serves as difficulty, menu id and timer period in milliseconds, so the menu ids
    // cannot be renumbered freely.
    Game.Difficulty = remembered.Difficulty;
    Game.TickPeriod = remembered.Difficulty; // the timer starts with it once the window exists
    // The easy item is cleared first, then the remembered one is checked; when they are the same
    // item it ends up checked.
    SetCheck(IDM_EASY, false);
    SetCheck(static_cast<USHORT>(Game.Difficulty), true);
    SetCheck(IDM_SOUND, Game.SoundOn);
    SetCheck(IDM_CASE, Game.RespectCase);
    SetPractice(remembered.PractiseWeakKeys != 0);
    SetDueFirst(remembered.DueWordsFirst != 0);
    showFigures_ = remembered.ShowFigures != 0;
    SetCheck(IDM_FIGURES, showFigures_);
    learn_ = remembered.LearnLetters != 0;
    SetCheck(IDM_LEARN, learn_);
    speakWords_ = remembered.SpeakWords != 0;
    SetCheck(IDM_SPEAK, speakWords_);
    SetHearWords(remembered.HearAndType != 0);
}

Keeping UserKeeping(SettingsStore* settings) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    Keeping keeping{settings, ResultsFilePath(dataHome, home), KeysFilePath(dataHome, home)};
    keeping.KeyboardsDir = InstalledDataDir() + "/keyboards";
    // Either loss counts: no settings store, or no path for the results. The keyboard layouts come
    // from the installed data, so they do not depend on the user's directory.
    keeping.NoUserDirectory = !settings || keeping.ResultsFile.empty();
    return keeping;
}
