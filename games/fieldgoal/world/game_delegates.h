/*
 * Gives each event three matching parts: a private field that owns it, an accessor that hands out
 * a reference for subscribing, and an `Emit...` method that passes its arguments on to `Raise`. A
 * producer calls the Emit method, and the listeners have received the arguments, in the declared
 * order, by the time that call returns. The class keeps no last value and compares nothing, so
 * emitting the same number twice raises the event twice, and there is no game state here to read
 * back.
 */
#pragma once
// The game's event hub: one event for each thing that happens while a game runs, through which the controller, the
// ball, the power-ups, the bird, the stadium's effects and the interface meet without holding each other. Every
// event is raised on the main thread; its listeners run at once, in the order they subscribed, and may raise
// further events. Raising an event nobody listens to does nothing.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/rules/powerup_library.h"
#include "games/fieldgoal/rules/scoring.h"
#include "games/fieldgoal/world/presentation.h"

namespace Tivra3PrimeFieldGoalKicker {

// Only pointers to these two classes travel through the hub, so forward declarations are enough.
// `ProjectBallResult` and `GameScore` are event arguments as whole values, so their full
// definitions have to be included.
class Ball;
class Pigeon;

// Adding an event means adding the field, the accessor and the Emit method together, with the same
// argument types in the same order. The fields live inside the component, so a reference taken
// from an accessor is valid only as long as the hub itself.
class GameDelegates : public tivra::Component {
public:
    // An event of the hub, named as the game names it: listeners are added and removed on it, and the hub raises
    // it through its `Emit...`.
    template <typename... Args>
    using Hub = tivra::Event<Args...>;

    Hub<EGameState>& GameStateChanged() { return gameStateChanged; }
    Hub<EControlState>& ControlStateChanged() { return controlStateChanged; }
    Hub<bool>& ShotHudActiveChanged() { return shotHudActiveChanged; }
    Hub<float>& NeedleProgressChanged() { return needleProgressChanged; }
    // Raised by `EmitPullAmountChanged`: the two names differ, so a search for one does not find
    // the other.
    Hub<float>& WorkingShotPowerChanged() { return workingShotPowerChanged; }
    Hub<tivra::Vec2>& PullPositionChanged() { return pullPositionChanged; }
    Hub<>& ShotAborted() { return shotAborted; }
    // The ball and the point where it entered the goal, or where it was judged missed.
    Hub<Ball*, tivra::Vec3>& ShotMade() { return shotMade; }
    // Also raised when the miss advances as `ShotMissedMulligan`: `GameController::OnShotMissed`
    // emits it whatever the advance type is, and the arguments do not tell the cases apart.
    Hub<Ball*, tivra::Vec3>& ShotMissed() { return shotMissed; }
    // Separate from the two outcomes above: neither `OnShotMade` nor `OnShotMissed` in the
    // controller raises it directly, so a listener that needs the outcome subscribes to those as
    // well.
    Hub<Ball*>& ShotComplete() { return shotComplete; }
    // The displayed score can trail the scored one: `GameController::Announce` adds an award's
    // value only when its fly-off lands. Do not take this number for the result of the game while
    // awards are still in flight.
    Hub<int>& ScoreDisplayedChanged() { return scoreDisplayedChanged; }
    Hub<tivra::Vec3>& WindChanged() { return windChanged; }
    Hub<float>& TimeRemainingChanged() { return timeRemainingChanged; }
    Hub<float>& PauseTimeRemainingChanged() { return pauseTimeRemainingChanged; }
    Hub<float>& PullAimChanged() { return pullAimChanged; }
    Hub<int>& StrikesChanged() { return strikesChanged; }
    Hub<int>& StrikeLimitChanged() { return strikeLimitChanged; }
    Hub<int>& CurrentStreakChanged() { return currentStreakChanged; }
    Hub<>& PreShotComplete() { return preShotComplete; }
    // A slot's index; -1 for a power-up that acts on pickup, without a slot.
    Hub<int>& PowerupSlotBound() { return powerupSlotBound; }
    Hub<int, EPowerupType>& PowerupActivated() { return powerupActivated; }
    // Carries the type but no slot, unlike `PowerupActivated`. A listener that has to clear
    // something tied to a slot must remember which slot the type was activated from.
    Hub<EPowerupType>& PowerupFinished() { return powerupFinished; }
    Hub<>& StartRecordReady() { return startRecordReady; }
    Hub<int>& KickIndexChanged() { return kickIndexChanged; }
    Hub<int>& KickCountChanged() { return kickCountChanged; }
    Hub<ProjectBallResult>& BallProjected() { return ballProjected; }
    Hub<float>& CurrentShotYardsChanged() { return currentShotYardsChanged; }
    Hub<float>& CurrentShotLateralYardsChanged() { return currentShotLateralYardsChanged; }
    // Seconds the application was away.
    Hub<float>& AppSuspended() { return appSuspended; }
    // The bird and where it burst.
    Hub<Pigeon*, tivra::Vec3>& PigeonExploded() { return pigeonExploded; }
    Hub<>& GameStarted() { return gameStarted; }
    Hub<>& StartScreenComplete() { return startScreenComplete; }
    // This event and `EndGame3` have identical argument types, so subscribing to the wrong one
    // still compiles. They are raised by separate Emit methods, and raising one does not raise the
    // other.
    Hub<EEndgameType, GameScore>& EndGame2() { return endGame2; }
    Hub<EEndgameType, GameScore>& EndGame3() { return endGame3; }
    Hub<>& BeforeFirstActionExpired() { return beforeFirstActionExpired; }
    Hub<EUIState>& UIStateChanged() { return uiStateChanged; }

