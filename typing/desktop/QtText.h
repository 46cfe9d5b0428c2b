// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's texts, UTF-8, as Qt shows them.
#include <QString>
#include <string>

namespace desktop {

inline QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace desktop
