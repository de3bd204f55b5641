// Golf's player for its recorded playthroughs: the plain golfer of the touch tests, through the recorder's hands.
// It starts the round, closes every report, swings full and on the needle's centre at the flag, putts a little past
// the cup, so each preset's recording plays its holes out and scores.

#include "sdk/testing/recording_player.h"
#include "games/golf/tests/golf_touches.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

bool PlayOneMove(Tivra3PrimeAPI::Testing::RecordingHands& hands) {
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
        case GolfTouch::Kind::Wait:
            hands.Step(4);
            return true;
        case GolfTouch::Kind::Done:
            return false;
    }
    return false;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("golf", PlayOneMove);

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
