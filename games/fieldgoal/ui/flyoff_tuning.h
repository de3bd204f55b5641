#pragma once
// The game's kinds of fly-off and how each moves: points arc from their banner to the score, seconds to the clock,
// a power-up to its slot, the time bonus from the clock to the score.

namespace Tivra3PrimeCommon {
class FlyoffManager;
}

namespace Tivra3PrimeFieldGoalKicker {

// Sets the manager's tunings, spreading and label sizes for this game.
void UseFieldGoalFlyoffs(Tivra3PrimeCommon::FlyoffManager& manager);

}  // namespace Tivra3PrimeFieldGoalKicker
