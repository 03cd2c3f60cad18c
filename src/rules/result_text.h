#pragma once

#include "rules/random_source.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rules {

// The score in the myriad format: groups of four digits from the right
// joined by 万, 億, 兆 and 京 ("1億0000万0000"), everything above the fifth
// group in front of 京.
std::string myriadFormat(double score);

// The score as line 1 shows it: the myriad format from 10000 up, below that
// the Str text (a blank, then the digits).
std::string scorePiece(double score);

// The sum of the digit values of the characters of a text.
double digitSum(std::string_view text);

// A three-digit block of the result password, first digit not 0.
int randomBlock(double draw);

// What a result text reports of one finished game.
struct GameResult {
    double score;
    std::int32_t clickCount;
    std::int32_t bestHit;
    double digitSum; // of the score's Str text
};

// The title of the box that shows the result at each game end.
inline constexpr std::string_view resultBoxTitle = "クリア";

// The four-line result text joined by CR LF, no break after the last line;
// draws the password's first block, then its second.
std::string composeResult(const GameResult& result, RandomSource& random);

} // namespace rules
