#pragma once

#include <string>
#include <string_view>

// Upper-cases a..z only: bytes above 0x7F (the national letters) are stored as typed.
std::string upperCase(std::string_view text);

// Removes spaces at both ends (tabs and other bytes stay).
std::string_view trimSpaces(std::string_view text);

// The numeric value of a lesson field: spaces are passed over, digits read up to the first
// other byte. "7 " gives 7, two blanks or two zero bytes give 0.
int lessonValue(std::string_view field);
