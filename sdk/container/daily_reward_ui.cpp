/*
 * Takes the screen from loading, through the lockers, to the calendar. Show sets the waiting
 * state, OnDataReceived fills the calendar and then opens either the introduction or, through
 * ShowLockersOrCalendar, what today calls for. While lockers are up, touches on the chest go to
 * the opening sequence until it allows an exit; then StartTransitionFromChestToUI brings the
 * calendar back and ticks the claimed day. Meanwhile OnUpdate fits the canvas to the window and
 * eases the progress bar towards its target. Tweens are tied to the object they move, so a new
 * state kills the old movement before setting its own.
 */
#include "sdk/container/daily_reward_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/display.h"
#include "engine/gfx/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/container/daily_reward_calendar.h"
#include "sdk/container/daily_reward_data_manager.h"
#include "sdk/container/daily_reward_look.h"
#include "sdk/container/daily_reward_sounds.h"
#include "sdk/container/daily_reward_ui_steps.h"
#include "sdk/container/opening_sequence.h"

namespace Container {

namespace Cal = DailyRewardCalendar;
using Type = RewardOption::RewardType;
using namespace DailyRewardUiSteps;

namespace {

// Showing starts from fully clear and takes 0.4 s; hiding is immediate. The old tween is killed
// first, or a fade still running would bring a hidden label back.
void FadeText(const tivra::Ref<tivra::Label>& label, bool shown) {
    if (auto* l = label.TryGet()) {
        tivra::KillTweens(l);
        float from = shown ? 0.0f : l->color.a;
        float to = shown ? 1.0f : 0.0f;
        tivra::Label* target = l;
        if (shown) {
            target->color.a = 0;
            tivra::TweenFromTo<float>(l, from, to, 0.4f, [target](float a) { target->color.a = a; });
        } else {
            target->color.a = 0;
        }
    }
}

}  // namespace

// A game without an icon gives null, and the lookup adds no entry to the map.
tivra::SpritePtr DailyRewardsUIAssetsConfig::GameIcon(const std::string& gameName) const {
    auto it = GameIcons.find(gameName);
    return it == GameIcons.end() ? nullptr : it->second;
}

DailyRewardsData* DailyReward_UI::Data() const {
    auto* manager = dataManager.TryGet();
    return manager ? manager->Data() : nullptr;
}

void DailyReward_UI::OnCreate() {
    // The manager has to be set before this component is created, or the screen never hears of its
    // data.
    if (auto* manager = dataManager.TryGet()) {
        manager->OnDataReceivedAction.Add(this, &DailyReward_UI::OnDataReceived);
    }
    tivra::Ref<DailyReward_UI> self(this);
    // The handlers hold a Ref and look the screen up at the click, so a click after the screen is
    // gone does nothing.
    auto bind = [this, self](tivra::Ref<tivra::Button>& button, void (DailyReward_UI::*action)()) {
        if (auto* b = button.TryGet()) {
            b->onClick.Add(this, [self, action] {
                if (DailyReward_UI* ui = self.TryGet()) {
                    (ui->*action)();
                }
            });
        }
    };
    bind(closeButton, &DailyReward_UI::OnClickClose);
    bind(generalInfoButton, &DailyReward_UI::OpenGeneralInfo);
    bind(giCloseButton, &DailyReward_UI::CloseGeneralInfo);
    bind(introCloseButton, &DailyReward_UI::CloseIntro);
    bind(introPlayButton, &DailyReward_UI::CloseIntro);
    tivra::KillTweens(this);
    // The screen starts hidden, through the same path as a later close.
    Hide();
}

void DailyReward_UI::Show() {
    SetShown(root, true);
    // Popups, labels, chest and calendar are reset here because an earlier visit may have left
    // them in another state.
    SetPopup(generalInfo.TryGet(), giPopup.TryGet(), false);
    SetPopup(intro.TryGet(), introPopup.TryGet(), false);
    FadeText(chooseOrTapLabel, false);
    FadeText(tournamentExpiresLabel, false);
    SetChestShown(false);
    SetCalendarShown(false);
    // Makes the bar jump to its first value; it eases only after a claim.
    progressAnimated = false;
    SetShown(loading, true);
    if (auto* animations = vectorAnimManager.TryGet(); animations && assetsConfig.loadingVectorAnim) {
        animations->PlaySimple(loadingDots.TryGet(), assetsConfig.loadingVectorAnim);
    }
    if (auto* sounds = soundPlayer.TryGet()) {
        // A re-show within the frame of a hide (a reload) keeps its new music: what played before stops now,
        // and the hide's pending stop with it.
        sounds->StopAllSoundNow();
        sounds->PlayMusic();
    }
}

namespace {

// Every picture the screen may show, its background first.
std::vector<tivra::SpritePtr> ScreenPictures(const DailyReward_UI& ui) {
    // The list may hold nulls, for a picture that was not found or not set.
    const DailyRewardsUIAssetsConfig& c = ui.assetsConfig;
    std::vector<tivra::SpritePtr> all;
    if (auto* background = ui.background.TryGet())
        all.push_back(background->sprite);
    for (const auto* list : {&c.WeekIcons, &c.WeekHighlightIcons, &c.WeekSelectedIcons})
        all.insert(all.end(), list->begin(), list->end());
    for (const auto& sprite : {c.FinalWeekIcon, c.FinalWeekCompletedIcon, c.secretPrizeIcon, c.CashIcon, c.checkMark})
        all.push_back(sprite);
    for (const auto& [name, sprite] : c.GameIcons)
        all.push_back(sprite);
    return all;
}

}  // namespace

bool DailyReward_UI::PicturesReady() const {
    for (const auto& sprite : ScreenPictures(*this))
        if (sprite && sprite->texture && !sprite->texture->Prepared())
            return false;
    return true;
}

void DailyReward_UI::ReadyPictures() {
    for (const auto& sprite : ScreenPictures(*this))
        tivra::BundleSprites::Ready(sprite);
}

void DailyReward_UI::Hide() {
    SetCalendarShown(false);
    if (auto* sounds = soundPlayer.TryGet()) {
        // The delayed stop runs as a routine of the sound component, so the StopAllRoutines below,
        // which ends this component's routines, leaves it pending.
        sounds->StopAllSound();
    }
    StopAllRoutines();
    progressBarShieldUpdate_TweenID.Kill();
    StopLoading();
    SetShown(root, false);
}

void DailyReward_UI::StopLoading() {
    SetShown(loading, false);
    if (auto* animations = vectorAnimManager.TryGet()) {
        animations->StopAllAnimations();
    }
}

void DailyReward_UI::OnUpdate() {
    // A portrait column: a window wider than the column fits its height, the background filling the sides; a
    // narrower one fits its width.
    if (auto* canvas = root ? root->GetComponent<tivra::Canvas>() : nullptr) {
        const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
        // Compares the window's shape with 540 : 1170 without dividing. A 1080 x 1920 window gives
        // 1263600 > 1036800 and fits the height; 1080 x 2400 gives 1263600 against 1296000 and
        // fits the width.
        canvas->matchWidthOrHeight = h > 0 && w * 1170 > h * 540 ? 1.0f : 0.0f;
    }
    // The bar and the streak marker are placed by the track's width: placed again when the layout gives the track
    // its width after the status came, or another window shape changes it.
    if (auto* fill = progressFill.TryGet(); fill && fill->Parent()) {
        float width = fill->Parent()->GetComponent<tivra::RectTransform>()->Size().x;
        // Skipped while the bar is easing, as the step below places it anyway. The remembered
        // width starts at -1, which no real track has, so the first layout is noticed too.
        if (width != placedTrackWidth && shownProgress == targetProgress) {
            SetProgress(shownProgress, false);
        }
    }
    // The bar easing to its value.
    if (shownProgress != targetProgress) {
        // Sixty points a second: from 20 to 50 takes half a second. Without animation the step of
        // 1000 covers the whole range of 0 to 100 in one frame.
        float step = progressAnimated ? tivra::Time::UnscaledDeltaTime() * 60.0f : 1000.0f;
        // The min and max make the last step land exactly on the target; the inequality test above
        // relies on that to come to rest.
        shownProgress = shownProgress < targetProgress ? std::min(targetProgress, shownProgress + step)
                                                       : std::max(targetProgress, shownProgress - step);
        SetProgress(shownProgress, false);
    }
}

void DailyReward_UI::SetProgress(float value, bool animated) {
    auto* fill = progressFill.TryGet();
    auto* streak = currentStreak.TryGet();
    if (!fill) {
        return;
    }
    auto* track = fill->Parent();
    float width = track ? track->GetComponent<tivra::RectTransform>()->Size().x : 0;
    // Remembered so that OnUpdate can tell when the layout has changed the track since.
    placedTrackWidth = width;
    auto* rect = fill->GetComponent<tivra::RectTransform>();
    // The fill is at least as wide as the bar is high: on a track of 400, a value of 3 would give
    // 12 and becomes 22. At zero it is switched off further down instead of showing that minimum.
    float filled = std::max(DailyRewardLook::BarHeight, width * std::clamp(value, 0.0f, 100.0f) / 100.0f);
    // Both anchors sit on the track's left edge and span its height, so sizeDelta.x is the fill's
    // whole width and a y of 0 means full height.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {filled, 0};
    fill->SetActive(value > 0);
    // The streak marker rides along the bar.
    float left = Cal::StreakLabelLeft(value);
    for (tivra::SceneObject* marker : {streak ? &streak->Owner() : nullptr, currentStreakLine.TryGet()}) {
        if (marker) {
            auto* r = marker->GetComponent<tivra::RectTransform>();
            // The position is a percentage of the track: 25 on a width of 400 puts the marker at
            // 100.
            r->anchoredPosition.x = width * left / 100.0f;
        }
    }
    (void)animated;
}

void DailyReward_UI::SetCalendarShown(bool shown) {
    // The offsets have opposite signs since y grows upwards: the top band hides at +520, the
    // bottom one at -900.
    for (auto [band, offset] : {std::pair{top.TryGet(), DailyRewardLook::TopSlide},
                                std::pair{bottom.TryGet(), -DailyRewardLook::BottomSlide}}) {
        if (!band) {
            continue;
        }
        auto* rect = band->GetComponent<tivra::RectTransform>();
        // A slide still under way would go on moving the band after it was put in its hidden
        // place.
        tivra::KillTweens(band);
        float target = shown ? 0.0f : offset;
        if (shown) {
            band->SetActive(true);
            // Starts from wherever the band is now, so showing a calendar that is already in place
            // does not make it jump.
            tivra::TweenFromTo<float>(band, rect->anchoredPosition.y, target, 0.45f,
                                      [rect](float y) { rect->anchoredPosition.y = y; });
        } else {
            rect->anchoredPosition.y = target;
            band->SetActive(false);
        }
    }
}

void DailyReward_UI::SetChestShown(bool shown) {
    SetShown(chest, shown);
    SetShown(chestTexts, shown);
}

void DailyReward_UI::SetChestTexture(std::shared_ptr<tivra::RenderTexture> renderTexture) {
    // The member shares ownership, keeping the render texture alive while the picture shows it. A
    // null texture clears the picture.
    lockerRenderTexture = std::move(renderTexture);
    if (auto* picture = chestPicture.TryGet()) {
        picture->sprite = lockerRenderTexture ? tivra::Sprite::FromTexture(lockerRenderTexture->GetTexture()) : nullptr;
        picture->color = tivra::Color::White();
    }
}

void DailyReward_UI::SetPopup(tivra::SceneObject* popup, tivra::SceneObject* panel, bool shown) {
    if (!popup) {
        return;
    }
    // Everything ClosePopup changes is put back here: alpha, touch and the panel's scale. Its
    // delayed hide ends in this method too, so the popup is whole again for its next opening.
    tivra::KillTweens(popup);
    auto* group = popup->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = popup->AddComponent<tivra::CanvasGroup>();
    }
    group->alpha = 1;
    group->interactable = true;
    if (panel) {
        tivra::KillTweens(panel);
        panel->SetLocalScale(1.0f);
    }
    popup->SetActive(shown);
    // The panel grows into place over a backdrop that dims the whole screen from the first frame.
    if (shown && panel) {
        panel->SetLocalScale(0.9f);
        tivra::ScaleTo(panel, {1, 1, 1}, 0.25f);
    }
}

