// The daily reward screen's calendar: the week shields, the seven day cards of the selected week, the
// streak, the progress over the weeks and the countdown to the next reward.

#include "sdk/container/daily_reward_ui.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/container/daily_reward_calendar.h"
#include "sdk/container/daily_reward_data_manager.h"
#include "sdk/container/daily_reward_look.h"
#include "sdk/container/daily_reward_sounds.h"
#include "sdk/container/daily_reward_ui_steps.h"

namespace Container {

namespace Cal = DailyRewardCalendar;
using Type = RewardOption::RewardType;
using namespace DailyRewardUiSteps;

// Paints the reward calendar from the record that Data() returns, and the painting functions leave
// the screen as it is when there is none. UpdateDaysForWeekUI selects a week: it restyles the
// shields and refills the same seven cards through UpdateDayUI, which also records the claimable
// card in currentDayUI. UpdateWeekProgressBar sets the bar and schedules a later shield refresh,
// which selecting a week cancels. UpdateCurrentStreakText and UpdateNextRewardsCountdown write the
// same two countdown labels, so the one called last wins.
tivra::SpritePtr DailyReward_UI::WeekIcon(int week, bool claimed, bool selected) const {
    DailyRewardsData* data = Data();
    int weeks = data ? data->GetTotalWeeks() : 0;
    const auto& c = assetsConfig;
    // An index past the end takes the last picture, so a list of 4 asked for index 6 gives entry
    // 3; an empty list gives null.
    auto pick = [](const std::vector<tivra::SpritePtr>& list, int index) {
        return list.empty() ? nullptr : list[size_t(std::clamp(index, 0, int(list.size()) - 1))];
    };
    using K = Cal::WeekIconKind;
    Cal::WeekIcon icon = Cal::GetWeekIcon(week, weeks, claimed, selected, int(c.WeekIcons.size()));
    switch (icon.kind) {
        case K::Week:
            return pick(c.WeekIcons, icon.index);
        case K::WeekSelected:
            return pick(c.WeekSelectedIcons, icon.index);
        case K::WeekHighlight:
            return pick(c.WeekHighlightIcons, icon.index);
        case K::FinalWeek:
            return c.FinalWeekIcon;
        case K::FinalWeekCompleted:
            return c.FinalWeekCompletedIcon;
    }
    return nullptr;
}

// The shield's position in weekShieldElements serves as its week number in UpdateShieldsForWeek,
// so shields have to be created in order from week 0. A week equal to GetTotalWeeks() makes the
// final shield, which is why count is one more than the weeks.
void DailyReward_UI::CreateWeekContainer(int week, bool completed) {
    auto* container = weeksContainer.TryGet();
    DailyRewardsData* data = Data();
    if (!container || !data) {
        return;
    }
    bool final = week >= data->GetTotalWeeks();
    tivra::Ref<DailyReward_UI> self(this);
    int count = data->GetTotalWeeks() + 1;
    // Four weeks give count 5 and (510 - 40) / 5 = 94, capped at 84; six weeks give count 7 and
    // (510 - 60) / 7, about 64.3.
    float width = std::min(84.0f, (510.0f - 10.0f * float(count - 1)) / float(count));
    tivra::SceneObject* shield = BuildWeekShield(*container, week, final, WeekIcon(week, completed, false), width);
    // The final shield has no seven days behind it, so it gets no tap handler.
    if (!final) {
        tivra::SceneObject* icon = shield->Find("Icon");
        if (auto* button = icon ? icon->GetComponent<tivra::Button>() : nullptr) {
            button->onClick.Add(this, [self, week] {
                if (DailyReward_UI* ui = self.TryGet()) {
                    ui->UpdateDaysForWeekUI(week);
                    if (auto* sounds = ui->soundPlayer.TryGet()) {
                        sounds->PlayButtonSFX();
                    }
                }
            });
        }
    }
    weekShieldElements.push_back(tivra::Ref<tivra::SceneObject>(shield));
}

void DailyReward_UI::UpdateDaysForWeekUI(int week) {
    DailyRewardsData* data = Data();
    if (!data) {
        return;
    }
    // A refresh still pending from UpdateWeekProgressBar would repaint the shields for the current
    // week and take the selected icon off a later week chosen here.
    progressBarShieldUpdate_TweenID.Kill();
    // Once everything is claimed the current week lies one past the end: a streak of 28 over 28
    // days gives week 4, which is clamped to 3.
    week = std::clamp(week, 0, data->GetTotalWeeks() - 1);
    UpdateShieldsForWeek(week, true);
    // UpdateDayUI sets this pointer but doesn't clear it, so without the reset a week with no
    // claimable day would keep the card of the week shown before.
    currentDayUI = nullptr;
    for (int i = 0; i < 7; ++i) {
        UpdateDayUI(week * 7 + i);
    }
}

void DailyReward_UI::UpdateShieldsForWeek(int week, bool updateSelections) {
    DailyRewardsData* data = Data();
    if (!data) {
        return;
    }
    for (size_t i = 0; i < weekShieldElements.size(); ++i) {
        tivra::SceneObject* shield = weekShieldElements[i].TryGet();
        if (!shield) {
            continue;
        }
        // The week in progress counts as claimed here too. With a streak of 9 the current week is
        // 1, so shields 0 and 1 are claimed, and choosing week 2 gives shield 2 the selected icon.
        bool claimed = data->GetCurrentWeek() >= int(i);
        bool selected = !claimed && int(i) == week;
        if (updateSelections) {
            SetWeekShieldSelected(*shield, int(i) == week);
        }
        SetWeekShieldIcon(*shield, WeekIcon(int(i), claimed, selected));
    }
}

// Repaints the icons but leaves the selection marks where the last choice put them. The current
// week counts as claimed, so no shield gets the selected icon from this call.
void DailyReward_UI::UpdateShieldForCurrentWeek() {
    if (DailyRewardsData* data = Data()) {
        UpdateShieldsForWeek(data->GetCurrentWeek(), false);
    }
}

void DailyReward_UI::UpdateDayUI(int dayIndex) {
    DailyRewardsData* data = Data();
    if (!data || dayIndex < 0 || dayIndex >= data->DayCount()) {
        return;
    }
    const DayRewardData& day = data->daily_rewards[size_t(dayIndex)];
    // The seven cards are reused for each week: day index 16 lands on card 2 of week 2. Whatever a
    // card showed before has to be overwritten or hidden below.
    DayCard& card = days[size_t(dayIndex % 7)];
    card.claimed = day.claimed;
    card.current = false;
    SetText(card.title, day.title);
    // The streak counts the claimed days, so it is also the zero-based index of the next one:
    // after 9 claims the day with index 9 is up. Without a claimable day it keeps its own title.
    if (!day.claimed && dayIndex == data->current_streak && data->HasClaimableDay()) {
        card.current = true;
        currentDayUI = &card;
        SetText(card.title, "TAP TO CLAIM");
    }
    if (auto* check = card.check.TryGet()) {
        check->Owner().SetActive(day.claimed);
        check->Owner().SetLocalScale(1.0f);
        // The still tick, also where a tick's animation was cut short by a hide.
        check->sprite = assetsConfig.checkMark;
    }
    Type type = day.GetRewardType();
    // Null when the day has neither a claimed option nor options; the type is then Unknown, no
    // picture is chosen and the shield is hidden below.
    const RewardOption* shown = day.ShownOption();
    card.shieldLarge = !card.day7 && !day.claimed;
    card.descriptionLabel = DayCard::Label::None;
    tivra::SpritePtr picture;
    bool entry = type == Type::FreeEntry || type == Type::DiscountedEntry;
    if (card.day7) {
        SetShown(card.gameTitle, day.claimed);
        SetShown(card.prizeTitle, day.claimed);
    } else {
        SetText(card.description, day.GetDescription());
        SetText(card.description2, day.GetLine2Description());
        SetShown(card.description, day.claimed);
        // Cash rewards have an empty second line, so the label stays hidden for them even when
        // claimed.
        SetShown(card.description2, day.claimed && !day.GetLine2Description().empty());
    }
    if (type == Type::TorvaneBonusCash) {
        card.descriptionLabel = DayCard::Label::Cash;
        if (card.day7) {
            SetShown(card.tournTitle, false);
            // Has to follow the block above, which shows the game title on a claimed seventh card;
            // cash has no game to name.
            SetShown(card.gameTitle, false);
            SetText(card.prizeTitle, day.GetDescription());
        }
        picture = day.claimed ? assetsConfig.CashIcon : assetsConfig.secretPrizeIcon;
    } else if (entry && shown && shown->tournament_value) {
        card.descriptionLabel = DayCard::Label::Entry;
        const TournamentData& t = *shown->tournament_value;
        if (day.claimed) {
            picture = assetsConfig.GameIcon(t.game_name);
            if (!picture) {
                tivra::Log::Error("MISSING ASSET!! SHOWING RANDOM FOR NOW");
                picture = assetsConfig.secretPrizeIcon;
            }
        } else {
            picture = assetsConfig.secretPrizeIcon;
        }
        if (card.day7) {
            // The game and the prize stay a secret until the day is claimed; the texts wait behind the card.
            SetText(card.prizeTitle, day.GetDescription());
            SetShown(card.tournTitle, true);
            if (day.claimed) {
                SetText(card.tournTitle, day.GetLine2Description());
                SetText(card.gameTitle, tivra::ToUpper(t.game_display_name));
            } else {
                SetText(card.tournTitle,
                        tivra::Format("Build a {0}-DAY STREAK\nto reveal a bigger prize!", dayIndex + 1));
                SetText(card.gameTitle, "RANDOM GAME");
            }
        }
    }
    if (auto* shield = card.shield.TryGet()) {
        shield->sprite = picture;
        shield->Owner().SetActive(picture != nullptr);
    }
    // Comes last because the card's claimed, current, shieldLarge and descriptionLabel values must
    // be settled before the card is handed over.
    ApplyDayCardLook(card, assetsConfig);
}

void DailyReward_UI::UpdateCurrentStreakText() {
    DailyRewardsData* data = Data();
    if (!data) {
        return;
    }
    int streak = data->current_streak;
    SetText(currentStreak, Cal::StreakText(streak));
    SetShown(currentStreakLine, streak > 0);
    // The streak reaches the day count only when all days are claimed; these writes then replace
    // the streak text and line set just above.
    if (streak >= data->DayCount()) {
        SetShown(currentStreakLine, false);
        SetText(currentStreak, "");
        Cal::Countdown done = Cal::AllClaimedTexts();
        SetText(countdownValue, done.value);
        SetText(countdownTitle, done.title);
    }
}

void DailyReward_UI::UpdateWeekProgressBar() {
    DailyRewardsData* data = Data();
    if (!data) {
        return;
    }
    progressValue = Cal::WeekProgressValue(data->DayCount(), data->current_streak);
    targetProgress = progressValue;
    // With progressAnimated set, only the target moves here and the shown value stays behind;
    // otherwise the bar jumps straight to the new value.
    if (!progressAnimated) {
        shownProgress = progressValue;
        SetProgress(progressValue, false);
    }
    // Keeps a single refresh pending when this runs again within 1.2 seconds, counted from the
    // latest call.
    progressBarShieldUpdate_TweenID.Kill();
    tivra::Ref<DailyReward_UI> self(this);
    progressBarShieldUpdate_TweenID = tivra::DelayedCall(this, 1.2f, [self] {
        if (DailyReward_UI* ui = self.TryGet()) {
            ui->UpdateShieldForCurrentWeek();
        }
    });
}

void DailyReward_UI::UpdateNextRewardsCountdown(int64_t timeUtc, bool isClaimable) {
    DailyRewardsData* data = Data();
    if (!data) {
        return;
    }
    // Once every day is claimed the streak's texts say so; the countdown written after them (the last claim's
    // return to the calendar) congratulates and still counts down to the next reward the backend named.
    Cal::Countdown texts =
        Cal::NextRewardsCountdown(timeUtc, NowUtc(), isClaimable, data->current_streak, data->DayCount());
    SetText(countdownTitle, texts.title);
    SetText(countdownValue, texts.value);
}

}  // namespace Container
