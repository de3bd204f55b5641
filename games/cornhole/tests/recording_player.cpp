// Cornhole's player for its recorded playthroughs: it aims at points before the hole and beside it, and pulls and
// flicks the bag on the frame the timing marker rests, so that the recordings board and hole bags as a person does
// instead of tapping the field at random. The aim is dragged by eye: the finger keeps moving until the aim point
// stands on the wanted point of the board as the aiming camera shows it now, wherever that camera has swung to.

#include <gtest/gtest.h>

#include "games/cornhole/physics/bag.h"
#include "games/cornhole/tests/throw_hands.h"
#include "games/cornhole/world/game_controller.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;

// A world point on screen, in pixels from the top left.
std::pair<float, float> OnScreen(CHWorld& world, tivra::Vec3 at) {
    const tivra::Vec2 p = world.mainCamera->camera->WorldToScreen(at);
    return {p.x, ScreenHeight(world) - p.y};
}

// The point of the plane the aim ray is cast on `across` and `along` of its units from the hole (a unit is
// 10 cm across the board).
tivra::Vec3 AimGoal(CHWorld& world, float across, float along) {
    tivra::SceneObject& plane = *world.board->InteractionPlane;
    tivra::Vec3 local = plane.InverseTransformPoint(world.board->AboveHoleTrigger->Position());
    local += tivra::Vec3(across, 0, along);
    local.y = 0;
    return plane.TransformPoint(local);
}

// Presses the aim ring, drags it toward the goal and then nudges the finger by what is left between the aim point and
// the goal on screen, until they meet (or the aim stops at its limits), and lets go.
void AimByEye(RecordingHands& hands, CHWorld& world, CornholeUI& ui, float across, float along) {
    const tivra::Vec3 goal = AimGoal(world, across, along);
    auto finger = ControlCentre(world, *ui.aimMarker);
    hands.Touch("down", finger.first, finger.second);
    hands.Step(2);
    const auto start = finger;
    const auto to = OnScreen(world, goal);
    for (int i = 1; i <= 10; ++i) {
        const float t = float(i) / 10;
        finger = {start.first + (to.first - start.first) * t, start.second + (to.second - start.second) * t};
        hands.Touch("move", finger.first, finger.second);
        hands.Step(1);
    }
    for (int i = 0; i < 8; ++i) {
        const auto want = OnScreen(world, goal);
        const auto now = OnScreen(world, world.State().AimPointWorld.Get());
        const float dx = want.first - now.first, dy = want.second - now.second;
        if (dx * dx + dy * dy < 1) {
            break;
        }
        finger = {finger.first + dx, finger.second + dy};
        hands.Touch("move", finger.first, finger.second);
        hands.Step(1);
    }
    hands.Touch("up", finger.first, finger.second);
    hands.Step(2);
}

// Where the throws are aimed, in aim-plane units from the hole (across, along): short of it, to slide in, most a
// little aside, one in seven on a longer slide.
constexpr float kAims[][2] = {{0, -3.8f}, {0.3f, -5.5f},  {-0.3f, -4}, {0, -4.4f},
                              {0.2f, -4}, {-0.2f, -4.1f}, {0, -4.3f}};

// Whether a bag of the player's has gone into the hole during this game, said as the game ends: every preset's
// recording must show the player, not only Thokk, holing a bag. It listens to the game itself, which runs on
// between the player's own moves.
struct HoledWatch {
    const CHWorld* world = nullptr;
    bool holed = false;
};

void WatchThePlayersHoles(HoledWatch& watch, CHWorld& world) {
    if (watch.world == &world) {
        return;
    }
    watch = {&world, false};
    world.Delegates().BagScoreStateChanged.Add([&watch](tivra::Ref<Bag> bag, EScoreState, EScoreState now) {
        if (const Bag* b = bag.TryGet(); b && b->owner == EOwner::Player && now == EScoreState::Holed) {
            watch.holed = true;
        }
    });
    world.Delegates().PreEndGame.Add([&watch](EEndgameType) {
        EXPECT_TRUE(watch.holed) << "the recording player holed none of its own bags in this preset";
    });
}

bool PlayOneThrow(RecordingHands& hands) {
    CHWorld* world = Tivra3PrimeCommon::Testing::Find<CHWorld>();
    GameController* c = world ? world->gameController.TryGet() : nullptr;
    static HoledWatch watch;
    if (world && c && !c->IsInTutorial) {
        WatchThePlayersHoles(watch, *world);
    }
    if (!c || c->State() < EState::BeforeFirstRound || c->State() >= EState::PreFini || c->IsInTutorial) {
        return false;
    }
    const int turn = world->State().RoundIndex.Get() * 12 + world->State().TurnIndex.Get() / 2;
    CornholeUI* ui = Tivra3PrimeCommon::Testing::Find<CornholeUI>();
    if (c->State() == EState::AimingIdle && ui) {
        hands.Step(30);
        const auto& aim = kAims[turn % 7];
        AimByEye(hands, *world, *ui, aim[0], aim[1]);
        hands.Step(10);
        hands.Tap(ControlCentre(*world, *ui->throwButton));
        return true;
    }
    if (c->State() == EState::ThrowIdle && ui) {
        hands.Step(20);
        ThrowHands own{[&hands](const std::string& phase, float x, float y) { hands.Touch(phase, x, y); },
                       [&hands](int frames) { hands.Step(frames); }};
        PerfectThrow(own, *world, turn % 2 == 0 ? 0.5f : 0.4f, 0, turn % 3 == 1 ? 0.4f : 0.0f);
        return true;
    }
    hands.Step(6);
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("cornhole", PlayOneThrow);

// Every preset's recording but Solo's, played again, holes one of the player's own bags before its game ends (Solo
// has no opponent, and its recording only needs to score). The watch follows each replayed game as it is made.
struct ReplayedHoles {
    const CHWorld* world = nullptr;
    bool holed = false;
    bool ended = false;
};

void WatchAReplay(const std::string& preset, Tivra3PrimeAPI::Testing::Player&, bool last) {
    static ReplayedHoles seen;
    static int frames = 0;
    if (preset == "Solo") {
        return;
    }
    if (frames++ % 30 == 0) {
        if (CHWorld* world = Tivra3PrimeCommon::Testing::Find<CHWorld>(); world && world != seen.world) {
            // A new game: heard from its start on.
            seen = {world, false, false};
            world->Delegates().BagScoreStateChanged.Add([](tivra::Ref<Bag> bag, EScoreState, EScoreState now) {
                if (const Bag* b = bag.TryGet(); b && b->owner == EOwner::Player && now == EScoreState::Holed) {
                    seen.holed = true;
                }
            });
            world->Delegates().PreEndGame.Add([](EEndgameType) { seen.ended = true; });
        }
    }
    if (last) {
        EXPECT_TRUE(seen.ended) << preset << ": the replayed game never ended";
        EXPECT_TRUE(seen.holed) << preset << ": the recording holed none of the player's own bags";
        seen = {};
        frames = 0;
    }
}

const Tivra3PrimeAPI::Testing::ReplayWatchRegistration kReplayWatch("cornhole", WatchAReplay);

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