void DailyReward_UI::ClosePopup(tivra::SceneObject* popup, tivra::SceneObject* panel) {
    // Closing a popup that is not open must not start a fade or schedule another hide.
    if (!popup || !popup->ActiveSelf()) {
        return;
    }
    // The popup fades and its panel shrinks back; it goes 0.4 s after the close, taking no touch meanwhile.
    tivra::KillTweens(popup);
    auto* group = popup->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = popup->AddComponent<tivra::CanvasGroup>();
    }
    group->interactable = false;
    // Fades from the present alpha, which may be below 1 if a close is already running. The fade
    // ends at 0.25 s, before the popup is switched off at 0.4 s.
    tivra::TweenFromTo<float>(popup, group->alpha, 0.0f, 0.25f, [group](float a) { group->alpha = a; });
    if (panel) {
        tivra::KillTweens(panel);
        tivra::ScaleTo(panel, {0.9f, 0.9f, 0.9f}, 0.25f);
    }
    tivra::DelayedCall(popup, PopupHideSeconds, [this, popup, panel] { SetPopup(popup, panel, false); });
}

void DailyReward_UI::OnDataReceived(DailyRewardsData* data) {
    if (!data) {
        return;
    }
    UpdateWeekProgressBar();
    // The countdown has two meanings: with a day to claim it runs to the loss of the streak,
    // otherwise to the next reward.
    if (!data->HasClaimableDay()) {
        UpdateNextRewardsCountdown(data->nextRewardTime, false);
    } else {
        UpdateNextRewardsCountdown(data->streakExpireTime, true);
    }
    // Data can arrive more than once, so the old shields go before new ones are made; otherwise
    // the row would grow with each delivery.
    for (auto& shield : weekShieldElements) {
        tivra::Destroy(shield);
    }
    weekShieldElements.clear();
    // The upper end is included: a total of 4 makes five shields, 0 to 4. The current week counts
    // as completed here, so in week 2 the shields 0, 1 and 2 get the flag.
    for (int week = 0; week <= data->GetTotalWeeks(); ++week) {
        CreateWeekContainer(week, data->GetCurrentWeek() >= week);
    }
    UpdateCurrentStreakText();
    UpdateDaysForWeekUI(data->GetCurrentWeek());
    StopLoading();
    // An absent preference reads as "true", which is how the first visit is recognised. The
    // lockers or the calendar then wait for CloseIntro.
    if (tivra::Preferences::Get().GetString(FirstTimePreference, "true") == "true") {
        SetPopup(intro.TryGet(), introPopup.TryGet(), true);
    } else {
        ShowLockersOrCalendar();
    }
}

