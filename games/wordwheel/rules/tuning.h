#pragma once
// Tuning the model reads: the spin's timing, which the wheel's spin sounds are cut to.

namespace RotawordTivra3Prime::Model::Tuning {

// One full turn of the wheel; a spin turns one full turn and on to its wedge, at this pace a wedge.
constexpr int SPIN_360_DURATION = 1500;
constexpr int kWedgeCount = 24;
constexpr int kSpinWedgeDuration = SPIN_360_DURATION / kWedgeCount;
// The length of the first spin's sound.
constexpr int FIRST_SPIN_DURATION = 3000;

}  // namespace RotawordTivra3Prime::Model::Tuning
