/*
 * Builds the text that reports a finished game. composeResult draws two random blocks, then joins
 * the score, the password, the click count and the best Hit. The score passes through scorePiece,
 * which from 10000 up hands it to myriadFormat; that gets its digits from wholeDigits and its
 * number of groups from groupsFor.
 */
#include "rules/result_text.h"

#include "rules/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace rules {

namespace {

// The whole number's decimal digits as the score shows them: exact below
// 10^15, beyond that the 15 significant digits of its text form, then zeros.
std::string wholeDigits(double value)
{
    char buffer[400];
    if (value < 1e15) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::nearbyint(value), std::chars_format::fixed,
                                       0);
        return std::string(buffer, end.ptr);
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view sci(buffer, std::size_t(end.ptr - buffer));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
    // The exponent is at least 15 here, so this only pads: 1.5E+16 has 15 digits and grows to 17.
    digits.resize(std::size_t(exponent) + 1, '0');
    return digits;
}

// How many groups of four the score's pattern has: 万 makes two, 京 five.
int groupsFor(double score)
{
    if (score >= 1e16)
        return 5;
    if (score >= 1e12)
        return 4;
    if (score >= 1e8)
        return 3;
    return 2;
}

} // namespace

std::string myriadFormat(double score)
{
    static constexpr std::array<std::string_view, 5> units{"", "万", "億", "兆", "京"};
    const std::string digits = wholeDigits(score);
    const int groups = groupsFor(score);
    std::string text;
    // The leftmost group takes whatever digits the lower groups leave.
    std::size_t start = 0;
    for (int g = groups - 1; g >= 0; --g) {
        const std::size_t below = std::size_t(4 * g);
        // For 123456 the upper group ends after two digits, giving 12万3456. A group without digits
        // would still print its unit, so scorePiece keeps scores below 10000 away.
        const std::size_t end = digits.size() > below ? digits.size() - below : 0;
        text += digits.substr(start, end - start);
        text += units[std::size_t(g)];
        start = end;
    }
    return text;
}

std::string scorePiece(double score) { return score >= 10000 ? myriadFormat(score) : strText(score); }

double digitSum(std::string_view text)
{
    double sum = 0;
    // Each character is read alone, so a blank, sign, point or E adds 0: 1E+15 gives 1 + 1 + 5 =
    // 7.
    for (std::size_t i = 0; i < text.size(); ++i)
        sum += digitValue(text.substr(i, 1));
    return sum;
}

int randomBlock(double draw) { return 100 + static_cast<int>(draw * 900); }

std::string composeResult(const GameResult& result, RandomSource& random)
{
    // Separate statements fix the order of the draws; the operands of + could be evaluated in
    // either order.
    const int first = randomBlock(random.draw());
    const int second = randomBlock(random.draw());
    return "スコア" + scorePiece(result.score) + "点" + "\r\n" + "パスワード" + strText(first) +
           plainText(result.digitSum) + plainText(second) + "\r\n" + "総クリック数" + strText(result.clickCount) +
           "回" + "\r\n" + "最高Hit数" + strText(result.bestHit) + "Hit";
}

} // namespace rules