void DailyReward_UI::CloseIntro() {
    // Written and saved before anything else happens, so the introduction stays away next time
    // even if the visit ends during the lockers.
    tivra::Preferences::Get().SetString(FirstTimePreference, "false");
    tivra::Preferences::Get().Save();
    ClosePopup(intro.TryGet(), introPopup.TryGet());
    // Does not wait for the popup: the next view is set up while the introduction is still fading
    // over it.
    ShowLockersOrCalendar();
}

void DailyReward_UI::OpenGeneralInfo() {
    if (auto* sounds = soundPlayer.TryGet()) {
        sounds->PlayButtonSFX();
    }
    SetPopup(generalInfo.TryGet(), giPopup.TryGet(), true);
}

void DailyReward_UI::CloseGeneralInfo() {
    ClosePopup(generalInfo.TryGet(), giPopup.TryGet());
}

void DailyReward_UI::ShowLockersOrCalendar() {
    DailyRewardsData* data = Data();
    if (!data) {
        return;
    }
    DayRewardData* today = data->GetCurrentDay();
    // With nothing to claim, or no entry for today, the lockers are passed over and the calendar
    // comes up directly.
    if (!data->HasClaimableDay() || !today) {
        SetCalendarShown(true);
        return;
    }
    auto* manager = dataManager.TryGet();
    if (!manager) {
        return;
    }
    SetChestShown(true);
    // Must come before openingSequence is read below, as this call is what provides the sequence
    // to play.
    manager->SpawnOpeningSequence();
    if (auto* sounds = soundPlayer.TryGet()) {
        sounds->PlayFromDaySelected();
    }
    if (auto* sequence = manager->openingSequence.TryGet()) {
        sequence->PlaySequence(*data, *today);
    }
}

