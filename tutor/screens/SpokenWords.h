// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

#include <string_view>

// The function key that turns speaking on and off, wherever the keyboard is read.
inline constexpr int SPEECH_KEY = 8;

// A word shown (as stored: code page bytes, blank-filled), said in its language while
// speaking is on.
void sayWord(Tutor& tutor, std::string_view stored, Language language);

// Turns speaking off, or on, which says the last word shown again.
void toggleSpeaking(Tutor& tutor);

// Makes SPEECH_KEY toggle speaking wherever the keyboard is read, when the program can speak.
void offerSpeechKey(Tutor& tutor);
