/*
 * Moves the target to a random spot, brings its labels along, and records the new position and Hit
 * from which the next jump and streak are measured.
 */
#include "rules/jump.h"
#include "rules/game.h"
#include "rules/number_text.h"

namespace rules {

void Game::timer1Timer()
{
    // A weak spot loses its rank word; a strong one keeps it on screen.
    if (state_.streak() <= 1)
        e_.kome.setCaption("");
    // Must follow the streak test above, which still needs the old peak.
    state_.peakHitSinceJump = 0;

    auto& target = e_.picture1;
    e_.random.reseed();
    target.setLeft(float(roundedDown(e_.random.draw() * jumpSpanLeft)));
    e_.label5.setLeft(target.left() + hitTextOffsetLeft);
    e_.lk.setLeft(target.left() + luckyMoveOffset);
    e_.random.reseed();
    target.setTop(float(roundedDown(e_.random.draw() * jumpSpanTop) + jumpMarginTop));
    e_.lk.setTop(target.top() + luckyMoveOffset);

    e_.lk.setVisible(false);
    // Squared distances need no root: a move of 600 by 200 gives exactly 400000, which is not
    // below the limit, so LuckyMove stays hidden.
    const double dx = state_.prevJumpLeft - double(target.left());
    const double dy = state_.prevJumpTop - double(target.top());
    if (dx * dx + dy * dy < luckyMoveLimit)
        e_.lk.setVisible(true);

    state_.prevJumpLeft = integerValue(target.left());
    state_.prevJumpTop = integerValue(target.top());
    e_.label5.setTop(target.top() + hitTextOffsetTop);
    state_.hitAtJump = integerValue(e_.picture1.tag());
}

} // namespace rules
