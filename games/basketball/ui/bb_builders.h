#pragma once
// The builders of the shoot-out's screens, one screen a file: each makes its objects on the canvas and hands the
// parts the interface root drives to it.

#include "engine/ui/ui.h"
#include "games/basketball/ui/bb_screens.h"

namespace Tivra3PrimeBasketball {

// The HUD: clock, score and rack at the top, the settings button, the callout line, the power bar, the points'
// anchors and the intro countdown.
void BuildHud(tivra::Ui canvas, BBScreens& screens);
// The start screen: the title over the arena, the best scores, PLAY, the rules and the settings.
void BuildStartScreen(tivra::Ui canvas, BBScreens& screens);
// The end screen's card with the game's score rows.
void BuildEndScreen(tivra::Ui canvas, BBScreens& screens);

}  // namespace Tivra3PrimeBasketball
