#pragma once
// What the characters of the playground share: a cell of the grid, the actions that change a character (one list
// for the local penguin and for the rivals replayed from their players' actions), and what a character meets.

#include <cstdint>

#include "engine/core/math.h"
#include "games/penguin/rules/modes.h"

namespace Tivra3PrimeGlaciby {

enum class ECharacterAction : int32_t {
    MoveForward = 0,
    MoveLeft = 1,
    MoveRight = 2,
    MoveBackward = 3,
    SlideForward = 4,
    SlideLeft = 5,
    SlideRight = 6,
    SlideBackward = 7,
    PushBackward = 8,
    DeathByDrown = 9,
    DeathByCarCollision = 10,
    DeathByTrainCollision = 11,
    DeathByTimeout = 12,
    DeathByChasm = 13,
    DeathByPoof = 14,
    BlowHoleStart = 15,
    BlowHoleEnd = 16,
    AddFollower = 17,
    RemoveFollower = 18,
    ExtractionStart = 19,
    ExtractionCancel = 20,
    ExtractionComplete = 21,
};

bool IsDeath(ECharacterAction action);

namespace HelperFunctions {
// The yaw in degrees that faces a grid direction: (0, 1) is 0, (1, 0) is 90.
float AngleFromDirection(Dir direction);
}  // namespace HelperFunctions

// What a hazard or a pick-up does to whatever it touched: each character answers for itself.
class ICharacterColliderTarget {
public:
    virtual ~ICharacterColliderTarget() = default;
    // True only for the local player's penguin.
    virtual bool IsMainCharacter() const = 0;
    virtual void HandleOutOfBoundsTriggerCollision() = 0;
    virtual void HandleCarCollision() = 0;
    virtual void HandleTrainCollision() = 0;
    virtual void HandlePushTriggerCollision(tivra::Vec3 pushDirection) = 0;
    virtual void HandleBlowHoleTriggerCollision() = 0;
    virtual void HandleNestTriggerCollision() = 0;
};

// What the follow camera can follow: a penguin, the player's own or a rival.
class ICameraTarget {
public:
    // The view looks this many rows ahead of the penguin it follows.
    static constexpr float kLookAhead = 2.5f;
    virtual ~ICameraTarget() = default;
    // Where a fallen penguin lies: the end of a run is framed round it.
    virtual tivra::Vec3 GetDeathTargetPosition() const = 0;
    // The point the view looks at while it follows.
    virtual tivra::Vec3 GetCameraTargetPosition() const = 0;
};

}  // namespace Tivra3PrimeGlaciby
