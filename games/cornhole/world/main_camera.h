#pragma once
// The main camera over the engine's camera rig: one view a camera node of the field (the pan over the field, the
// player's and the opponent's turn, the opponent before its throw, the aim over the board, behind the player for
// the throw, and the follow camera of a flying bag), placed for the round's field side and lanes whenever the game
// cuts or blends to it.

#include <string>

#include "engine/core/math.h"
#include "framework/core/proto_comp.h"

namespace tivra {
class CameraRig;
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;

class MainCameraController : public TivProto::ProtoComp {
public:
    static constexpr const char* kPan = "PanCameraNode";
    static constexpr const char* kPlayerTurn = "PlayerTurnCameraNode";
    static constexpr const char* kOpponentTurn = "OpponentTurnCameraNode";
    static constexpr const char* kPreThrowOpponent = "PreThrowOpponentCamera";
    static constexpr const char* kNear = "NearCameraNode";
    static constexpr const char* kBehindPlayer = "BehindPlayerCameraNode";
    static constexpr const char* kFollow = "FollowCameraNode";
    static constexpr const char* kIntro = "IntroCameraNode";

    tivra::Ref<tivra::CameraRig> rig;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<CHWorld> world;
    float panAngle = 0;

    void Build();
    void SnapTo(const std::string& node);
    void BlendTo(const std::string& node, float seconds);
    void UpdatePan(float dt);
    // The follow node: behind the bag along its path, looking at `lookAt` (or along the path without one).
    void Follow(tivra::Vec3 position, tivra::Vec3 velocity, tivra::Vec3 offset, const tivra::Vec3* lookAt, bool snap,
                float predictionTime);
    // Down by the board: `t` 0 over the hole to 1 a bag's width away.
    void CloseUp(tivra::Vec3 lookAt, tivra::Vec3 offset, float t);
    void BadThrowCloseUp(tivra::Vec3 lookAt, tivra::Vec3 offset, float t);
    const std::string& Active() const;

private:
    void Place(const std::string& node);
    tivra::Vec3 followPosition{0};
    bool followPrimed = false;
};

}  // namespace Tivra3PrimeCornhole
