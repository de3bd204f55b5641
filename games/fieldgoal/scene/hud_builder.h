#pragma once
// The play screen's parts: the top bar with the clock, the kicks and the score, the wind and the misses, the centre
// message, the banners' column and the kick's display with its pull area.

#include "engine/ui/ui.h"

namespace Tivra3PrimeFieldGoalKicker {

class FieldGoalScreens;
class GameController;

void BuildHud(tivra::Ui canvas, FieldGoalScreens& screens, GameController& controller);

}  // namespace Tivra3PrimeFieldGoalKicker
