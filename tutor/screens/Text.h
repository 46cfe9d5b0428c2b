#pragma once

#include <string>
#include <string_view>

// Upper-cases a..z only: bytes above 0x7F (the national letters) are stored as typed.
std::string upperCase(std::string_view text);

// Removes spaces at both ends (tabs and other bytes stay).
std::string_view trimSpaces(std::string_view text);
