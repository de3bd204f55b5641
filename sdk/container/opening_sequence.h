#pragma once
// The lockers of an open day: a small lit 3D room, drawn by its own camera into a texture that the screen's chest
// area shows. Three lockers drop in, the player taps one (a ray from the camera picks it), the camera flies to it,
// it shakes while the claim goes out and opens on the won reward no sooner than three seconds after the tap; then
// the camera pulls back and the other two open slowly on what could have been.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"
#include "sdk/container/daily_reward_data.h"
#include "sdk/container/locker.h"

namespace tivra {
class Camera;
class CameraRig;
class Light;
class MeshRenderer;
class RectTransform;
class RenderTexture;
class SceneObject;
class WorldLabel;
}  // namespace tivra

namespace Container {

class DailyReward_UI;
class DailyRewardSounds;
struct DailyRewardsUIAssetsConfig;

class OpeningSequence : public tivra::Component {
public:
    static constexpr double MIN_DURATION_FOR_OPEN = 3.0;
    // Layers of the lockers and of the room around them: only the room's camera sees them.
    static constexpr int Layer = 9;
    static constexpr int RoomLayer = 10;

    tivra::Ref<DailyReward_UI> ui;
    tivra::Ref<tivra::Camera> cam;
    tivra::Ref<tivra::CameraRig> rig;
    std::vector<tivra::Ref<Locker>> lockers;
    // The lamp over the lockers, and what it lights: the whole room on a cash day, only the lockers on a day of
    // games, so that their logos stand out of a darker room.
    tivra::Ref<tivra::Light> lightToSwitch;
    uint32_t cashLightLayers = (1u << Layer) | (1u << RoomLayer);
    uint32_t gameLightLayers = 1u << Layer;

    std::optional<RewardOption> prize;
    std::vector<RewardOption> potentialPrizes;
    bool opened = false;
    int containerIndex = -1;
    int containerCount = 3;
    double openTime = 0;
    bool allowedToTapLocker = false;
    bool allowedToExit = false;
    int weekIndex = -1;
    bool lockerFrontsShowSpecificGames = false;

    void PlaySequence(const DailyRewardsData& data, const DayRewardData& currentDay);
    // A tap on the chest, in pixels of the render texture from its lower left.
    void OnPointerDown(tivra::Vec2 point);
    void TappedLocker();
    void SetReadyForOpenAnimation(const RewardOption& won);

    const std::shared_ptr<tivra::RenderTexture>& ChestTexture() const { return _chestRenderTexture; }
    // Where a locker stands in the texture's pixels (from the lower left), as the camera sees it now.
    tivra::RectF LockerRect(int index) const;

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    tivra::Routine SpawnRoutine();
    tivra::Routine OpenWhenReady();
    tivra::Routine CameraRoutine();
    void MakeTexture();
    void PlaceViews();
    void UpdateMarkers();
    const DailyRewardsUIAssetsConfig* Config() const;
    DailyRewardSounds* Sounds() const;
    std::vector<RewardOption> OtherRewards();

    std::shared_ptr<tivra::RenderTexture> _chestRenderTexture;
    bool ready = false;
};

// Builds the locker room (far from everything else, on its own layer) and, under the chest element, the boxes
// that stand for the lockers in inspection.
tivra::Ref<OpeningSequence> BuildOpeningSequence(tivra::SceneObject& sceneParent, tivra::SceneObject* chest);

}  // namespace Container
