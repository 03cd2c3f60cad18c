#pragma once

// Names for the cases of value-parameterised suites.  gtest takes only ASCII
// letters, digits and underscores in a name, so numbers and texts are spelled
// out: a failing case then reads as its values rather than as raw bytes.

#include <charconv>
#include <string>
#include <string_view>

namespace case_names {

// A number as the shortest text that reads back as it: "minus2p5", "1e15".
inline std::string number(double value)
{
    char buffer[64];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string name;
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '-')
            name += "minus";
        else if (*c == '.')
            name += 'p';
        else if (*c != '+')
            name += *c;
    }
    return name;
}

// A text with each character other than an ASCII letter or digit spelled as a
// word: "  42abc" is "blank_blank_42abc", "" is "empty".
inline std::string text(std::string_view text)
{
    if (text.empty())
        return "empty";
    std::string name;
    bool afterWord = false;
    for (const char c : text) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (plain) {
            if (afterWord)
                name += '_';
            name += c;
        } else {
            if (!name.empty())
                name += '_';
            switch (c) {
            case ' ': name += "blank"; break;
            case '-': name += "minus"; break;
            case '+': name += "plus"; break;
            case '.': name += "point"; break;
            default: name += "char" + std::to_string(static_cast<unsigned char>(c)); break;
            }
        }
        afterWord = !plain;
    }
    return name;
}

// Names a case by the `name` its row carries, for rows that spell their own.
inline constexpr auto byName = [](const auto& info) { return std::string(info.param.name); };

} // namespace case_names
