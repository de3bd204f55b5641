/*
 * Runs timed game actions on the scheduler and guards gems with locks that name the holding
 * action. PerformAction starts an action and schedules its performer, whose Run ends it, triggers
 * follow-ups, frees its gems and wakes the fall and fill passes.
 */
#include "games/match3/rules/actions.h"

#include <algorithm>
#include <stdexcept>

#include "games/match3/rules/board.h"
#include "games/match3/rules/context.h"
#include "games/match3/rules/matching.h"
#include "games/match3/rules/model.h"

namespace Tivra3PrimeMatch3 {

void Lockable::Lock(GameAction* newLockingAction, GameAction* currentLockingAction) {
    if (_lockingAction && _lockingAction != currentLockingAction) {
        throw std::logic_error("Unable to lock " + ToString() + " for action " +
                               (newLockingAction ? newLockingAction->GetName() : "NoAction") + " as " +
                               _lockingAction->GetName() + " has already locked it.");
    }
    // A null new action leaves the object free. Locking again by the holder restarts the
    // stale-lock clock.
    _lockingAction = newLockingAction;
    _lockingTime = Now();
}

void Lockable::Unlock(GameAction* finishedAction) {
    if (!_lockingAction) {
        return;
    }
    // A lock taken at 1000 yields to a different action's unlock from 6001 on.
    if (_lockingAction == finishedAction || Now() - _lockingTime >= kStaleLockMs) {
        _lockingAction = nullptr;
    }
}

void GameAction::TriggerNewActions() {
    if (ActivatesMatchProcess()) {
        Gameplay()._matchProcess->PerformMatchDetection(this);
    }
    OnTriggerNewActions();
}

void GameAction::UnlockGems() {
    Board().UnlockGems(this);
}

namespace {

// A pass already due now or later keeps its time; otherwise it runs `after` ms from now.
void Kick(Tivra3PrimeLegacy::HalvexTaskBase& task, int after) {
    int now = Now();
    if (task.IsScheduled() && task.GetWakeupTime() >= now) {
        return;
    }
    if (task.IsScheduled()) {
        task.Unschedule();
    }
    // With `after` 51 at time 500, the pass runs at 551, but one already due at 700 stays there.
    task.SetWakeupTime(now + after, false);
    Scheduler().AddTask(task);
}

}  // namespace

GameActionPerformer::GameActionPerformer(ActionPtr action) : HalvexTaskBase(Scheduler()), _action(std::move(action)) {}

std::shared_ptr<GameActionPerformer> GameActionPerformer::PerformAction(ActionPtr action) {
    GameplayModel& gameplay = Gameplay();
    gameplay.Keep(action);
    auto performer = std::make_shared<GameActionPerformer>(action);
    gameplay.Keep(performer);
    GameAction* raw = action.get();
    int now = Now();
    int delay = raw->GetDelay();
    if (delay == 0) {
        raw->StartAction();
    } else {
        // The raw pointer stays valid because the gameplay keeps the action.
        Scheduler().ScheduleCallback(now + delay, [raw] { raw->StartAction(); });
    }
    int duration = std::max(raw->GetDuration(), 0);
    // Performed at 1000 with delay 200 and duration 300, an action starts at 1200 and ends at
    // 1500.
    performer->SetWakeupTime(now + delay + duration, false);
    Scheduler().AddTask(*performer);
    return performer;
}

void GameActionPerformer::CancelAction() {
    if (IsScheduled()) {
        scheduler.RemoveTask(*this);
    }
}

void GameActionPerformer::Run() {
    _action->EndAction();
    _action->TriggerNewActions();
    // Unlocking comes after the triggers, so follow-up actions can take over gems this action
    // still holds.
    _action->UnlockGems();
    GameplayModel& g = Gameplay();
    Kick(*g._piecesFallTask, 1);
    Kick(*g._fillBoardTask, 51);
}

}  // namespace Tivra3PrimeMatch3