void DailyReward_UI::showChooseText() {
    SetText(chooseOrTapLabel, "CHOOSE A LOCKER");
    FadeText(chooseOrTapLabel, true);
}

void DailyReward_UI::OnTappedLocker() {
    FadeText(chooseOrTapLabel, false);
    // Changed while the label is hidden; OnChestRevealedFinished fades it in with the new words.
    SetText(chooseOrTapLabel, "TAP TO CONTINUE");
}

void DailyReward_UI::OnChestOpen(const RewardOption* prize) {
    // The text is set in either case, but the calendar helper decides whether it appears now or
    // waits for OnChestRevealedFinished.
    Cal::ChestOpenText text = Cal::OnChestOpen(prize, NowUtc());
    SetText(tournamentExpiresLabel, text.text);
    if (text.fadeIn) {
        FadeText(tournamentExpiresLabel, true);
    }
}

void DailyReward_UI::OnChestRevealedFinished() {
    FadeText(chooseOrTapLabel, true);
    FadeText(tournamentExpiresLabel, true);
}

bool DailyReward_UI::ChestLeaves() const {
    auto* manager = dataManager.TryGet();
    auto* sequence = manager ? manager->openingSequence.TryGet() : nullptr;
    return sequence && sequence->allowedToExit;
}

void DailyReward_UI::OnChestPointerDown(tivra::Vec2 screen) {
    auto* manager = dataManager.TryGet();
    auto* sequence = manager ? manager->openingSequence.TryGet() : nullptr;
    if (!sequence) {
        return;
    }
    if (sequence->allowedToExit) {
        // Cleared before the transition starts, so a second tap during it cannot start another and
        // goes down the locker path instead.
        sequence->allowedToExit = false;
        StartTransitionFromChestToUI();
        return;
    }
    auto* area = chest.TryGet();
    auto* rect = area ? area->GetComponent<tivra::RectTransform>() : nullptr;
    const auto& texture = sequence->ChestTexture();
    if (!rect || !texture) {
        return;
    }
    // u and v from the chest's lower left; a touch outside its box is not the lockers'.
    tivra::RectF box = rect->Rect();
    tivra::Vec2 local = rect->ScreenToLocal(screen);
    // box.x is the left edge in local units and may be negative. With a box from -150 and 300
    // wide, a local x of 0 gives u = 0.5, which is pixel 540 of a texture 1080 wide. An empty box
    // gives -1 and is turned away below.
    float u = box.width > 0 ? (local.x - box.x) / box.width : -1;
    float v = box.height > 0 ? (local.y - box.y) / box.height : -1;
    if (u < 0 || u > 1 || v < 0 || v > 1) {
        return;
    }
    sequence->OnPointerDown({u * float(texture->Width()), v * float(texture->Height())});
}

