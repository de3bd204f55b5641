#pragma once
// How the daily reward screen looks and where everything sits: its builder, the colours and sizes, and the
// small helpers that change a shield's or a day card's look. The behaviour lives in DailyReward_UI.

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/container/daily_reward_ui.h"

namespace Container {

namespace DailyRewardLook {
constexpr float TopSlide = 520;     // how far the top band slides up when hidden
constexpr float BottomSlide = 900;  // and the bottom band down
constexpr float BarHeight = 22;
}  // namespace DailyRewardLook

// The whole screen under a new canvas of the scene, hidden; returns its data manager.
tivra::Ref<DailyRewardDataManager> BuildDailyRewardScreen(tivra::Scene& scene);
// The pictures of the screen, from the build's bundle.
DailyRewardsUIAssetsConfig LoadDailyRewardAssets();

// A shield `width` wide; the row fits five of the full size.
tivra::SceneObject* BuildWeekShield(tivra::SceneObject& container, int week, bool final, tivra::SpritePtr icon,
                                    float width);
void SetWeekShieldIcon(tivra::SceneObject& shield, tivra::SpritePtr icon);
void SetWeekShieldSelected(tivra::SceneObject& shield, bool selected);
void ApplyDayCardLook(DailyReward_UI::DayCard& card, const DailyRewardsUIAssetsConfig& config);

}  // namespace Container
