#pragma once

// The program's own texts, each named once.
inline constexpr const char* ClassName = "MyWindow";
inline constexpr const char* FirstTitle = "Klavirun";
inline constexpr const char* Title = "Klavirun!";
inline constexpr const char* WordFileName = "KLAVIRUN.DAT";
inline constexpr const char* NoWordFile = "Cannot find KLAVIRUN.DAT";
inline constexpr const char* CharHeightWarning = "CharHeight is %d!";
inline constexpr const char* CharWidthWarning = "CharWidth is %d!";
inline constexpr const char* WarnTitle = "Oops!";
inline constexpr const char* ErrorTitle = "Error Msg";
inline constexpr const char* AboutTitle = "About Klavirun";
inline constexpr const char* AboutText =
    "Klavirun allows you to practice your typing by providing you with words of your choice "
    "(simply provide a text file to the program by naming it KLAVIRUN.DAT), and measures the "
    "time it takes you to type words. You can use SPACE or RETURN between words. The program "
    "stays in demo mode until you hit a key.\n"
    "Klavirun is written by the contributors of its project; the README file that comes with "
    "it tells how to reach them.\n"
    "If you enjoy the game, see the README for how you can support it.\n"
    " Thank you for trying KLAVIRUN!";
inline constexpr const char* ResultFormat1 = "That's %d words. You got %d words right, ";
inline constexpr const char* ResultFormat2 = "and your WPM=%3.1f, correct WPM=%3.1f";
inline constexpr const char* ResultLine3 = "Select \"Restart\" for another game.";
