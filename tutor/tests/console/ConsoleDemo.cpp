// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A small program on the real console, for the terminal end-to-end test and for trying the
// console by hand: it shows colours, glyphs and soft keys, reads a line, then echoes keys.
// Q quits, F ends with a fatal error report, T sounds a tone, P pauses for 3 seconds. The
// argument 857 switches to code page 857 after the first line.
#include "console/Console.h"
#include "console/ncurses/RunConsole.h"

#include <string>
#include <string_view>

namespace {

void showKeys(Console& console) {
    for (;;) {
        const std::string key = console.waitForKey();
        std::string codes = "Key:";
        for (char byte : key) {
            codes += " " + std::to_string(static_cast<unsigned char>(byte));
        }
        console.print(codes + "   ", PrintEnd::NextZone);
        if (key == "Q") {
            console.moveCursor(24, 1);
            console.print("Bye");
            console.endProgram();
        }
        if (key == "F") {
            console.fatalError("Disk full", "demo");
        }
        if (key == "T") {
            console.tone(800, 250);
        }
        if (key == "P") {
            console.pause(3);
        }
    }
}

void demo(Console& console, CodePage codePage) {
    console.setColour(3);
    console.clearScreen();
    console.print("Console check");
    console.setColour(31);
    console.print("A", PrintEnd::Stay);
    console.setColour(11);
    console.print("dd words");
    console.setColour(7, 1);
    console.print("grey on blue", PrintEnd::Stay);
    console.setColour(7, 0);
    console.print("");
    console.print("\x99\x9a\x8f\x80 \x1b[31m \xb0\xb1\xb2\xdb");
    console.showSoftKeys();
    for (const auto& [n, text] :
         {std::pair{1, "\x99"}, {2, "\x9a"}, {3, "\x8f"}, {4, "\x80"}, {5, "$"}}) {
        console.setSoftKey(n, text);
    }
    console.moveCursor(8, 1);
    console.print("Name", PrintEnd::Stay);
    const std::string name = console.inputText();
    console.print("You typed: " + name);
    if (codePage == CodePage::Cp857) {
        console.setCodePage(codePage);
        console.print("Name", PrintEnd::Stay);
        const std::string turkish = console.inputText();
        std::string bytes = "Bytes:";
        for (char byte : turkish) {
            bytes += " " + std::to_string(static_cast<unsigned char>(byte));
        }
        console.print("You typed: " + turkish);
        console.print(bytes);
    }
    console.print("Press keys: Q quits, F fails, T tone, P pause");
    showKeys(console);
}

} // namespace

int main(int argc, char** argv) {
    const CodePage codePage =
        argc > 1 && std::string_view(argv[1]) == "857" ? CodePage::Cp857 : CodePage::Cp437;
    return runConsoleProgram([codePage](Console& console) { demo(console, codePage); });
}