    void EmitGameStateChanged(EGameState s) { gameStateChanged.Raise(s); }
    void EmitControlStateChanged(EControlState s) { controlStateChanged.Raise(s); }
    void EmitShotHudActiveChanged(bool active) { shotHudActiveChanged.Raise(active); }
    void EmitNeedleProgressChanged(float needle) { needleProgressChanged.Raise(needle); }
    void EmitPullAmountChanged(float amount) { workingShotPowerChanged.Raise(amount); }
    void EmitPullPositionChanged(tivra::Vec2 screen) { pullPositionChanged.Raise(screen); }
    void EmitAbortShot() { shotAborted.Raise(); }
    void EmitShotMade(Ball* ball, tivra::Vec3 at) { shotMade.Raise(ball, at); }
    void EmitShotMissed(Ball* ball, tivra::Vec3 at) { shotMissed.Raise(ball, at); }
    void EmitShotComplete(Ball* ball) { shotComplete.Raise(ball); }
    void EmitScoreDisplayedChanged(int score) { scoreDisplayedChanged.Raise(score); }
    void EmitWindChanged(tivra::Vec3 wind) { windChanged.Raise(wind); }
    void EmitTimeRemainingChanged(float seconds) { timeRemainingChanged.Raise(seconds); }
    void EmitPauseTimeRemainingChanged(float seconds) { pauseTimeRemainingChanged.Raise(seconds); }
    void EmitPullAimChanged(float degrees) { pullAimChanged.Raise(degrees); }
    void EmitStrikesChanged(int strikes) { strikesChanged.Raise(strikes); }
    void EmitStrikeLimitChanged(int limit) { strikeLimitChanged.Raise(limit); }
    void EmitCurrentStreakChanged(int streak) { currentStreakChanged.Raise(streak); }
    void EmitPreShotComplete() { preShotComplete.Raise(); }
    void EmitPowerupSlotBound(int slot) { powerupSlotBound.Raise(slot); }
    void EmitPowerupActivated(int slot, EPowerupType type) { powerupActivated.Raise(slot, type); }
    void EmitPowerupFinished(EPowerupType type) { powerupFinished.Raise(type); }
    void EmitStartRecordReady() { startRecordReady.Raise(); }
    void EmitKickIndexChanged(int index) { kickIndexChanged.Raise(index); }
    void EmitKickCountChanged(int count) { kickCountChanged.Raise(count); }
    void EmitBallProjected(const ProjectBallResult& result) { ballProjected.Raise(result); }
    void EmitCurrentShotYardsChanged(float yards) { currentShotYardsChanged.Raise(yards); }
    void EmitCurrentShotLateralYardsChanged(float yards) { currentShotLateralYardsChanged.Raise(yards); }
    // Listeners reach this event through `AppSuspended()`, not through an accessor of the same
    // name as this method.
    void EmitApplicationSuspended(float seconds) { appSuspended.Raise(seconds); }
    void EmitPigeonExploded(Pigeon* bird, tivra::Vec3 at) { pigeonExploded.Raise(bird, at); }
    void EmitGameStarted() { gameStarted.Raise(); }
    void EmitStartScreenComplete() { startScreenComplete.Raise(); }
    void EmitEndGame2(EEndgameType type, const GameScore& score) { endGame2.Raise(type, score); }
    void EmitEndGame3(EEndgameType type, const GameScore& score) { endGame3.Raise(type, score); }
    void EmitBeforeFirstActionExpired() { beforeFirstActionExpired.Raise(); }
    void EmitUIStateChanged(EUIState state) { uiStateChanged.Raise(state); }

private:
    Hub<EGameState> gameStateChanged;
    Hub<EControlState> controlStateChanged;
    Hub<bool> shotHudActiveChanged;
    Hub<float> needleProgressChanged;
    Hub<float> workingShotPowerChanged;
    Hub<tivra::Vec2> pullPositionChanged;
    Hub<> shotAborted;
    Hub<Ball*, tivra::Vec3> shotMade, shotMissed;
    Hub<Ball*> shotComplete;
    Hub<int> scoreDisplayedChanged;
    Hub<tivra::Vec3> windChanged;
    // These three share one type, so a mix-up between them in an accessor or Emit method would
    // compile: the first two carry seconds, the third degrees.
    Hub<float> timeRemainingChanged, pauseTimeRemainingChanged, pullAimChanged;
    Hub<int> strikesChanged, strikeLimitChanged, currentStreakChanged;
    Hub<> preShotComplete;
    Hub<int> powerupSlotBound;
    Hub<int, EPowerupType> powerupActivated;
    Hub<EPowerupType> powerupFinished;
    Hub<> startRecordReady;
    Hub<int> kickIndexChanged, kickCountChanged;
    Hub<ProjectBallResult> ballProjected;
    Hub<float> currentShotYardsChanged, currentShotLateralYardsChanged;
    Hub<float> appSuspended;
    Hub<Pigeon*, tivra::Vec3> pigeonExploded;
    Hub<> gameStarted, startScreenComplete;
    Hub<EEndgameType, GameScore> endGame2, endGame3;
    Hub<> beforeFirstActionExpired;
    Hub<EUIState> uiStateChanged;
};

}  // namespace Tivra3PrimeFieldGoalKicker
