// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FailureReport.h"

#include "app/CommandLine.h"
#include "console/Console.h"
#include "dictionary/DictionaryMessages.h"

#include <iostream>

// The other reporters end in the first reportFailure, which writes one line to standard error and
// returns FATAL_ERROR_EXIT_CODE, so a command can return the call itself.
std::ostream& messageToUser() {
    return std::cerr << MESSAGE_PREFIX;
}

int reportFailure(std::string_view message, std::string_view place) {
    messageToUser() << message << " (" << printable(place) << ")\n";
    return FATAL_ERROR_EXIT_CODE;
}

int reportFailedCall(int error, std::string_view place) {
    return reportFailure(messageForError(error), std::string(place) + ": " + reasonForError(error));
}

// An empty place is replaced before the reason is joined to it, so the parentheses don't open with
// a bare reason.
int reportFailure(const FileError& failure, std::string_view placeIfNone) {
    FileError placed(failure.what(),
                     failure.place().empty() ? std::string(placeIfNone) : failure.place(),
                     failure.why());
    return reportFailure(placed.what(), placed.placeAndWhy());
}
