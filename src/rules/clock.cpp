#include "rules/clock.h"
#include "rules/face_level.h"
#include "rules/game.h"
#include "rules/number_text.h"

namespace rules {

void Game::timer2Timer()
{
    auto& timeBar = e_.shape2;
    timeBar.setWidth(timeBar.width() - timeBarDrainPerTick);
    // The end test reads the bar back: ticksPerGame ticks from the full width leave the end width.
    if (timeBar.width() <= timeBarEndWidth)
        gameEnd();

    // The tick that ended a game already shows the next one.
    if (hit() >= 1)
        setHit(hit() - 1);
    showTickFace(e_, hit());
    showHit();
    e_.label6.setCaption("");
    e_.label2.setCaption(strText(e_.picture1.tag()) + "Hit");
    e_.label5.setCaption(e_.label2.caption());
}

} // namespace rules
