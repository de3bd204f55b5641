#pragma once
// The lockers of an open day, drawn as layered interface pictures: three lockers drop in, the player taps one,
// the view flies to it, it shakes while the claim goes out and opens on the won reward at least three seconds
// after the tap; then the view pulls back and the other two open slowly on what could have been.

#include <optional>
#include <string>
#include <vector>

#include <functional>
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "sdk/container/daily_reward_data.h"

namespace tivra {
class Button;
class Image;
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Container {

class DailyReward_UI;
class DailyRewardSounds;
struct DailyRewardsUIAssetsConfig;

class Locker : public tivra::Component {
public:
    static constexpr float MAX_SPEED = 2.5f;

    // Set by the builder.
    tivra::Ref<tivra::SceneObject> door, inside, dollarSign, glow;
    tivra::Ref<tivra::RoundedBox> body, doorFace;
    tivra::Ref<tivra::Image> shield, gameShield;
    tivra::Ref<tivra::Label> prizeText, shieldMark;
    tivra::Ref<tivra::Button> button;
    // One body colour a week (top, bottom).
    std::vector<std::pair<tivra::Color, tivra::Color>> lockerColorsByWeek;

    std::optional<RewardOption> prize;
    tivra::Ref<DailyRewardSounds> sound;
    float speed = 1;

    void OnSpawn(tivra::Ref<DailyRewardSounds> sounds, int weekIndex);
    void SetPreChoiceGameShieldLogo(tivra::SpritePtr icon);
    void SetPrize(const DailyRewardsUIAssetsConfig* config, const RewardOption* reward, bool earned = false);

    // The animation: drop in, shake until ready, open big or small, or open slowly.
    tivra::Routine Spawn(float delay);
    tivra::Routine Anticipate(std::function<bool()> ready, std::function<bool()> empty);
    tivra::Routine OpenSlow();
    void AnimEvent_EndAnticipation();
    void AnimEvent_LockerShake();
    void AnimEvent_OpenBig();
    void AnimEvent_OpenSmall();

    bool Opened() const { return opened; }

private:
    tivra::Routine SwingDoor(float duration, float angle);
    bool opened = false;
};

class OpeningSequence : public tivra::Component {
public:
    static constexpr double MIN_DURATION_FOR_OPEN = 3.0;
    static constexpr int containerCount = 3;

    tivra::Ref<DailyReward_UI> ui;
    std::vector<tivra::Ref<Locker>> lockers;
    // The stage is scaled and moved as a camera would: onto a locker, and back.
    tivra::Ref<tivra::SceneObject> stage;

    std::optional<RewardOption> prize;
    std::vector<RewardOption> potentialPrizes;
    bool opened = false;
    int containerIndex = -1;
    double openTime = 0;
    bool allowedToTapLocker = false;
    bool allowedToExit = false;
    int weekIndex = -1;
    bool lockerFrontsShowSpecificGames = false;

    void PlaySequence(const DailyRewardsData& data, const DayRewardData& currentDay);
    void TapLocker(int index);
    void TappedLocker();
    void SetReadyForOpenAnimation(const RewardOption& won);

private:
    tivra::Routine SpawnRoutine();
    tivra::Routine OpenWhenReady();
    tivra::Routine CameraRoutine();
    tivra::Routine MoveStage(float duration, float fromScale, float toScale, tivra::Vec2 from, tivra::Vec2 to);
    const DailyRewardsUIAssetsConfig* Config() const;
    DailyRewardSounds* Sounds() const;
    std::vector<RewardOption> OtherRewards();
    bool ready = false;
};

// Builds the lockers under a parent element (the screen's chest area).
tivra::Ref<OpeningSequence> BuildOpeningSequence(tivra::SceneObject& parent);

}  // namespace Container
