#pragma once

#include "console/CodePage.h"

#include <string>
#include <string_view>

// A word in the code page as the adding screen stores it: upper-cased. The one place where the
// transfer commands upper-case, so the rule stays the screens' own.
std::string storedCase(std::string_view bytes, CodePage page);
