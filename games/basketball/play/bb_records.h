#pragma once
// The records of one game: a rack (RackDescr) per spot played, a ShotDescr per ball of it, the powerup kinds and the
// decided shot (BBShotParams) that the ball plays out.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Tivra3PrimeBasketball {

class BBStartPoint;
class BBShotData;
struct ShotSelectionSingle;
struct RackDescr;

enum class EPowerupType {
    DoubleScore = 0,
    WideRim = 1,
    PauseTimer = 2,
    InstaPickup = 3,
    ExtraRack = 4,
    InfiniteRack = 5,
    WideBackboard = 6,
    ExtraPoints = 7,
    NONE = 8,
};
const char* PowerupName(EPowerupType type);

class ShotDescr {
public:
    enum class EState { Idle = 0, Queued = 1, Live = 2, Made = 3, Missed = 4 };

    // The rack that owns this shot; it holds its shots, so it outlives them.
    RackDescr* Rack = nullptr;
    int ShotIndex = 0;
    bool HasBackboardBonus = false;
    bool IsPowerball = false;
    bool IsMoneyball = false;
    bool IsBlind = false;
    bool IsSwish = false;
    bool IsLastInRack = false;
    bool IsFromInfiniteRack = false;
    tivra::Event<> StateChanged;

    EState State() const { return state; }
    void SetState(EState value) {
        state = value;
        StateChanged.Raise();
    }
    void EnqueueShot() { SetState(EState::Queued); }
    void TakeShot() { SetState(EState::Live); }
    void MakeShot() { SetState(EState::Made); }
    void MissShot() { SetState(EState::Missed); }

private:
    EState state = EState::Idle;
};

struct RackDescr {
    int RackIndex = 0;
    int StartPointIndex = -1;
    std::vector<std::shared_ptr<ShotDescr>> Shots;
    float moneyBallChance = 0;
    // None of its shots is waiting, in the hand or in the air.
    bool IsComplete() const;
    // Complete, and every miss came from the infinite rack.
    bool IsPerfect() const;
};

class BBShotParams {
public:
    enum class EShotMadeType { Miss = 0, Rim = 1, Backboard = 2, BackboardBonus = 3, Swish = 4 };

    // The spot and the court's shot data outlive every shot of the game.
    BBStartPoint* StartPoint = nullptr;
    const BBShotData* Shot = nullptr;
    tivra::Vec2 Error{0};
    float Score = 0;
    std::shared_ptr<ShotDescr> shotDescr;
    // One of the spot's shot options, which the spot holds, so it lives as long as `StartPoint`.
    ShotSelectionSingle* shotSelection = nullptr;
    EPowerupType ActivePowerup = EPowerupType::NONE;
    EShotMadeType ShotMadeType = EShotMadeType::Miss;
};
const char* MadeTypeName(BBShotParams::EShotMadeType type);

}  // namespace Tivra3PrimeBasketball
