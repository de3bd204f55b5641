#pragma once
// Golf through the host's side of the protocol: the shared fixture with this game named, and the plain golfer's
// touches made by the player.

#include <cmath>
#include <string>

#include "engine/gfx/camera.h"
#include "games/common/testing/host_fixture.h"
#include "games/golf/tests/golf_touches.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/golf_screens.h"

TIVRA_DECLARE_GAME(golf);

namespace Tivra3PrimeGolf::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "golftivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_golf);
}

// Frames stepped one at a time, so that the start record answers the game's request at once, as a host does (a
// launch past the start screen asks for it at the end of the white wipe, a few frames in).
inline void StepAnswering(Player& player, int frames) {
    for (int i = 0; i < frames; ++i) {
        player.Step(1);
    }
}

// One hole of the mode (its key as the records spell it) launched past the start screen, with five minutes to play.
inline bool LaunchedOnHole(Player& player, const char* mode, const char* hole, int seed = 5) {
    return Launched(player, kGame, Record({{"GM", mode}, {"PH", hole}, {"NH", 1}, {"SKIPSTART", 1}}),
                    Record({{"Seed", seed}, {"GMSR", mode}, {"T", 300}}));
}

// Past the opening to the start panel's buttons: a moment for the opening to begin, then its skip.
inline bool SkipOpening(Player& player) {
    player.Step(30);
    const bool tapped = player.Tap("SKIP");
    player.Step(2);
    return tapped;
}

struct TouchGolfer {
    Player& player;
    int frames = 0;

    GWorld& World() { return *Find<GWorld>(); }
    GameController& Game() { return *World().controller; }
    std::pair<float, float> Spot(const std::string& name) {
        const auto spot = SpotOf(player, name);
        if (!spot) {
            ADD_FAILURE() << "nothing named " << name << " is on screen";
        }
        return spot.value_or(std::pair<float, float>{270, 900});
    }
    // The plain golfer's moves until the round waits on the player's aim; false when it never does.
    bool UntilPlanning(int most = 900) {
        while (Game().State() != EState::PlanningIdle && frames < most) {
            Act();
        }
        return Game().State() == EState::PlanningIdle;
    }
    // A drag across the course well away from the aim: it pans the camera.
    void PanCamera() { player.Drag({120, 420}, {120, 700}, 20); }
    // A drag from the aim point where it shows, sideways by `dx` pixels: it carries the aim.
    void DragAim(float dx) {
        const tivra::Camera* view = tivra::Camera::Main();
        if (!view) {
            ADD_FAILURE() << "no camera";
            return;
        }
        const Vec3 at = AimTouch::ToScreen(*view, Game().CurrentShotParams().aimPoint);
        const float height = view->PixelRect().height;
        player.Drag({at.x, height - at.y}, {at.x + dx, height - at.y}, 20);
    }
    // One move of the plain golfer; false once the round is over.
    bool Act() {
        const GolfTouch touch = NextGolfTouch(player);
        switch (touch.kind) {
            case GolfTouch::Kind::Done:
                return false;
            case GolfTouch::Kind::Tap:
                player.Tap(touch.from);
                break;
            case GolfTouch::Kind::Drag:
                player.Drag(touch.from, touch.to, touch.frames);
                break;
            case GolfTouch::Kind::Press:
                player.Session().Touch("down", touch.from.first, touch.from.second);
                player.Step(2);
                for (int i = 1; i <= touch.frames; ++i) {
                    const float t = float(i) / float(touch.frames);
                    player.Session().Touch("move", touch.from.first + (touch.to.first - touch.from.first) * t,
                                           touch.from.second + (touch.to.second - touch.from.second) * t);
                    player.Step(1);
                }
                frames += touch.frames;
                break;
            case GolfTouch::Kind::Release:
                player.Session().Touch("up", touch.from.first, touch.from.second);
                break;
            case GolfTouch::Kind::Wait:
                if (touch.frames == 1) {
                    // Watching the game frame by frame (the needle), with no touch in between.
                    player.Step(1);
                    frames += 1;
                    return true;
                }
                player.Step(6);
                frames += 6;
                break;
        }
        player.Step(2);
        frames += 2;
        return true;
    }
};

// Steps a frame at a time until the round reaches the state (false after the frame budget).
inline bool StepUntil(Player& player, GameController& game, EState state, int frames = 2000) {
    for (int i = 0; i < frames && game.State() != state; ++i) {
        player.Step(1);
    }
    return game.State() == state;
}

// One hole of the mode launched, with the plain golfer to play it: the set-up of the tests that watch a hole's
// views and its golfer through the host.
struct HoleRun {
    Player player;
    TouchGolfer golfer{player};
    bool launched = false;

    explicit HoleRun(const char* mode, const char* hole = "Meadowbrook") {
        Register();
        launched = LaunchedOnHole(player, mode, hole);
    }
    GameController& Game() { return golfer.Game(); }
    // The plain golfer's moves until the round reaches the state; false when it never does within `most` frames.
    bool PlayUntil(EState state, int most = 4000) {
        while (Game().State() != state && golfer.frames < most) {
            golfer.Act();
        }
        return Game().State() == state;
    }
    bool StepUntil(EState state, int frames = 2000) { return Testing::StepUntil(player, Game(), state, frames); }
};

}  // namespace Tivra3PrimeGolf::Testing
