// The e2e tests' reader of the clipboard report takes the four-line result and
// nothing else.
#include "tests/e2e/result_text.h"

#include <gtest/gtest.h>

using e2e::ResultText;

namespace {
struct ResultCase {
    const char* text;
    bool wellFormed;
    // Compared only when the text parses, so it has no effect in rows where wellFormed is false.
    bool passwordMatches;
};

// For 1万2345 the digits add up to 15, and 31515299 splits into 315, 15 and 299, a match; for 9999
// the sum is 36, but 48035871 holds 35. The fifth row fails on its trailing CR LF alone.
const ResultCase texts[] = {
    {"スコア 0点\r\nパスワード 4800871\r\n総クリック数 0回\r\n最高Hit数 0Hit", true, true},
    {"スコア1万2345点\r\nパスワード 31515299\r\n総クリック数 40回\r\n最高Hit数 12Hit", true, true},
    {"スコア1兆2345億6789万0123点\r\nパスワード 10051999\r\n総クリック数 2000回\r\n最高Hit数 1800Hit", true, true},
    {"スコア 9999点\r\nパスワード 48035871\r\n総クリック数 9回\r\n最高Hit数 9Hit", true, false},
    {"スコア 0点\r\nパスワード 4800871\r\n総クリック数 0回\r\n最高Hit数 0Hit\r\n", false, false},
    {"スコア 0点\nパスワード 4800871\n総クリック数 0回\n最高Hit数 0Hit", false, false},
    {"スコア 0点\r\nパスワード 4800871\r\n総クリック数 0回", false, false},
    {"よそのアプリのテキスト", false, false},
};
} // namespace

TEST(ResultTextTest, ReadsOnlyTheFourLineReport)
{
    for (const ResultCase& sample : texts) {
        const auto result = ResultText::parse(sample.text);
        EXPECT_EQ(result.has_value(), sample.wellFormed) << sample.text;
        if (result) {
            EXPECT_EQ(result->passwordMatchesScore(), sample.passwordMatches) << sample.text;
        }
    }
}
