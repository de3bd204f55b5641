// A range target's ring: what each state shows of it, the collected ring's fade, and a state outside the
// enumeration refused before anything changes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "games/golf/presentation/target_ring.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfTargetRing, EachStateShowsTheRingAndACollectedOneFadesOut) {
    using S = TargetRing::EState;
    struct Case {
        S state;
        float age, shown;
    };
    for (const Case& k : {Case{S::Idle, 3, 1}, Case{S::On, 0, 1}, Case{S::Off, 0, 0}, Case{S::OtherCollected, 2, 0.35f},
                          Case{S::Collected, 0, 1}, Case{S::Collected, TargetRing::kCollectFade / 2, 0.5f},
                          Case{S::Collected, TargetRing::kCollectFade, 0}, Case{S::Collected, 9, 0}}) {
        EXPECT_NEAR(TargetRing::Shown(k.state, k.age), k.shown, 1e-6f) << int(k.state) << " at " << k.age;
    }
    TargetRing ring;
    ring.SetState(S::Collected);
    EXPECT_THROW(ring.SetState(S(5)), std::out_of_range);
    EXPECT_EQ(ring.State(), S::Collected);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
