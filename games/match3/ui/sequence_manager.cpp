/*
 * Runs two coroutines around a game: one reveals the HUD in timed steps and then starts play, the
 * other holds the end of the game before the end screen opens or control goes back to the host.
 * OnClick decides from three flags which of them a tap cuts short. The screens and the world can
 * go away while a routine waits, so both are looked up again after a wait before they are used.
 */
#include "games/match3/ui/sequence_manager.h"

#include "games/match3/rules/model.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::GameEndType;

void SequenceManager::StartGame() {
    startSequenceSet = true;
    startSequence = Start(StartGameSequence());
}

tivra::Routine SequenceManager::StartGameSequence() {
    Match3Screens* screens = ui.TryGet();
    GameProtoWorld* w = World();
    if (!screens) {
        co_return;
    }
    screens->CycleBackground();
    screens->ShowWaitPopup(false, false);
    screens->InitTimer();
    screens->ShowScoreNow();
    if (w && screens->IsFirstUserInputDone()) {
        w->PlaySound("SoundBoardIntro");
    }
    co_await tivra::WaitSeconds(0.75);
    if (!(screens = ui.TryGet())) {
        co_return;
    }
    screens->ActivateHUD();
    Model* model = Model::GetModel();
    w = World();
    if (w && w->GameMode() == 1 && model && model->HasGameplay()) {
        const int target = model->Gameplay()._levelCompleteDetector->GetTargetLevel();
        // A target of -1 means there is none, and the message is left out.
        if (target != -1) {
            screens->HudMessage("TARGET LEVEL " + std::to_string(target), 0.9f);
        }
    }
    co_await tivra::WaitSeconds(0.05);
    if (!(screens = ui.TryGet())) {
        co_return;
    }
    screens->ShowButtons();
    co_await tivra::WaitSeconds(0.5);
    // Cleared just before play starts, 0.75 + 0.05 + 0.5 = 1.3 seconds in, so that a later tap no
    // longer counts as a skip.
    startSequenceSet = false;
    if ((screens = ui.TryGet())) {
        screens->StartPlay();
    }
}

void SequenceManager::SkipSpawnSequence() {
    // The flag falls first so that a second tap cannot skip again, and the old routine is stopped
    // so that it does not run on beside the short one.
    startSequenceSet = false;
    startSequence.Stop();
    startSequence = Start(SkippedStart());
}

tivra::Routine SequenceManager::SkippedStart() {
    if (Match3Screens* screens = ui.TryGet()) {
        // The stopped routine may not have reached either step, so both are done here.
        screens->ActivateHUD();
        screens->ShowButtons();
    }
    co_await tivra::WaitSeconds(0.1);
    // The game ignores a second start.
    if (Match3Screens* screens = ui.TryGet()) {
        screens->StartPlay();
    }
}

void SequenceManager::StartEndGameSequence(GameEndType reason) {
    Match3Screens* screens = ui.TryGet();
    GameProtoWorld* w = World();
    if (!screens || !w) {
        return;
    }
    // Time's up shows its own banner.
    if (reason == GameEndType::ABORT) {
        screens->BoardMessage("Game Over", 1.0f, false, false);
    } else if (reason == GameEndType::COMPLETE) {
        screens->BoardMessage("Game Complete", 0.8f, false, false);
    }
    w->StopMusic();
    // Taps do nothing until EndGameSequence sets this; when the end screen is skipped it stays
    // false to the end.
    allowedToSkipEnd = false;
    // Filled in before the routine starts, since a tap or the routine itself may open the end
    // screen later.
    screens->SetEndScreenValues(reason);
    endSequenceSet = true;
    endSequence = Start(EndGameSequence(reason));
}

tivra::Routine SequenceManager::EndGameSequence(GameEndType reason) {
    GameProtoWorld* w = World();
    const bool skip = w && w->DataLocker && w->DataLocker->SkipEndScreen;
    if (skip && reason == GameEndType::COMPLETE) {
        w->ReturnToHost();
        co_return;
    }
    if (Match3Screens* screens = ui.TryGet()) {
        screens->uiMessage.ClearMessage();
    }
    // An aborted game can be tapped away after 0.15 + 0.15 = 0.3 seconds, any other end after 1.1
    // + 0.15 = 1.25.
    co_await tivra::WaitRealSeconds(reason == GameEndType::ABORT ? 0.15 : 1.1);
    co_await tivra::WaitRealSeconds(0.15);
    if (skip) {
        co_await tivra::WaitRealSeconds(reason == GameEndType::TIMEOUT ? 2.5 : 1.7);
        if ((w = World())) {
            w->ReturnToHost();
        }
        co_return;
    }
    allowedToSkipEnd = true;
    co_await tivra::WaitRealSeconds(1.7);
    if (Match3Screens* screens = ui.TryGet()) {
        screens->ClearHud();
    }
    co_await tivra::WaitRealSeconds(0.25);
    if (Match3Screens* screens = ui.TryGet()) {
        screens->EndScreenNow();
    }
}

void SequenceManager::SpeedUpEndGameSequence() {
    // Stopping the routine first keeps it from clearing the HUD and opening the end screen a
    // second time.
    endSequence.Stop();
    endSequenceSet = false;
    if (Match3Screens* screens = ui.TryGet()) {
        screens->uiMessage.ClearMessage();
        screens->ClearHud();
        screens->EndScreenNow();
    }
}

void SequenceManager::OnClick() {
    if (startSequenceSet) {
        SkipSpawnSequence();
    } else if (endSequenceSet && allowedToSkipEnd) {
        SpeedUpEndGameSequence();
    }
}

}  // namespace Tivra3PrimeMatch3
