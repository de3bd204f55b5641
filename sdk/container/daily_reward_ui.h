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
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "sdk/container/daily_reward_data.h"

namespace tivra {
class Button;
class Image;
class Label;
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

    tivra::SpritePtr GameIcon(const std::string& gameName) const;
};

class DailyReward_UI : public tivra::Component {
public:
    static constexpr const char* FirstTimePreference = "IsFirstTimeShowingDailyRewards";

    // The elements of one day card.
    struct DayCard {
        tivra::Ref<tivra::SceneObject> root;
        tivra::Ref<tivra::RoundedBox> body;
        tivra::Ref<tivra::Label> title, description, description2, tournTitle, gameTitle, prizeTitle;
        tivra::Ref<tivra::Image> shield, check;
        bool day7 = false;
        bool claimed = false, current = false;
    };

    tivra::Ref<DailyRewardSounds> soundPlayer;
    tivra::Ref<DailyRewardDataManager> dataManager;
    DailyRewardsUIAssetsConfig assetsConfig;

    // Elements, set by the scene builder.
    tivra::Ref<tivra::SceneObject> root, loading, top, bottom, chest, lockerStage, generalInfo, intro;
    tivra::Ref<tivra::Label> loadingDots, currentStreak, countdownTitle, countdownValue, chooseOrTapLabel,
        tournamentExpiresLabel;
    tivra::Ref<tivra::SceneObject> currentStreakLine, progressFill, weeksContainer, continueArea;
    tivra::Ref<tivra::Button> closeButton, generalInfoButton, giCloseButton, introCloseButton, introPlayButton,
        continueButton;
    std::array<DayCard, 7> days;

    // Run-time state.
    DayCard* currentDayUI = nullptr;
    std::vector<tivra::Ref<tivra::SceneObject>> weekShieldElements;
    tivra::TweenHandle progressBarShieldUpdate_TweenID;
    float progressValue = 0;

    void Show();
    void Hide();
    void OnDataReceived(DailyRewardsData* data);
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

    int SelectedWeek() const { return selectedWeek; }
    bool CalendarShown() const { return calendarShown; }
    bool ChestShown() const { return chestShown; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    DailyRewardsData* Data() const;
    tivra::SpritePtr WeekIcon(int week, bool claimed, bool selected) const;
    void ShowLockersOrCalendar();
    void SetCalendarShown(bool shown);
    void SetChestShown(bool shown);
    void SetPopup(tivra::SceneObject* popup, bool shown);
    void OnChestTap();
    void ShowCheckMark(DayCard& card);
    void SetProgress(float value, bool animated);

    int selectedWeek = 0;
    bool calendarShown = false;
    bool chestShown = false;
    bool loadingShown = false;
    float loadingTime = 0;
    float shownProgress = 0;
    float targetProgress = 0;
    bool progressAnimated = false;
};

}  // namespace Container
