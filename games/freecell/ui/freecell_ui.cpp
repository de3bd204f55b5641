#include "games/freecell/ui/freecell_ui.h"
#include "games/common/world/while_alive.h"

#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/freecell/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSolitaireFreecell {

using Tivra3PrimeAPI::Tivra3Prime;

GameProtoWorld& UI::GameWorld() {
    return World<GameProtoWorld>();
}

void UI::OnAssetsReady() {
    GameProtoWorld& world = GameWorld();
    if (!world.DataConfig) {
        world.OnJoinRecordReceived(tivra::Value::MakeObject());
    }
    // The PLAY button's sound, the tune play begins with and the deal's sounds are read now, not in the frames that
    // first play them.
    world.output.ReadAhead(world.Owner(), {"SoundStartButton", "GameBackgroundAppears", "CardLand"}, {"MusicInGame"});
    const int mode = world.DataConfig->GameMode.UnprotectedValue();
    // A mode without its own pages would leave no help to start from: the standard pages stand in for it.
    if (mode < 0 || mode >= kGameModes) {
        tivra::Log::Error("Out of bounds!");
    }
    gameMode = mode >= 0 && mode < kGameModes ? mode : 0;
    if (screens) {
        screens->ModeKnown(gameMode);
    }
}

void UI::OnLoadScreenHide() {
    GameProtoWorld& world = GameWorld();
    if (world.DataConfig && world.DataConfig->SkipStartScreen) {
        StartGame();
        return;
    }
    world.PlayMusic("MusicStartScreen");
    world.PlayNamedSound("IntroAnim");
    if (screens) {
        screens->ShowStartScreen();
    } else {
        StartGame();
    }
}

void UI::StartGame() {
    startRequest.Ask(this, &UI::OnStartRecordReady);
}

void UI::OnStartRecordReady(const tivra::Value& record) {
    startRecord = record;
    GameProtoWorld& world = GameWorld();
    const bool skipStart = world.DataConfig && world.DataConfig->SkipStartScreen;
    // A direct start shows the rules first to a player who never saw them, unless the host skips the rules too: a
    // tournament's round does, as its clock runs from the round's start.
    const bool skipRules = world.DataConfig && world.DataConfig->SkipRules;
    if (!skipStart || skipRules || TutorialSeen(gameMode) || !screens) {
        HandleGameStart();
        return;
    }
    if (!screens->OpenHowToPlay(Tivra3PrimeCommon::WhileAlive(this, [](UI& ui) { ui.HandleGameStart(); }))) {
        HandleGameStart();
    }
}

void UI::HandleGameStart() {
    GameProtoWorld& world = GameWorld();
    if (world.currentGame || !startRecord) {
        return;
    }
    if (!world.CreateGame(*startRecord)) {
        return;
    }
    startSequence = Start(StartSequence());
}

tivra::Routine UI::StartSequence() {
    co_await tivra::NextFrame();
    GameProtoWorld& world = GameWorld();
    if (screens) {
        screens->ActivateHud();
    }
    world.PlayMusic("MusicInGame");
    world.currentGame->StartGame();
    if (screens && screens->DealSkipped()) {
        world.currentGame->SkipStartGameSequence();
    }
}

tivra::Routine UI::SkipSpawnSequence() {
    GameProtoWorld& world = GameWorld();
    if (screens) {
        screens->ActivateHud();
    }
    world.PlayMusic("MusicInGame");
    co_await tivra::WaitSeconds(0.1);
    if (world.currentGame) {
        world.currentGame->StartGame();
        world.currentGame->SkipStartGameSequence();
    }
}

void UI::OnPointerDown() {
    if (startSequence.IsRunning()) {
        startSequence.Stop();
        startSequence = Start(SkipSpawnSequence());
        return;
    }
    if (endSequence.IsRunning() && allowedToSkipEnd) {
        SpeedUpEndGameSequence();
    }
}

void UI::GameOver(const GameScore& score) {
    if (endStarted) {
        return;
    }
    endStarted = true;
    finalScore = score;
    allowedToSkipEnd = false;
    endSequence = Start(EndGameSequence(score));
}

tivra::Routine UI::EndGameSequence(GameScore score) {
    GameProtoWorld& world = GameWorld();
    const bool skipEnd = world.DataConfig->SkipEndScreen;
    // A tap may ask for the skip while the sequence waits, before a tap may speed it up itself.
    auto skipped = [&world] { return world.currentGame && world.currentGame->SkippedEndSequence; };
    if (!skipEnd && screens) {
        screens->BackgroundGameEnd();
    }
    if (score.WonGame) {
        if (!skipEnd && screens) {
            screens->DeactivateHud();
        }
        co_await tivra::WaitRealSeconds(0.15);
        if (screens) {
            screens->Fireworks(score.TotalScore / 300);
        }
        allowedToSkipEnd = true;
        if (skipped()) {
            SpeedUpEndGameSequence();
            co_return;
        }
    } else {
        co_await tivra::WaitRealSeconds(0.3);
        tivra::Log::Info(std::to_string(score.TotalScore / 500) + " FireWorks");
        if (screens) {
            screens->Fireworks(score.TotalScore / 500);
        }
        allowedToSkipEnd = true;
        if (skipped()) {
            SpeedUpEndGameSequence();
            co_return;
        }
        co_await tivra::WaitRealSeconds(0.7);
        if (screens) {
            screens->CleanupFlyouts();
        }
    }
    co_await tivra::WaitRealSeconds(skipEnd ? 0.6 : 0.25);
    FinishEndSequence();
}

void UI::SpeedUpEndGameSequence() {
    endSequence.Stop();
    if (screens) {
        screens->CleanupFlyouts();
        if (!GameWorld().DataConfig->SkipEndScreen) {
            screens->BackgroundGameEnd();
        }
    }
    FinishEndSequence();
}

void UI::FinishEndSequence() {
    if (endHandOver.Taken()) {
        return;
    }
    GameProtoWorld& world = GameWorld();
    if (screens) {
        screens->ClearMessage();
    }
    // Without an end screen to submit from, the game goes back to the host on its own.
    endHandOver.Take(!world.DataConfig->SkipEndScreen && screens, world.poolsManager, [this, &world] {
        world.PlayMusic("MusicResultsScreen");
        screens->ShowEndScreen(finalScore);
    });
}

}  // namespace Tivra3PrimeSolitaireFreecell