void DailyRewardChest::OnPointerDown(tivra::PointerEvent& event) {
    if (auto* s = screen.TryGet()) {
        s->OnChestPointerDown(event.position);
    }
}

std::string DailyRewardChest::ControlLabel() const {
    auto* s = screen.TryGet();
    return s && s->ChestLeaves() ? "Continue" : "Lockers";
}

bool DailyRewardChest::TakesTouchesNow() const {
    return tivra::TakesTouches(*this, true);
}

void DailyReward_UI::StartTransitionFromChestToUI() {
    DailyRewardsData* data = Data();
    auto* manager = dataManager.TryGet();
    if (!data || !manager) {
        return;
    }
    // The streak counts from 1 and already includes today's claim, hence the minus one: a streak
    // of 7 is still week 0, a streak of 8 begins week 1.
    UpdateDaysForWeekUI(std::max(data->current_streak - 1, 0) / 7);
    UpdateDayUI(data->current_streak - 1);
    UpdateCurrentStreakText();
    // Stays 0 when there is no claim to read the time from.
    int64_t next = 0;
    if (const ClaimResponse* claim = manager->ClaimData()) {
        ParseIsoTime(claim->next_reward_at, next);
    }
    UpdateNextRewardsCountdown(next, false);
    // The day just claimed stays today's card until it is ticked, though the week's redraw finds nothing left to
    // claim on it.
    if (!currentDayUI && data->current_streak >= 1) {
        // The card's place within its week: a streak of 10 gives 9 % 7 = 2, the third card.
        currentDayUI = &days[size_t((data->current_streak - 1) % 7)];
    }
    DayCard* card = currentDayUI;
    FadeText(chooseOrTapLabel, false);
    FadeText(tournamentExpiresLabel, false);
    SetCalendarShown(true);
    // From here the bar eases, so the gain of the claim is seen growing once UpdateWeekProgressBar
    // runs below.
    progressAnimated = true;
    if (card) {
        // Shows the card as it was before the claim while the bands slide in; the delayed call
        // turns it over.
        card->claimed = false;
        card->current = true;
        ApplyDayCardLook(*card, assetsConfig);
        // The day is ticked when its card turns claimed, not before.
        if (auto* check = card->check.TryGet()) {
            check->Owner().SetActive(false);
        }
    }
    tivra::Ref<DailyReward_UI> self(this);
    // The card lives in the screen's own days array, so the pointer holds just as long as the
    // screen does. That is why self is checked before the card is touched.
    tivra::DelayedCall(this, 0.8f, [self, card] {
        DailyReward_UI* ui = self.TryGet();
        if (!ui) {
            return;
        }
        if (card) {
            card->claimed = true;
            card->current = false;
            ApplyDayCardLook(*card, ui->assetsConfig);
            ui->ShowCheckMark(*card);
        }
        ui->UpdateWeekProgressBar();
        // The locker objects and their view leave together, after the 0.45 s slide of the calendar
        // has finished.
        if (auto* sequence = ui->dataManager->openingSequence.TryGet()) {
            sequence->Owner().SetActive(false);
        }
        ui->SetChestShown(false);
        // Sounds 0.35 s after the tick appears, 1.15 s after the transition began.
        tivra::DelayedCall(ui, 0.35f, [self] {
            if (DailyReward_UI* later = self.TryGet(); later && later->soundPlayer) {
                later->soundPlayer->PlayCheckMarkSFX();
            }
        });
    });
}

