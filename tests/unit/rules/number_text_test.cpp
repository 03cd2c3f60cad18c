// The conversions between numbers and text: the text form with 15
// significant digits and its exponent form, the reading back of what the game
// wrote, rounding half to even, and the number at the start of a text.

#include "rules/number_text.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace rules;

// Pins the conversions with tables of a value and its expected result, which the parameterised
// fixtures turn into one named test per row, and with single tests for refusals and loss of
// digits. The strict and the lenient reader stand side by side: `numberValue` throws unless the
// whole text is a number, while `digitValue` takes the leading number or gives 0. `plainText` and
// `numberValue` are also run in sequence, because a score continues from its own written form.
struct TextCase {
    double value;
    const char* plain;
};

class PlainTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PlainTextTest, WritesFifteenSignificantDigitsAndExponentFromTenToTheFifteen)
{
    EXPECT_EQ(plainText(GetParam().value), GetParam().plain);
}

// Both ends of the plain form are covered: 0.0001 stays plain and 0.00001 becomes "1E-05", with
// two exponent digits. Negative zero must lose its sign. In the last row the value is below 10^15,
// but its 15-digit rounding is 1000000000000000, so the form has to be chosen after rounding.
INSTANTIATE_TEST_SUITE_P(
    Values, PlainTextTest,
    testing::Values(TextCase{0, "0"}, TextCase{-0.0, "0"}, TextCase{1000, "1000"}, TextCase{7, "7"}, TextCase{-3, "-3"},
                    TextCase{2.5, "2.5"}, TextCase{999999999999999, "999999999999999"}, TextCase{1e15, "1E+15"},
                    TextCase{1234567890123456, "1.23456789012346E+15"},
                    TextCase{123456789012345678901.0, "1.23456789012346E+20"}, TextCase{-1e15, "-1E+15"},
                    TextCase{1e100, "1E+100"}, TextCase{0.0001, "0.0001"}, TextCase{0.00001, "1E-05"},
                    // rounding to 15 digits can carry into the exponent form
                    TextCase{999999999999999.6, "1E+15"}),
    [](const testing::TestParamInfo<TextCase>& info) { return "value_" + case_names::number(info.param.value); });

TEST(StrText, PutsABlankWhereTheMinusSignWouldStand)
{
    EXPECT_EQ(strText(1000), " 1000");
    EXPECT_EQ(strText(27), " 27");
    EXPECT_EQ(strText(-3), "-3");
    EXPECT_EQ(strText("0"), " 0");
    EXPECT_EQ(strText("1E+15"), " 1E+15");
    // Text input is trimmed before the sign blank is added, so the blanks around it do not pile
    // up.
    EXPECT_EQ(strText(" 12 "), " 12");
}

TEST(NumberValue, ReadsWhatTheGameWritesWithBlanksAround)
{
    EXPECT_EQ(numberValue("0"), 0);
    EXPECT_EQ(numberValue(" 1000 "), 1000);
    EXPECT_EQ(numberValue("-2.5"), -2.5);
    EXPECT_EQ(numberValue("1E+15"), 1e15);
    EXPECT_EQ(numberValue("1.23456789012346E+20"), 1.23456789012346e20);
}

TEST(NumberValue, RefusesAnythingElse)
{
    // A partly numeric text such as "12abc" is refused whole, and so are "inf" and "nan", which
    // the standard library's parsers would accept.
    for (const char* text : {"", " ", "abc", "12abc", "inf", "nan", "1 2", "+"})
        EXPECT_THROW(numberValue(text), std::invalid_argument) << '"' << text << '"';
}

TEST(NumberValue, ScoreContinuesFromExponentFormLosingItsLowDigits)
{
    // From 10^15 on a score keeps 15 significant digits: a small gain is lost.
    EXPECT_EQ(plainText(1e15 + 27), "1.00000000000003E+15");
    EXPECT_EQ(plainText(numberValue("1E+15") + 1), "1E+15");
    EXPECT_EQ(plainText(numberValue("1.00000000000003E+15") + 8), "1.00000000000004E+15");
    EXPECT_EQ(plainText(numberValue("1.23456789012345E+15") + 1e6), "1.23456789112345E+15");
}

struct RoundCase {
    double value;
    int expected;
};

class IntegerValueTest : public testing::TestWithParam<RoundCase> {};

TEST_P(IntegerValueTest, RoundsHalfToEven) { EXPECT_EQ(integerValue(GetParam().value), GetParam().expected); }

// Ties go to the even neighbour, so 2.5 and 1.5 both give 2. The smallest int is written as
// -2147483647 - 1 because the literal 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Values, IntegerValueTest,
                         testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{0.5, 0},
                                         RoundCase{1.5, 2}, RoundCase{2.4999, 2}, RoundCase{-1.6, -2},
                                         RoundCase{2147483647, 2147483647}, RoundCase{-2147483648.0, -2147483647 - 1}),
                         [](const testing::TestParamInfo<RoundCase>& info) {
                             return "value_" + case_names::number(info.param.value);
                         });

TEST(IntegerValue, ReadsTextAndRefusesWhatDoesNotFitIn32Bits)
{
    EXPECT_EQ(integerValue("12"), 12);
    EXPECT_EQ(integerValue(" 2.5"), 2);
    // One above the largest int must throw, not wrap to a negative number.
    EXPECT_THROW(integerValue(2147483648.0), std::out_of_range);
    EXPECT_THROW(integerValue("1E+15"), std::out_of_range);
}

struct DigitCase {
    const char* text;
    double value;
};

class DigitValueTest : public testing::TestWithParam<DigitCase> {};

TEST_P(DigitValueTest, ReadsTheNumberAtTheStartOrZero) { EXPECT_EQ(digitValue(GetParam().text), GetParam().value); }

// Lone signs, points and exponent letters count as 0 without an exception.
INSTANTIATE_TEST_SUITE_P(Values, DigitValueTest,
                         testing::Values(DigitCase{" ", 0}, DigitCase{"7", 7}, DigitCase{"0", 0}, DigitCase{"-", 0},
                                         DigitCase{".", 0}, DigitCase{"E", 0}, DigitCase{"+", 0}, DigitCase{"", 0},
                                         DigitCase{"  42abc", 42}, DigitCase{"x1", 0}, DigitCase{"inf", 0}),
                         [](const testing::TestParamInfo<DigitCase>& info) {
                             return "text_" + case_names::text(info.param.text);
                         });

TEST(RoundedDown, TakesTheWholeNumberBelow)
{
    EXPECT_EQ(roundedDown(5799.999), 5799);
    EXPECT_EQ(roundedDown(0), 0);
    // -0.5 tells rounding down from cutting off the fraction, which would give 0.
    EXPECT_EQ(roundedDown(-0.5), -1);
}
