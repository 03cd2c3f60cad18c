#include "rules/clock.h"
#include "rules/game.h"
#include "rules/number_text.h"
#include "rules/result_text.h"

namespace rules {

void Game::gameEnd()
{
    const GameResult result{score(), state_.clickCount, state_.bestHit, digitSum(strText(e_.form1.tag()))};
    e_.clipboard.clear();
    e_.timer1.setTag(composeResult(result, e_.random));
    e_.clipboard.setText(e_.timer1.tag());
    // The box shows the same report with password blocks of its own.
    e_.messageBox.open(composeResult(result, e_.random), std::string(resultBoxTitle));

    firstPlacement();
    state_.clickCount = 0;
    state_.bestHit = 0;
    setScore(0);
    setHit(0);
    e_.shape2.setWidth(timeBarFullWidth);
    e_.label4.setCaption("スコア 0点");
    e_.kome.setCaption("");
}

} // namespace rules
