#pragma once
// The field's objects that bags meet: the target board (its root, interaction plane, look-at point and trigger
// volumes), the near board and the ground. Both boards turn round when the field side changes between rounds.

#include <functional>
#include <string>

#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCornhole {

class GameState;
class GameDelegates;

class Board : public CHComp {
public:
    // The frame of a bag's board distances: on the deck at its back edge, facing the thrower, the hole 9 inches in.
    tivra::Ref<tivra::SceneObject> MainBoardRoot;
    // On the deck: its up is the board's normal, and its local -5 to 5 span the aimable square.
    tivra::Ref<tivra::SceneObject> InteractionPlane;
    tivra::Ref<tivra::SceneObject> LookAtPoint;
    tivra::Ref<tivra::SceneObject> AboveHoleTrigger;
    // Paints the deck with a board look ("" leaves it).
    std::function<void(const std::string&)> paintLook;
    float boardPosition = 475;

    void Listen(GameState& state, GameDelegates& delegates);
    void OnCurrentFieldSideChanged(EFieldSide side);
    void OnBoardMaterialUpdated(const std::string& look);
};

class NearBoard : public CHComp {
public:
    std::function<void(const std::string&)> paintLook;
    float boardPosition = 475;

    void Listen(GameState& state, GameDelegates& delegates);
    void OnCurrentFieldSideChanged(EFieldSide side);
    void OnBoardMaterialUpdated(const std::string& look);
};

// A volume of the target board that bags count their sub-bodies in.
class BoardTrigger : public CHComp {
public:
    enum class EType { Near, OnBoard, AboveHole, BelowHole, VeryNear, Num, Invalid };
    EType Type = EType::Invalid;
};
inline constexpr int kBoardTriggerTypes = int(BoardTrigger::EType::Num);

// Marks the ground: a contact with anything under it is a ground contact.
class Ground : public CHComp {};

}  // namespace Tivra3PrimeCornhole
