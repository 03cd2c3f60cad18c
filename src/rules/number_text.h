#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The conversions between numbers and text through which every stored and
// every displayed number of the game passes.
namespace rules {

// The text read as a decimal number, blanks around it allowed ("1E+15" too).
// Throws std::invalid_argument for anything else: the game reads only texts
// that it wrote itself.
double numberValue(std::string_view text);

// Rounded to the nearest whole number, a tie going to the even neighbour.
// Throws std::out_of_range outside the 32-bit range.
std::int32_t integerValue(double value);
std::int32_t integerValue(std::string_view text);

// Decimal digits with at most 15 significant digits; 10^15 and above in
// exponent form ("1E+15", "1.23456789012346E+20"), as are values below 10^-4.
std::string plainText(double value);

// Plain text with a blank in front of a value of 0 or more.
std::string strText(double value);
std::string strText(std::string_view text);

// The decimal number at the start of the text, blanks skipped; 0 when the text
// does not start with a number.
double digitValue(std::string_view text);

// The greatest whole number not above the value.
double roundedDown(double value);

} // namespace rules