void DailyReward_UI::ShowCheckMark(DayCard& card) {
    if (auto* check = card.check.TryGet()) {
        tivra::SceneObject& object = check->Owner();
        object.SetActive(true);
        // Full size for the animation, as an earlier tick without one may have left another scale
        // behind.
        object.SetLocalScale(1.0f);
        auto* animations = vectorAnimManager.TryGet();
        if (animations && assetsConfig.checkMarkVectorAnim) {
            animations->PlaySimple(&object, assetsConfig.checkMarkVectorAnim);
            return;
        }
        // Without its animation (a broken install) the tick still pops in.
        object.SetLocalScale(0.2f);
        tivra::PunchScale(&object, {0.3f, 0.3f, 0}, 0.5f);
        tivra::ScaleTo(&object, {1, 1, 1}, 0.3f);
    }
}

void DailyReward_UI::OnClickClose() {
    Tivra3PrimeAPI::HostNativeAPI::analyticsQueueEvent("Daily Reward Closed", "{}");
    // The rewards tab is the default. A claimed tournament reward leads to that game's tournament
    // list instead, with the tournament's id passed along.
    auto target = ContainerStateManager::NativeAppTarget::RewardsTab;
    std::string gameName, tournament;
    auto* manager = dataManager.TryGet();
    const ClaimResponse* claim = manager ? manager->ClaimData() : nullptr;
    // The option and its tournament value are both optional, so each is tested before use; a
    // missing one keeps the default target.
    if (claim && claim->claimed_option && claim->claimed_option->isTournamentReward() &&
        claim->claimed_option->tournament_value) {
        target = ContainerStateManager::NativeAppTarget::GameTournamentList;
        gameName = claim->claimed_option->tournament_value->game_name;
        tournament = claim->claimed_option->tournament_value->id;
    }
    if (auto* state = ContainerStateManager::Instance()) {
        state->ReturnToNative(target, gameName, "", tournament);
    }
}

}  // namespace Container
