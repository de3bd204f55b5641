#pragma once
// The daily reward screen: a top band with the streak and the progress over the weeks, a row of week shields,
// the seven day cards of the selected week and a countdown; the locker area over them while a day is open; an
// introduction the first time and an information popup. The data manager shows and hides it; the close button
// hands the screen back to the host.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rounded_box.h"
#include "framework/ui/vector_anim_image.h"
#include "sdk/container/daily_reward_data.h"

namespace tivra {
class Button;
class Image;
class Label;
class RenderTexture;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Container {

class DailyRewardDataManager;
class DailyRewardSounds;
class OpeningSequence;

// The screen's pictures.
struct DailyRewardsUIAssetsConfig {
    std::vector<tivra::SpritePtr> WeekIcons, WeekHighlightIcons, WeekSelectedIcons;
    tivra::SpritePtr FinalWeekIcon, FinalWeekCompletedIcon;
    std::map<std::string, tivra::SpritePtr> GameIcons;  // by game name
    tivra::SpritePtr secretPrizeIcon, CashIcon, checkMark;
    // The seventh day's card holds the week's big prize and has backgrounds of its own, before and after its claim.
    tivra::BoxLook Day7UnclaimedBG, Day7ClaimedBG;
    // The reward emblem inside the won locker and inside the others.
    tivra::LitMaterialPtr WinShieldMaterial, LoseShieldMaterial;
    // The dots that run while the screen waits for its data, and the tick a day gets once claimed.
    std::shared_ptr<TivProto::VectorAnimConfig> loadingVectorAnim, checkMarkVectorAnim;

    tivra::SpritePtr GameIcon(const std::string& gameName) const;
};

class DailyReward_UI : public tivra::Component {
public:
    static constexpr const char* FirstTimePreference = "IsFirstTimeShowingDailyRewards";
    static constexpr float PopupHideSeconds = 0.4f;

    // The elements of one day card.
    struct DayCard {
        tivra::Ref<tivra::SceneObject> root;
        tivra::Ref<tivra::RoundedBox> body;
        tivra::Ref<tivra::Label> title, description, description2, tournTitle, gameTitle, prizeTitle;
        tivra::Ref<tivra::Image> shield, check;
        bool day7 = false;
        bool claimed = false, current = false;
        // Cards 1 to 6: an unclaimed day's shield stands larger, and the description reads as a cash or an entry
        // reward's text.
        bool shieldLarge = false;
        enum class Label { None, Cash, Entry } descriptionLabel = Label::None;
    };

    tivra::Ref<DailyRewardSounds> soundPlayer;
    tivra::Ref<DailyRewardDataManager> dataManager;
    tivra::Ref<TivProto::VectorAnimPanelManager> vectorAnimManager;
    DailyRewardsUIAssetsConfig assetsConfig;

    // Elements, set by the scene builder.
    tivra::Ref<tivra::SceneObject> root, loading, loadingDots, top, bottom, chest, chestTexts, generalInfo, intro;
    // The popups' panels on their backdrops.
    tivra::Ref<tivra::SceneObject> giPopup, introPopup;
    tivra::Ref<tivra::Image> chestPicture, background;
    tivra::Ref<tivra::Label> currentStreak, countdownTitle, countdownValue, chooseOrTapLabel, tournamentExpiresLabel;
    tivra::Ref<tivra::SceneObject> currentStreakLine, progressFill, weeksContainer;
    tivra::Ref<tivra::Button> closeButton, generalInfoButton, giCloseButton, introCloseButton, introPlayButton;
    std::array<DayCard, 7> days;

    // Run-time state.
    DayCard* currentDayUI = nullptr;
    std::vector<tivra::Ref<tivra::SceneObject>> weekShieldElements;
    tivra::TweenHandle progressBarShieldUpdate_TweenID;
    std::shared_ptr<tivra::RenderTexture> lockerRenderTexture;
    float progressValue = 0;

    void Show();
    void Hide();
    // The screen's pictures are read only for a visit: whether they are on the GPU, and reading them, which the
    // data manager does on the host's call, a frame before the screen first shows.
    bool PicturesReady() const;
    void ReadyPictures();
    void OnDataReceived(DailyRewardsData* data);
    void SetChestTexture(std::shared_ptr<tivra::RenderTexture> renderTexture);
    // A touch on the chest, in screen pixels from the lower left: leaves the lockers once they allow it, or else
    // goes to the locker scene in its texture's pixels.
    void OnChestPointerDown(tivra::Vec2 screen);
    // Whether a tap on the chest would go back to the calendar now.
    bool ChestLeaves() const;
    void showChooseText();
    void OnTappedLocker();
    void OnChestOpen(const RewardOption* prize);
    void OnChestRevealedFinished();
    void StartTransitionFromChestToUI();
    void OnClickClose();
    void OpenGeneralInfo();
    void CloseGeneralInfo();
    void CloseIntro();

    // The calendar.
    void CreateWeekContainer(int week, bool completed);
    void UpdateDaysForWeekUI(int week);
    void UpdateShieldsForWeek(int week, bool updateSelections = true);
    void UpdateShieldForCurrentWeek();
    void UpdateDayUI(int dayIndex);
    void UpdateCurrentStreakText();
    void UpdateWeekProgressBar();
    void UpdateNextRewardsCountdown(int64_t timeUtc, bool isClaimable);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    DailyRewardsData* Data() const;
    tivra::SpritePtr WeekIcon(int week, bool claimed, bool selected) const;
    void ShowLockersOrCalendar();
    void SetCalendarShown(bool shown);
    void SetChestShown(bool shown);
    // Shows or hides a popup at once.
    void SetPopup(tivra::SceneObject* popup, tivra::SceneObject* panel, bool shown);
    // Closes a popup the way it opened: faded and shrunk, gone PopupHideSeconds later.
    void ClosePopup(tivra::SceneObject* popup, tivra::SceneObject* panel);
    void ShowCheckMark(DayCard& card);
    void SetProgress(float value, bool animated);
    void StopLoading();

    float shownProgress = 0;
    float targetProgress = 0;
    float placedTrackWidth = -1;  // the track's width when the bar was last placed
    bool progressAnimated = false;
};

// The chest area: takes the touches on the locker view and hands them to the screen.
class DailyRewardChest : public tivra::Component, public tivra::PointerDownHandler, public tivra::InspectableControl {
public:
    tivra::Ref<DailyReward_UI> screen;

    void OnPointerDown(tivra::PointerEvent& event) override;
    const char* ControlKind() const override { return "area"; }
    std::string ControlLabel() const override;
    bool TakesTouchesNow() const override;
};

}  // namespace Container
