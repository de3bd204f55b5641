// Golf's player for its recorded playthroughs: the plain golfer of the touch tests, through the recorder's hands.
// It starts the round, closes every report, pulls the swing full and lets go in the frame the needle is caught at the
// centre, reads the green and putts to run a little past the cup, so each preset's recording plays its holes out and
// scores. At the end it waits on the golfer's reaction and presses SUBMIT once the card has counted, or waits for a
// mode without a card to hand back by itself.

#include "sdk/testing/recording_player.h"
#include "engine/ui/button.h"
#include "games/common/ui/end_screen.h"
#include "games/golf/tests/golf_touches.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

// The waits a held pull may take for the needle (each of one to four frames).
constexpr int kMostHeldWaits = 900;

void Release(Tivra3PrimeAPI::Testing::RecordingHands& hands, const GolfTouch& touch) {
    hands.Touch("up", touch.from.first, touch.from.second);
    hands.Step(2);
}

void Wait(Tivra3PrimeAPI::Testing::RecordingHands& hands, const GolfTouch& touch) {
    hands.Step(touch.frames > 0 && touch.frames < 4 ? touch.frames : 4);
}

bool PlayOneMove(Tivra3PrimeAPI::Testing::RecordingHands& hands) {
    if (const GWorld* world = Tivra3PrimeCommon::Testing::Find<GWorld>();
        world && world->controller && world->controller->State() == EState::Fini) {
        const auto* card = Tivra3PrimeCommon::Testing::Find<Tivra3PrimeCommon::EndScreen>();
        const tivra::Button* submit = card ? card->submitButton.TryGet() : nullptr;
        if (card && card->Shown() && !card->Counting() && submit && submit->interactable) {
            if (const auto spot = SpotOf(hands.player, "SubmitSpot")) {
                hands.Tap(*spot);
            }
        }
        hands.Step(4);
        return true;
    }
    const GolfTouch touch = NextGolfTouch(hands.player);
    switch (touch.kind) {
        case GolfTouch::Kind::Tap:
            hands.Tap(touch.from);
            hands.Step(2);
            return true;
        case GolfTouch::Kind::Drag:
            hands.Drag(touch.from, touch.to, touch.frames);
            hands.Step(2);
            return true;
        case GolfTouch::Kind::Press: {
            hands.Touch("down", touch.from.first, touch.from.second);
            hands.Step(2);
            for (int i = 1; i <= touch.frames; ++i) {
                const float t = float(i) / float(touch.frames);
                hands.Touch("move", touch.from.first + (touch.to.first - touch.from.first) * t,
                            touch.from.second + (touch.to.second - touch.from.second) * t);
                hands.Step(1);
            }
            // Held, then let go, within the one move: the finger is never left down when the recorder stops asking.
            for (int wait = 0; wait < kMostHeldWaits; ++wait) {
                const GolfTouch next = NextGolfTouch(hands.player);
                if (next.kind == GolfTouch::Kind::Release) {
                    Release(hands, next);
                    return true;
                }
                if (next.kind != GolfTouch::Kind::Wait) {
                    return true;
                }
                Wait(hands, next);
            }
            return true;
        }
        case GolfTouch::Kind::Release:
            Release(hands, touch);
            return true;
        case GolfTouch::Kind::Wait:
            Wait(hands, touch);
            return true;
        case GolfTouch::Kind::Done:
            return false;
    }
    return false;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("golf", PlayOneMove);

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
