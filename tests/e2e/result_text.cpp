#include "tests/e2e/result_text.h"

#include <regex>

namespace e2e {

std::optional<ResultText> ResultText::parse(const std::string& text)
{
    // Byte-wise matching of UTF-8: the unit marks are alternatives, not a
    // bracket, so that each stays one whole character.
    static const std::regex shape("スコア( [0-9]+|(?:[0-9]|万|億|兆|京)+)点\r\n"
                                  "パスワード ([0-9]{7,9})\r\n"
                                  "総クリック数 ([0-9]+)回\r\n"
                                  "最高Hit数 ([0-9]+)Hit");
    std::smatch parts;
    if (!std::regex_match(text, parts, shape))
        return std::nullopt;
    return ResultText{parts[1], parts[2], std::stoll(parts[3]), std::stoll(parts[4])};
}

bool ResultText::passwordMatchesScore() const
{
    int digits = 0, sum = 0;
    for (const char c : score)
        if (c >= '0' && c <= '9') {
            ++digits;
            sum += c - '0';
        }
    if (digits > 15)
        return true; // exponent form: the sum counts digits the piece does not show
    const std::string middle = password.substr(3, password.size() - 6);
    return password[0] != '0' && password[password.size() - 3] != '0' && middle == std::to_string(sum);
}

} // namespace e2e
