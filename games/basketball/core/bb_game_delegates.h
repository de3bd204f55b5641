#pragma once
// The game's event hub: one event a moment of play. Raisers and listeners know only the hub; handlers run in the
// order they were added, the game controller's before the player state's and the presentation's.

#include "engine/core/event.h"
#include "games/basketball/play/bb_records.h"

namespace Tivra3PrimeBasketball {

// What the hub tells of a ball: its decided shot and what it touched.
struct BallReport {
    BBShotParams shot;
    int backboardBounceCount = 0;
    int basketBounceCount = 0;
    // The ball's number among the court's balls.
    int ball = -1;
    bool IsMoneyball() const { return shot.shotDescr && shot.shotDescr->IsMoneyball; }
    bool IsPowerBall() const { return shot.shotDescr && shot.shotDescr->IsPowerball; }
};

class BBGameDelegates {
public:
    tivra::Event<> StartGame;
    tivra::Event<bool> StartScreenComplete;
    tivra::Event<> PlayerActionBegun;
    tivra::Event<> PlayerAimingBegun;
    tivra::Event<> BeginIntroCountdown;
    tivra::Event<> IntoCountdownInterruptable;
    tivra::Event<> IntroCountdownComplete;
    tivra::Event<bool> GameOver;
    tivra::Event<const BBShotParams&> TakeShot;
    tivra::Event<> EndScreenContinueClicked;
    tivra::Event<EPowerupType> PowerupActivated;
    tivra::Event<EPowerupType> PowerupFinished;
    tivra::Event<int> ShotStreak;
    tivra::Event<> ShotStreakBroken;
    tivra::Event<> PerfectRack;
    tivra::Event<const BallReport&> ShotTaken;
    tivra::Event<const BallReport&> ShotMadePre;
    tivra::Event<const BallReport&> ShotMade;
    tivra::Event<const BallReport&> ShotMissed;
    tivra::Event<const BallReport&> BallNearHoop;
    tivra::Event<const BallReport&> BallBehindHoop;
    tivra::Event<const BallReport&> BallHitGround;
    tivra::Event<const ShotDescr&> BallPickedUp;
    tivra::Event<> RackCompleted;
    tivra::Event<bool, float> AppSuspended;
    tivra::Event<> PointerFilterTestFailed;

    void EmitShotMade(const BallReport& ball) {
        ShotMadePre.Raise(ball);
        ShotMade.Raise(ball);
    }
};

}  // namespace Tivra3PrimeBasketball
