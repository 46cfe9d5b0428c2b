// VOCARINP: the vocabulary tutor on the user's terminal, with VOCARIN.DAT in the current
// directory.
#include "DictionaryFile.h"
#include "MainMenu.h"
#include "RunConsole.h"
#include "Tutor.h"

int main() {
    return runConsoleProgram([](Console& console) {
        DictionaryFile dictionary;
        Tutor tutor(console, dictionary);
        try {
            mainMenu(tutor);
        } catch (const DictionaryError& error) {
            console.fatalError(error.what(), error.place()); // reports, waits for a key, ends
        }
    });
}
