/*
 * Takes the game from loaded assets to the hand-over at its end. Once assets are ready it settles
 * which rules apply, then shows the start screen, opens the help pages or starts directly, as the
 * config says. Starting asks for a start record, and the game is created when that arrives. The
 * end runs as a timed routine which a skip can cut short, and its paths finish in
 * FinishEndSequence.
 */
#include "games/klondike/ui/klondike_ui.h"
#include "games/common/world/while_alive.h"

#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/klondike/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeAPI::Tivra3Prime;

GameProtoWorld& UI::GameWorld() {
    return World<GameProtoWorld>();
}

void UI::OnAssetsReady() {
    GameProtoWorld& world = GameWorld();
    world.OnAssetsReady();
    // Read after the world's own OnAssetsReady and dereferenced without a test, so the config must
    // be set by then.
    DataLockerConfig& config = *world.DataConfig;
    // A rules value without pages is logged; rather than leave the game with no help at all, the default pages
    // stand in for it.
    const int rules = config.AnyCardHTP ? 1 : config.DisplayRules.UnprotectedValue();
    const bool known = rules >= 0 && rules <= 2;
    if (!known) {
        tivra::Log::Error("Out of bounds!");
    }
    howToPlayRules = known ? GameRules(rules) : GameRules::Default;
    // The rules are passed on before any help pages can be opened further down.
    if (screens) {
        screens->RulesKnown(int(howToPlayRules));
        screens->CloseAllPopups();
    }
    if (config.SkipStartScreen) {
        auto sdk = Tivra3Prime::Instance();
        // A lifetime high score other than 0 counts as having played before; without the SDK there
        // is none.
        const bool highScore = sdk && sdk->GetHighScoreGetter().GetLifetimeHighscore() != 0;
        if (config.SkipRules || TutorialSeen(howToPlayRules) || highScore || !screens) {
            StartGame();
        } else {
            // A false return means the pages did not open, so the game starts here instead of
            // waiting for them to close.
            if (!screens->OpenHowToPlay(Tivra3PrimeCommon::WhileAlive(this, [](UI& ui) { ui.StartGame(); }))) {
                StartGame();
            }
        }
        return;
    }
    if (screens) {
        screens->PlayStartAnimation();
        screens->ShowStartScreen();
    }
}

void UI::StartGame() {
    startRequest.Ask(this, &UI::OnStartRecordReady);
}

void UI::OnStartRecordReady(const tivra::Value& startRecord) {
    GameWorld().CreateGame(startRecord);
    if (screens) {
        screens->HideWaitPopup();
        screens->ActivateHud();
    }
}

void UI::StartEndGameSequence(const GameScore& score) {
    // The first call wins; a later one, even with another score, is ignored.
    if (endGameSequenceStarted) {
        return;
    }
    endGameSequenceStarted = true;
    endGameSequence = Start(EndGameSequence(score));
}

// The score is taken by value because the routine runs on after its caller has returned.
tivra::Routine UI::EndGameSequence(GameScore score) {
    GameProtoWorld& world = GameWorld();
    const bool fullVfx = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
    if (score.WonGame) {
        if (screens) {
            screens->DeactivateHud(true);
        }
        co_await tivra::WaitRealSeconds(0.15);
        if (fullVfx && screens) {
            // A total of 5000 asks for 21 fireworks here, and for 15 on the losing path.
            screens->Fireworks(score.TotalScore / 300 + 5);
        }
        if (world.SkippedEndSequence) {
            SpeedUpEndGameSequence();
            co_return;
        }
    } else {
        if (screens) {
            screens->DeactivateHud(false);
        }
        if (!world.SkippedEndSequence) {
            co_await tivra::WaitRealSeconds(0.15);
        }
        // A loss with no time left gets no message from here.
        if (score.TimeRemainingSeconds > 0 && screens) {
            screens->ShowGameOverMessage();
        }
        co_await tivra::WaitRealSeconds(0.15);
        if (fullVfx && screens) {
            screens->Fireworks(score.TotalScore / 500 + 5);
        }
        if (world.SkippedEndSequence) {
            SpeedUpEndGameSequence();
            co_return;
        }
        co_await tivra::WaitRealSeconds(0.7);
        if (screens) {
            screens->CleanupFlyouts();
        }
    }
    if (!world.SkippedEndSequence) {
        co_await tivra::WaitRealSeconds(0.25);
    }
    // The end screen follows at once; without it the player gets 0.6 seconds more at the table.
    if (!world.DataConfig->SkipEndScreen) {
        FinishEndSequence();
        co_return;
    }
    co_await tivra::WaitRealSeconds(0.6);
    FinishEndSequence();
}

void UI::SpeedUpEndGameSequence() {
    // Stopped first, so the routine cannot carry on and finish a second time.
    endGameSequence.Stop();
    if (screens) {
        screens->CleanupFlyouts();
    }
    FinishEndSequence();
}

void UI::FinishEndSequence() {
    GameProtoWorld& world = GameWorld();
    // Without an end screen to submit from, the game goes back to the host on its own.
    endHandOver.Take(!world.DataConfig->SkipEndScreen && screens, world.poolsManager,
                     [this] { screens->ShowEndScreen(); });
}

}  // namespace Tivra3PrimeKlondike
