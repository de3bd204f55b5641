// The bubble shooter's player for its recorded playthroughs: as the tests' shooter does, it turns the rack to the
// bubble whose colour makes the largest group and taps where that bubble joins it, wherever the board stands, so
// that the recordings pop and score instead of shooting at random. While a window covers the board (the rules,
// the mode's popup, the pause screen) it leaves the touches to the recorder.

#include "sdk/testing/recording_player.h"
#include "games/bubbles/tests/host_fixture.h"

namespace Tivra3PrimeBubblePopper::Testing {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;

// The board takes touches: the pause button beside the rack does, which no window covers.
bool BoardOpen(Player& player) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == "Pause" && node["control"].StringOr("") == "button") {
            return true;
        }
    }
    return false;
}

// The rack's slot whose colour makes the largest group, or -1 when the loaded one is as good.
int BestSlot(Match& match) {
    Hopper& hopper = match.GetHopper();
    int best = -1;
    int bestSize = 0;
    for (int i = 0; i < hopper.SlotCount(); ++i) {
        if (const std::optional<BubbleId> bubble = hopper.SlotBubble(i)) {
            int size = 0;
            BestCell(match.GetBoard(), match.GetBoard().Get(*bubble).ColorId, &size);
            if (size > bestSize) {
                bestSize = size;
                best = i;
            }
        }
    }
    return best == hopper.PositionIndex() ? -1 : best;
}

bool PlayOneShot(RecordingHands& hands) {
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    if (!world || !screens || !world->match || world->CurrentPhase() != BubblePopperWorld::Phase::Playing ||
        !world->match->Playing() || !BoardOpen(hands.player)) {
        return false;
    }
    if (world->match->IsBubbleMoving() || !world->match->IsInputAllowed()) {
        hands.Step(6);
        return true;
    }
    // A moment to look, as a person aims; then the board as it stands after it.
    hands.Step(24);
    world = Find<BubblePopperWorld>();
    screens = Find<BubblesScreens>();
    if (!world || !screens || !world->match || world->CurrentPhase() != BubblePopperWorld::Phase::Playing ||
        !world->match->IsInputAllowed() || world->match->IsBubbleMoving() || !BoardOpen(hands.player)) {
        return true;
    }
    Match& match = *world->match;
    if (const int slot = BestSlot(match); slot >= 0) {
        const glm::vec2 at = match.GetHopper().SlotPosition(slot);
        hands.Tap(ScreenPoint(*screens, tivra::Vec3(at.x, at.y, 0)));
        hands.Step(4);
    }
    const std::optional<BubbleId> current = match.CurrentBubble(false);
    if (!current) {
        return false;
    }
    const std::optional<Cell> cell = BestCell(match.GetBoard(), match.GetBoard().Get(*current).ColorId);
    if (!cell) {
        return false;
    }
    const glm::vec2 muzzle = match.GetHopper().centre + glm::vec2(0, match.GetHopper().distance);
    hands.Tap(AimPoint(*screens, *world, match.GetBoard().GridToWorld(*cell) - muzzle));
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("bubbles", PlayOneShot);

}  // namespace
}  // namespace Tivra3PrimeBubblePopper::Testing
