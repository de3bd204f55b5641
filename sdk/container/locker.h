#pragma once
// One locker of the opening sequence's room: a 3D locker with a hinged door, a shield showing the week's game and a
// prize inside. It drops in, shakes while the claim goes out, and opens big or small on the won reward, or slowly
// on what could have been.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"
#include "sdk/container/daily_reward_data.h"

namespace tivra {
class Light;
class MeshRenderer;
class SceneObject;
class WorldLabel;
}  // namespace tivra

namespace Container {

class DailyRewardSounds;
struct DailyRewardsUIAssetsConfig;

class Locker : public tivra::Component {
public:
    static constexpr float MAX_SPEED = 2.5f;

    // Set by the builder. The locker's own object carries the drop, squash and shake; `door` is the hinge.
    tivra::Ref<tivra::SceneObject> door, dollarSignMesh, ticket, centeredTextPosition, badPrizePosition;
    tivra::Ref<tivra::MeshRenderer> meshRenderer, doorPanel, shield, gameShield, ticketIcon;
    tivra::Ref<tivra::WorldLabel> prizeText, doorMark;
    tivra::Ref<tivra::Light> glow;
    std::vector<tivra::LitMaterialPtr> lockerMaterialsByWeek;
    tivra::LitMaterialPtr cashMaterial;
    // The interface's stand-in for inspection: a box over the locker as the camera sees it.
    tivra::Ref<tivra::SceneObject> marker;

    // 1 for a door hinged on the left, -1 on the right: the sign of the turn that opens it.
    float hingeSign = 1;

    std::optional<RewardOption> prize;
    tivra::Ref<DailyRewardSounds> sound;
    float speed = 1;

    void OnSpawn(tivra::Ref<DailyRewardSounds> sounds, int weekIndex);
    void SetPreChoiceGameShieldLogo(const tivra::SpritePtr& icon);
    void SetPrize(const DailyRewardsUIAssetsConfig* config, const RewardOption* reward, bool earned = false);
    // Every material the locker can show, for the warm-up.
    std::vector<tivra::LitMaterialPtr> GetWarmupMaterials() const;

    // The animation: drop in, shake until ready, open big or small, or open slowly.
    tivra::Routine Spawn();
    tivra::Routine Anticipate(std::function<bool()> ready, std::function<bool()> empty);
    tivra::Routine OpenSlow(bool game);
    void AnimEvent_EndAnticipation();
    void AnimEvent_LockerShake();
    void AnimEvent_OpenBig();
    void AnimEvent_OpenSmall();

    bool Opened() const { return opened; }
    float DoorAngle() const { return doorAngle; }

private:
    tivra::Routine SwingDoor(float duration, float angle, bool overshoot);
    tivra::Routine RevealInside(float seconds, float lightTo);
    void SetDoorAngle(float degrees);
    bool opened = false;
    float doorAngle = 0;
};

}  // namespace Container
