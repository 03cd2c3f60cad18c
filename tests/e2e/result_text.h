#pragma once

#include <optional>
#include <string>

namespace e2e {

// The four-line report that a game end puts on the clipboard.
struct ResultText {
    std::string score; // the score as shown, digits and unit marks
    std::string password;
    long long clicks = 0;
    long long bestHit = 0;

    // Nothing unless the text has exactly the report's shape: four lines
    // joined by CR LF and no break after the last.
    static std::optional<ResultText> parse(const std::string& text);
    // Whether the password's middle is the digit sum of the score, as it must
    // be while the score is shown with all its digits (below 10^15).
    bool passwordMatchesScore() const;
};

} // namespace e2e
