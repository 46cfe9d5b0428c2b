// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Modal Qt dialogs that a program's own desktop parts run for a window of this layer. No Qt
// header comes with it: only callers that build Qt dialogs themselves include it.
#include "pm/PmTypes.h"

class QDialog;
class QWidget;

// The top-level window a dialog for owner stands on, or null when owner has none.
QWidget* WinDialogParent(HWND owner);
// Runs dialog modally and returns what QDialog::exec returned. The owner has not the focus
// while the dialog is open, and has it back afterwards, since without a window manager nothing
// else would give it back.
int WinRunDialog(HWND owner, QDialog& dialog);
