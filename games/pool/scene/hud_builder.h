#pragma once
// The heads-up display of a game: the panel at the top, the badges and the shot's lines under it, the cue's
// controls, the spin window, the pause button and the ball in hand's panel.

#include "engine/ui/ui.h"

namespace Tivra3PrimePool {

class PoolScreens;

void BuildHud(tivra::Ui canvas, PoolScreens& s);

}  // namespace Tivra3PrimePool
