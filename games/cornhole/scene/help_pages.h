#pragma once
// The how-to-play pages: the aim, the pull and flick, the timing marker, the scoring and the opponent.

namespace Tivra3PrimeCommon {
class HowToPlayPager;
}

namespace Tivra3PrimeCornhole {

// One loop of a page's throw, in real seconds.
constexpr float kHelpThrowSeconds = 2.6f;

void AddHelpPages(Tivra3PrimeCommon::HowToPlayPager& pager);
// The advanced tips: the bag's sides, the stance, the pull's readouts, bullies and bumps.
void AddAdvancedTips(Tivra3PrimeCommon::HowToPlayPager& pager);

}  // namespace Tivra3PrimeCornhole
