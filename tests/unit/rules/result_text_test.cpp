// The result text of a finished game: the score in the myriad format, the
// password's digit sum and random blocks, and the four lines joined by CR LF.

#include "rules/number_text.h"
#include "rules/result_text.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace rules;

// Checks the score line's number format and digit sum by table, then the composed text as a whole.
// The exact comparison predicts the random blocks from a copy of the source, while the test of an
// empty game uses a default source and checks only the shape of the password.
struct ScoreCase {
    double score;
    const char* piece;
    double digitSum;
};

// A failing case shows its piece as text.
void PrintTo(const ScoreCase& c, std::ostream* os)
{
    *os << "score " << plainText(c.score) << ": \"" << c.piece << "\", digit sum " << c.digitSum;
}

class ScorePieceTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScorePieceTest, MyriadFormatFromTenThousandUp)
{
    EXPECT_EQ(scorePiece(GetParam().score), GetParam().piece);
    // The sum is taken over the score's written form, so for 10^16 it adds the digits of "1E+16":
    // 1 + 1 + 6 = 8.
    EXPECT_EQ(digitSum(strText(plainText(GetParam().score))), GetParam().digitSum);
}

// Below 10000 the sign blank stays; from there on it goes, and every group after the first is
// padded to four digits. The last score is first cut to 15 digits, 123456789012346000000, which is
// why its lower groups read 4600 and 0000. Its top group has five digits, since 京 is the largest
// unit used.
INSTANTIATE_TEST_SUITE_P(Scores, ScorePieceTest,
                         testing::Values(ScoreCase{0, " 0", 0}, ScoreCase{9999, " 9999", 36},
                                         ScoreCase{10000, "1万0000", 1}, ScoreCase{12345, "1万2345", 15},
                                         ScoreCase{98765432, "9876万5432", 44}, ScoreCase{1e8, "1億0000万0000", 1},
                                         ScoreCase{1234567890123, "1兆2345億6789万0123", 51},
                                         ScoreCase{1e16, "1京0000兆0000億0000万0000", 1 + 1 + 6}, // held as "1E+16"
                                         ScoreCase{123456789012345678901.0, "12345京6789兆0123億4600万0000",
                                                   // "1.23456789012346E+20": its digits, those of the exponent too
                                                   1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 0 + 1 + 2 + 3 + 4 + 6 + 2 + 0}),
                         [](const testing::TestParamInfo<ScoreCase>& info) {
                             return "score" + case_names::number(info.param.score);
                         });

TEST(ResultText, FourLinesJoinedByCrLfWithTheBlocksAroundTheDigitSum)
{
    RandomSource random(1, [] { return std::uint64_t{0}; });
    // The copy must be taken before composing, which uses up two draws: the first for the block
    // before the digit sum, the second for the one after it.
    RandomSource twin = random;
    const std::string text = composeResult({12345, 321, 17, 15}, random);
    const int first = randomBlock(twin.draw());
    const int second = randomBlock(twin.draw());
    EXPECT_EQ(text, "スコア1万2345点\r\nパスワード " + std::to_string(first) + "15" + std::to_string(second) +
                        "\r\n総クリック数 321回\r\n最高Hit数 17Hit");
}

TEST(ResultText, AnEmptyGameReportsZeroes)
{
    RandomSource random;
    const std::string text = composeResult({0, 0, 0, 0}, random);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "スコア 0点");
    EXPECT_NE(text.find("\r\n総クリック数 0回\r\n最高Hit数 0Hit"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Hit"));
    // Positions count bytes, so the label's own `size()` is what skips its multi-byte characters.
    const std::size_t start = text.find("パスワード ") + std::string("パスワード ").size();
    const std::string password = text.substr(start, text.find("\r\n", start) - start);
    // Three digits, the one-digit sum 0 and three digits make seven.
    ASSERT_EQ(password.size(), 7u);
    EXPECT_EQ(password[3], '0');
}

TEST(ResultText, RandomBlocksHaveThreeDigitsNeverStartingWithZero)
{
    EXPECT_EQ(randomBlock(0), 100);
    // A draw just below 1 must not round up to 1000, which would make the block four digits long.
    EXPECT_EQ(randomBlock(0.9999999999), 999);
    RandomSource random(5, [] { return std::uint64_t{1}; });
    for (int i = 0; i < 10000; ++i) {
        const int block = randomBlock(random.draw());
        ASSERT_GE(block, 100);
        ASSERT_LE(block, 999);
    }
}
