#pragma once
// Game actions and gem locks. Every change of the board that takes time in the view is an action: it starts
// after its delay, lasts a fixed number of game milliseconds and, when it ends, may start further actions and
// hands the board back to the fall and fill passes. An action locks the gems it works on, so that no other rule
// and no input touches them until it ends.

#include <functional>
#include <memory>
#include <string>

#include "legacy/scheduler.h"

namespace Tivra3PrimeMatch3 {

class GameAction {
public:
    explicit GameAction(int delay = 0) : _delay(delay) {}
    virtual ~GameAction() = default;
    GameAction(const GameAction&) = delete;
    GameAction& operator=(const GameAction&) = delete;

    virtual std::string GetName() const = 0;
    // Read once after the start step of an action without delay, else before its start.
    virtual int GetDuration() = 0;
    virtual void OnStartAction() {}
    virtual void OnEndAction() {}
    virtual void OnTriggerNewActions() {}
    virtual bool ActivatesMatchProcess() { return false; }
    virtual bool IncrementsComboScoreOnMatch() { return false; }

    int GetDelay() const { return _delay; }
    void StartAction() { OnStartAction(); }
    void EndAction() { OnEndAction(); }
    void TriggerNewActions();
    void UnlockGems();

protected:
    int _delay;
};

using ActionPtr = std::shared_ptr<GameAction>;

// An object that one game action at a time may hold.
class Lockable {
public:
    virtual ~Lockable() = default;
    virtual std::string ToString() const = 0;

    // Takes the object for newLockingAction; allowed when free or held by currentLockingAction.
    void Lock(GameAction* newLockingAction, GameAction* currentLockingAction);
    // Frees it when finishedAction holds it, or when its hold is 5001 ms old or older.
    void Unlock(GameAction* finishedAction);
    bool IsLocked() const { return _lockingAction != nullptr; }
    bool IsLockedByAction(const GameAction* action) const { return action && _lockingAction == action; }
    bool IsLockableBy(const GameAction* parentAction) const {
        return !_lockingAction || _lockingAction == parentAction;
    }
    std::string getLockingActionName() const { return _lockingAction ? _lockingAction->GetName() : "NoAction"; }
    GameAction* LockingAction() const { return _lockingAction; }

    static constexpr int kStaleLockMs = 5001;

private:
    // Every performed action is kept by the gameplay (GameplayModel::Keep) to the run's end, and so is this lock.
    GameAction* _lockingAction = nullptr;
    int _lockingTime = 0;
};

// The scheduler task that carries one action from its start to its end: its Run is the action's end.
class GameActionPerformer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    explicit GameActionPerformer(ActionPtr action);

    // Starts the action now (or after its delay) and ends it at now + delay + duration. The run keeps every
    // action and its performer alive until it is over, so a lock never names a freed action.
    static std::shared_ptr<GameActionPerformer> PerformAction(ActionPtr action);

    template <typename T, typename... Args>
    static std::shared_ptr<T> Perform(Args&&... args) {
        auto action = std::make_shared<T>(std::forward<Args>(args)...);
        PerformAction(action);
        return action;
    }

    // Takes the performer out of the scheduler when it waits there: the action's end then never runs.
    void CancelAction();
    void Run() override;
    GameAction* Action() const { return _action.get(); }

private:
    ActionPtr _action;
};

// A timed callback inside the flow of actions.
class GeneralPurposeGA : public GameAction {
public:
    GeneralPurposeGA(int delay, int duration, std::function<void()> onStart, std::function<void()> onEnd = nullptr)
        : GameAction(delay), _duration(duration), _onStart(std::move(onStart)), _onEnd(std::move(onEnd)) {}
    std::string GetName() const override { return "GeneralPurposeGA"; }
    int GetDuration() override { return _duration; }
    void OnStartAction() override {
        if (_onStart) {
            _onStart();
        }
    }
    void OnEndAction() override {
        if (_onEnd) {
            _onEnd();
        }
    }

private:
    int _duration;
    std::function<void()> _onStart;
    std::function<void()> _onEnd;
};

}  // namespace Tivra3PrimeMatch3
