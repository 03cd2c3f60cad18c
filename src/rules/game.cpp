/*
 * Keeps the Hit and the score as text in the tags of picture1 and form1, converting at each read
 * and write, so there is no second copy to keep in step.
 */
#include "rules/game.h"

#include "rules/jump.h"
#include "rules/number_text.h"

namespace rules {

double Game::hit() const { return numberValue(e_.picture1.tag()); }
void Game::setHit(double value) { e_.picture1.setTag(plainText(value)); }
double Game::score() const { return numberValue(e_.form1.tag()); }
void Game::setScore(double value) { e_.form1.setTag(plainText(value)); }

// At Hit 3 the bar is 3 * 200 + 1 = 601 twips wide.
void Game::showHit() { e_.shape1.setWidth(float(hit() * hitBarTwipsPerHit + 1)); }

void Game::formLoad()
{
    firstPlacement();
    state_.clickCount = 0;
    state_.bestHit = 0;
}

void Game::firstPlacement()
{
    e_.random.reseed();
    e_.picture1.setLeft(float(roundedDown(e_.random.draw() * firstPlacementSpan)));
    e_.random.reseed();
    e_.picture1.setTop(float(roundedDown(e_.random.draw() * firstPlacementSpan)));
}

} // namespace rules
