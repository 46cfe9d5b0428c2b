#pragma once

#include "console/Console.h"

#include <string_view>

struct HelpLine {
    int row;
    int column;
    std::string_view text;
};

// The help page, one item per row from row 2, each centred in 70 columns.
extern const HelpLine HELP_LINES[16];

// Shows the help page in the caller's colour and waits for any key.
void showHelp(Console& console);
