// Pool's player for its recorded playthroughs: the test player's shots (shot_planner.h), aimed along the line and
// struck with the power stick, so that the recordings break, pot and foul as a person does instead of tapping the
// cloth at random. Ball in hand is placed where the game puts it.

#include <gtest/gtest.h>

#include "games/pool/tests/shot_planner.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimePool::testing {
namespace {

using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;

bool PlayOneShot(RecordingHands& hands) {
    PoolWorld* world = FindInScenes<PoolWorld>();
    if (!world || world->State() != FlowState::Gameplay || world->GameEnded()) {
        return false;
    }
    if (world->ballInHand) {
        hands.Step(60);
        const tivra::Value place = FindControl(hands.player, "PLACE");
        if (!place.IsNull()) {
            hands.Tap(Player::Centre(place));
        }
        return true;
    }
    if (!world->CanShoot()) {
        hands.Step(6);
        return true;
    }
    hands.Step(60);  // the camera settles over the table
    PlayShotWith(hands, hands.player, *world, PlanShot(*world));
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("pool", PlayOneShot);

}  // namespace
}  // namespace Tivra3PrimePool::testing
