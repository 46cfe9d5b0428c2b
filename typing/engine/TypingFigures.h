// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two figures a finished game adds to its results, beside the words per minute of old.

// Keystroke accuracy in percent: letters typed where they were meant, of all letters typed.
// 0 when nothing was typed.
inline double KeystrokeAccuracy(int rightLetters, int typedLetters) {
    return typedLetters > 0 ? 100.0 * rightLetters / typedLetters : 0.0;
}

// Standard words per minute: every five characters of the words typed right (each with its
// space) make one word. 0 for a game of no time.
inline double StandardWpm(int rightWordCharacters, double seconds) {
    return seconds > 0 ? rightWordCharacters / 5.0 * 60.0 / seconds : 0.0;
}
