#pragma once

// The typing game's program: its window, the window procedure and the handlers the messages go
// to (painting, commands, message boxes). The game itself is the engine's.
#include "GameEngine.h"
#include "GameState.h"
#include "PlatformServices.h"
#include "PmServices.h"
#include "Texts.h"
#include "WordSource.h"

#include <string>

class Program {
public:
    Program(WindowHandles& handles, PlatformServices& services,
            std::string wordFile = WordFileName);

    // Start-up, message loop and tear-down; the exit code: 1 when the program could not run.
    int Run();
    void StartUp();
    void MessageLoop();
    int ShutDown();

    MRESULT ClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    GameState Game;

private:
    void CreateClient(HWND hwnd);
    void MeasureFont(HWND hwnd);
    void ClientSized(int cx, int cy);
    void PaintClient(HWND hwnd);
    bool DoCommand(HWND hwnd, USHORT id); // false for an id that is not ours
    void SetCheck(USHORT id, bool on);
    void About(HWND hwnd);
    void Warn(HWND owner, const char* format, int value);
    void FatalError(HWND owner, HWND hwnd);

    WindowHandles& handles_;
    PlatformServices& services_;
    WordSource words_;
    GameEngine engine_;
    bool failed_ = false; // start-up failed: the program ends with exit code 1
};
