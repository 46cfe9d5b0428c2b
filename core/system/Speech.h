// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/Text.h"

#include <functional>
#include <string>

// Says a word (UTF-8) in its language, returning at once.
using SayWord = std::function<void(const std::string& text, Language language)>;

// Speech through espeak-ng and the sound server, on a thread of its own that starts, and loads
// both libraries, at the first word. programName names the sound stream.
SayWord systemSpeech(std::string programName);
