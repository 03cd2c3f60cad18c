#include "rules/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace rules {

namespace {

constexpr int significantDigits = 15;

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number (optional sign, digits, point, exponent) from the
// front of the text; returns how many characters it took, 0 for none.
std::size_t readDecimal(std::string_view text, double& value)
{
    std::size_t signLength = 0;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        signLength = 1;
    }
    const std::string_view rest = text.substr(signLength);
    // from_chars would also take "inf" and "nan", which are not numbers here.
    if (rest.empty() || !(isDigit(rest.front()) || (rest.front() == '.' && rest.size() > 1 && isDigit(rest[1]))))
        return 0;
    double magnitude = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    if (error == std::errc::invalid_argument)
        return 0;
    if (error == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<double>::infinity();
    value = negative ? -magnitude : magnitude;
    return signLength + std::size_t(end - rest.data());
}

// The mantissa's digits without trailing zeros, for the exponent form.
std::string trimmedMantissa(std::string mantissa)
{
    if (mantissa.find('.') == std::string::npos)
        return mantissa;
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.')
        mantissa.pop_back();
    return mantissa;
}

} // namespace

double numberValue(std::string_view text)
{
    const std::string_view number = trimBlanks(text);
    double value = 0;
    if (number.empty() || readDecimal(number, value) != number.size())
        throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    return value;
}

std::int32_t integerValue(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode ties to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw std::out_of_range("outside the 32-bit range");
    return static_cast<std::int32_t>(rounded);
}

std::int32_t integerValue(std::string_view text) { return integerValue(numberValue(text)); }

std::string plainText(double value)
{
    if (value == 0)
        return "0"; // also for -0
    char buffer[64];
    // The game's usual numbers, whole and below 10^15, are written exactly.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, end.ptr);
    }
    // Round to 15 significant digits first: the exponent of the rounded value
    // decides the form (999999999999999.6 rounds up to 1E+15).
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                          significantDigits - 1);
    const std::string_view sci(buffer, std::size_t(scientific.ptr - buffer));
    const std::size_t e = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);

    if (exponent >= significantDigits || exponent < -4) {
        std::string text = trimmedMantissa(std::string(sci.substr(0, e)));
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            text += '0';
        return text + std::to_string(magnitude);
    }
    const int decimals = std::max(0, significantDigits - 1 - exponent);
    double rounded = 0;
    std::from_chars(sci.data(), sci.data() + sci.size(), rounded);
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    return trimmedMantissa(std::string(buffer, fixed.ptr));
}

std::string strText(double value)
{
    std::string text = plainText(value);
    return value >= 0 ? " " + text : text;
}

std::string strText(std::string_view text) { return strText(numberValue(text)); }

double digitValue(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    double value = 0;
    return readDecimal(text, value) > 0 ? value : 0;
}

double roundedDown(double value) { return std::floor(value); }

} // namespace rules
