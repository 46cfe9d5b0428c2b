// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A modal dialog in which the user picks one existing file.
#include "pm/PmTypes.h"

#include <optional>
#include <string>
#include <vector>

// The chosen file's path, or nullopt when the dialog was cancelled. startDirectory is where it
// opens; places are offered beside the file list as shortcuts; filters are the choices of file
// types, the first chosen at start, each as "Text files (*.txt *.dat)". The dialog's object name
// is "WinFileDialog", for tests.
std::optional<std::string> WinFileDialog(HWND owner, const std::string& title,
                                         const std::string& startDirectory,
                                         const std::vector<std::string>& places,
                                         const std::vector<std::string>& filters);
