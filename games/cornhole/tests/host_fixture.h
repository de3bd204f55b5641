#pragma once
// Cornhole's entries through the host's side of the protocol: the shared fixture with this game named, and the
// touches of a throw.

#include <gtest/gtest.h>

#include <functional>

#include "games/common/testing/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "sdk/api/tivra3prime.h"

TIVRA_DECLARE_GAME(cornhole);

namespace Tivra3PrimeCornhole::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "cornholetivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_cornhole);
}

inline CHWorld* World() {
    return Find<CHWorld>();
}

inline GameController* Controller() {
    CHWorld* w = World();
    return w ? w->gameController.TryGet() : nullptr;
}

// Steps until the controller reaches `state`, at most `seconds` of frames; false when it never does.
inline bool StepUntil(Player& player, EState state, double seconds) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        if (GameController* c = Controller(); c && c->State() == state) {
            return true;
        }
        player.Step();
    }
    GameController* c = Controller();
    return c && c->State() == state;
}

// Taps the node labelled `label` whose path holds `within`.
inline bool TapWithin(Player& player, const std::string& within, const std::string& label) {
    for (const Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label && node["path"].StringOr("").find(within) != std::string::npos) {
            player.Tap(Player::Centre(node));
            return true;
        }
    }
    ADD_FAILURE() << "no " << label << " under " << within;
    return false;
}

// Steps until the title stands, and past its opening as a player would: SKIP while it runs.
inline bool AtTheTitle(Player& player, double seconds = 5) {
    if (!StepUntil(player, EState::StartScreen, seconds)) {
        return false;
    }
    player.Step(10);
    if (CornholeUI* ui = Find<CornholeUI>(); ui && ui->OpeningRunning()) {
        if (!player.Tap("SKIP")) {
            return false;
        }
        player.Step(2);
    }
    return true;
}

// From the title into the tutorial the way the title offers it: the rules' pages to their last, whose TUTORIAL
// starts it.
inline bool IntoTheTutorial(Player& player) {
    CornholeUI* ui = Find<CornholeUI>();
    if (!ui || !player.Tap("HOW TO PLAY")) {
        return false;
    }
    player.Step(30);
    for (int page = 0; page < 10 && ui->howToPlay->Page() < ui->howToPlay->PageCount() - 1; ++page) {
        if (!TapWithin(player, "HowToPlay", "Next")) {
            return false;
        }
        player.Step(20);
    }
    return TapWithin(player, "HowToPlay", "TUTORIAL");
}

// Launches on `start`, waits for the title, marks the how-to-play as seen (so PLAY starts at once), runs
// `onTitle`, presses PLAY and steps until the controller reaches `state`.
inline ::testing::AssertionResult PlayFromTheTitle(Player& player, const Value& start, EState state,
                                                   const std::function<void()>& onTitle = {}) {
    if (!Launched(player, kGame, Value::MakeObject(), start) || !AtTheTitle(player)) {
        return ::testing::AssertionFailure() << "no title";
    }
    if (onTitle) {
        onTitle();
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(CornholeUI::kHasViewedHowToPlay, 1);
    }
    player.Step(30);
    if (!player.Tap("PLAY")) {
        return ::testing::AssertionFailure() << "no PLAY on the title";
    }
    if (!StepUntil(player, state, 20)) {
        return ::testing::AssertionFailure() << "never reached state " << int(state);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Tivra3PrimeCornhole::Testing
