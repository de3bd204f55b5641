// Cornhole's player for its recorded playthroughs: it aims at points before the hole and beside it, and pulls and
// flicks the bag on the frame the timing marker rests, so that the recordings board and hole bags as a person does
// instead of tapping the field at random.

#include <gtest/gtest.h>

#include "games/cornhole/tests/throw_hands.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;

// Where the throws are aimed, cm from the hole (across, along): most short of it, to slide on, some beside it.
constexpr float kAims[][2] = {{0, -48}, {10, -60}, {-6, -40}, {0, -55}, {20, -50}, {-4, -30}, {0, -45}};

bool PlayOneThrow(RecordingHands& hands) {
    CHWorld* world = Tivra3PrimeCommon::Testing::Find<CHWorld>();
    GameController* c = world ? world->gameController.TryGet() : nullptr;
    if (!c || c->State() < EState::BeforeFirstRound || c->State() >= EState::PreFini || c->IsInTutorial) {
        return false;
    }
    const int turn = world->State().RoundIndex.Get() * 12 + world->State().TurnIndex.Get() / 2;
    CornholeUI* ui = Tivra3PrimeCommon::Testing::Find<CornholeUI>();
    if (c->State() == EState::AimingIdle && ui) {
        hands.Step(30);
        const auto& aim = kAims[turn % 7];
        hands.Drag(ControlCentre(*world, *ui->aimMarker), DeckPointOnScreen(*world, aim[0], aim[1]), 10);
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

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
