// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/SpokenWords.h"

#include "text/SpokenText.h"

// Remembers the word last shown and says it while speaking is on. The word and its language are
// stored in the Tutor even when nothing is said, so that toggleSpeaking can say that word at the
// moment speaking is turned on.
void sayWord(Tutor& tutor, std::string_view stored, Language language) {
    tutor.lastWordShown = std::string(stored);
    tutor.lastLanguage = language;
    if (tutor.speaking && tutor.speak) {
        const CodePage page = tutor.console.codePage();
        tutor.speak(spokenText(codepage::toUtf8(page, stored),
                               page == CodePage::Cp857 && language == Language::Turkish),
                    language);
    }
}

void toggleSpeaking(Tutor& tutor) {
    tutor.speaking = !tutor.speaking;
    if (tutor.speaking && !tutor.lastWordShown.empty()) {
        const std::string word = tutor.lastWordShown; // sayWord keeps its own copy anew
        sayWord(tutor, word, tutor.lastLanguage);
    }
}

void offerSpeechKey(Tutor& tutor) {
    if (tutor.speak) {
        // The action holds a reference to the tutor, which must therefore live as long as the
        // console may run it.
        tutor.console.setKeyAction(SPEECH_KEY, [&tutor] { toggleSpeaking(tutor); });
    }
}
