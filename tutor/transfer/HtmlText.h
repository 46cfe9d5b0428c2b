// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text of a cell that a flash-card program wrote as HTML ("#html:true").
#include <string>
#include <string_view>

// Tags removed (a line break or paragraph becomes a blank), character references and the
// common named entities decoded to UTF-8; an entity it does not know stays as it is.
std::string textOfHtml(std::string_view html);
