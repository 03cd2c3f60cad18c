/*
 * Plays out one click on the target: it raises the Hit, adds the Hit's cube to the score and
 * refreshes the texts, the bests and the rank. The order matters, because the Hit is read back
 * from picture1's tag after setHit.
 */
#include "rules/face_level.h"
#include "rules/game.h"
#include "rules/number_text.h"
#include "rules/rank_table.h"

namespace rules {

void Game::picture1Click()
{
    // The score text shows the score before this click: it lags one click.
    e_.label4.setCaption("スコア" + strText(e_.form1.tag()) + "点");
    setHit(hit() + 1);
    if (hit() > state_.bestHit)
        state_.bestHit = integerValue(e_.picture1.tag());
    showClickFace(e_, hit());

    // A click that brings the Hit to 3 earns 27 points.
    const double points = hit() * hit() * hit();
    e_.label6.setCaption(std::string("+").append(strText(points)));
    setScore(score() + points);
    showHit();
    e_.label2.setCaption(strText(e_.picture1.tag()) + "Hit");
    e_.label5.setCaption(e_.label2.caption());
    ++state_.clickCount;

    if (hit() > state_.peakHitSinceJump)
        state_.peakHitSinceJump = integerValue(e_.picture1.tag());
    showRank(e_.kome, state_.streak());
}

} // namespace rules
