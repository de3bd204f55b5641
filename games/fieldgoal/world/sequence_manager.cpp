/*
 * Runs two short routines on the component: one hides the wait and starts the game controller a
 * frame later, the other waits for the first points and then clears the tool-tips.
 */
#include "games/fieldgoal/world/sequence_manager.h"

#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"

namespace Tivra3PrimeFieldGoalKicker {

void SequenceManager::StartGame() {
    startSequence = Start(StartSequence());
}

tivra::Routine SequenceManager::StartSequence() {
    if (FGWorld* w = world.TryGet()) {
        w->View().ShowWaitPopup(false, false);
    }
    co_await tivra::NextFrame();
    // Looked up afresh, since the world may have gone during the frame's wait.
    if (FGWorld* w = world.TryGet()) {
        if (GameController* gc = w->controller.TryGet()) {
            gc->StartGame();
        }
    }
}

void SequenceManager::PlayHintSequence() {
    // Ends an earlier run, so that a repeated call starts the 1.5 s again instead of leaving two
    // waits.
    hintSequence.Stop();
    hintSequence = Start(HintSequence());
}

tivra::Routine SequenceManager::HintSequence() {
    co_await tivra::WaitSeconds(kHintSeconds);
    tivra::Ref<FGWorld> w = world;
    // Holds its own reference to the world and reads 0 once that is gone.
    auto score = [w] {
        const FGWorld* live = w.TryGet();
        return live ? live->gameState.ScoreDisplayed() : 0;
    };
    if (score() > 0) {
        co_return;
    }
    co_await tivra::WaitUntil([score] { return score() != 0; });
    if (FGWorld* live = w.TryGet()) {
        live->View().CleanupToolTips(false);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
