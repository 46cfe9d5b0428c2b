// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The falling words said: each as it appears (Speak words), and in Hear and type.
#include "app/Commands.h"
#include "app/Program.h"
#include "text/SpokenText.h"

#include <cstring>
#include <string_view>

namespace {

// A word list says nothing of its language: a word with a letter of Turkish's own is Turkish.
bool LooksTurkish(std::string_view word) {
    for (const std::string_view letter :
         {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ğ", "Ö", "Ş", "Ü"})
        if (word.find(letter) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

void Program::SetHearWords(bool on) {
    hearWords_ = on;
    SetCheck(IDM_HEAR, on);
    UpdateLessonItems();
    services_.InvalidateClient();
}

// After the tick that let the word fall, so that the tick never waits for speech.
void Program::SayFallingWord(int slot) {
    if (!Speak || (!speakWords_ && Game.Hearing == 0) || slot < 0 || slot >= SlotCount)
        return;
    const WordSlot& falling = Game.Slots[static_cast<std::size_t>(slot)];
    const std::string_view word(falling.Text.data(),
                                strnlen(falling.Text.data(), falling.Text.size()));
    bool turkish = LooksTurkish(word);
    bool dottedIKept = turkish;
    if (lessons_) {
        const PlayMode mode = lessons_->Choice().Mode;
        turkish = mode == PlayMode::CopyTurkish || mode == PlayMode::TurkishToEnglish ||
                  mode == PlayMode::HearTurkish;
        dottedIKept = turkish && lessons_->KeepsDottedI();
    }
    Speak(spokenText(word, dottedIKept), turkish ? Language::Turkish : Language::English);
}
