/*
 * Shows the state of a Bingo run on the HUD: clock, countdown, deck count, streak, lights,
 * power-up backdrop and freeze effects. The refresh and update methods read the rules and push
 * values into the widgets, several of them remembering the last value shown so that a pop or sound
 * starts only on a change. OnGameStateChange switches what belongs to a game state, while Tick and
 * TickColorFade advance the wrong-daub flash and the plate colours, and tweens run the other
 * fades. DespawnHud records what it hides so that RestoreHud can bring it back.
 */
#include "games/bingo/ui/hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/mini_game_progress_fill.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/skip_button.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/settings_screen.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;

using namespace Style;

void HUD::PlaySound(const char* key) {
    if (BingoWorld* w = world.TryGet(); w && key) {
        w->PlaySound(key);
    }
}

// `countdown`, `_accelButton` and `_buttonSettings` are used here without a check, so they must be
// set before the first state change; the other widgets may be absent.
void HUD::OnGameStateChange(EGameState to) {
    // The backdrop and plates take the colours of the power-up that owns the screen, and lose them with it; the free
    // pick's search light comes with its state; the card power-ups turn the rigs off while they run.
    switch (to) {
        case EGameState::CountDown:
        case EGameState::Core:
            SetPowerUpBG(0);
            DespawnSearchLight();
            if (tivra::SceneObject* bar = InforBar.TryGet()) {
                bar->SetActive(true);
            }
            // Only Core lifts the override, so a countdown leaves it as it was. The rigs
            // themselves change at the next UpdateLightMode, which reads the flag.
            if (to == EGameState::Core) {
                overrideLightsOff = false;
            }
            break;
        case EGameState::FreeImagePowerUp:
            SetPowerUpBG(3);
            if (SearchLight* light = searchLights.TryGet()) {
                light->Begin();
            }
            overrideLightsOff = true;
            break;
        case EGameState::InstantCardsPowerUp:
            SetPowerUpBG(4);
            DespawnSearchLight();
            overrideLightsOff = true;
            break;
        // Other states keep the backdrop, search light and light override as they stand.
        default:
            break;
    }
    // The count and its accelerate button stand only while the count runs.
    countdown->Owner().SetActive(to == EGameState::CountDown);
    _accelButton->Owner().SetActive(to == EGameState::CountDown);
    // UpdateSettingsButton works this flag out afresh from the rules whenever it is called.
    if (to == EGameState::EndGameSequence) {
        _buttonSettings->interactable = false;
    }
}

void HUD::UpdateDisplayTimer(const BingoRules& rules) {
    const GameState& run = rules.Run();
    if (CardDisplayHUD* card = cardDisplayHUD.TryGet()) {
        // Before the first card nothing waits for a daub.
        card->UpdateDisplayTimer(run.CurrentDisplayCardIndex < 0 ? -1.0f : run.CardDisplayTimer.UnprotectedValue(),
                                 run.AutoSkipDelay);
    }
}

// The display time for this board count is the cap on the seconds that UpdateDisplayTimer shows.
void CardDisplayHUD::OnBoardAmountUpdate(const GameTuning& tuning, int boardAmount) {
    _baseDaubTime = tuning.GetCardDisplayTime(boardAmount);
}

void CardDisplayHUD::UpdateDisplayTimer(float time, float autoSkipDelay) {
    tivra::Label* label = _timerTxt.TryGet();
    if (!label) {
        return;
    }
    // A negative time is the caller's sign that no card is up yet; with an automatic skip pending
    // the seconds are not shown either.
    if (time < 0 || autoSkipDelay > 0) {
        label->SetText("...");
    } else {
        // Rounded down and capped: with a base of 5, a time of 7 shows 5s, 4.9 shows 4s and 0.6
        // shows 0s.
        label->SetText(tivra::Format("{0}s", int(std::floor(std::min(time, _baseDaubTime)))));
    }
}

// Reports the end of a count once: a nonzero `lastCountdown` means a number was shown, and
// clearing it makes further calls return false until Refresh shows another.
bool HUD::CountdownEnded() {
    if (lastCountdown == 0) {
        return false;
    }
    lastCountdown = 0;
    return true;
}

void HUD::Refresh(const BingoRules& rules) {
    const GameState& run = rules.Run();
    if (CardDisplayHUD* card = cardDisplayHUD.TryGet()) {
        card->UpdateDeckAmount(run);
    }
    // The clock's fill: the time left of the whole; before the clock starts it is never shown as held.
    if (tivra::RoundedBox* fill = img_TimerFill.TryGet()) {
        const float maxTime = float(rules.Locker().MaxTime.UnprotectedValue());
        const float left = rules.Locker().TimeRemaining();
        timerPaused = maxTime > left && rules.IsGameTimerPaused();
        // While held, the bar keeps its last width and only turns grey.
        if (!timerPaused) {
            fill->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {
                // The right anchor is the fraction left: 45 of 180 seconds gives 0.25. A total of
                // zero gives an empty bar instead of a division by zero.
                maxTime > 0 ? std::clamp(left / maxTime, 0.0f, 1.0f) : 0.0f, 1};
        }
        fill->color = timerPaused ? Color(0.55f, 0.6f, 0.7f, 1) : Color::White();
    }
    // SetTimerFrozen switches this plate, so the freeze bar is updated only during a freeze.
    if (const tivra::SceneObject* plate = frozenPlate.TryGet(); plate && plate->ActiveSelf()) {
        const float total = float(rules.Locker().FreezeTotalTime.UnprotectedValue());
        UpdateFrozenUITimer(total > 0 ? rules.Locker().FrezeeTimeRemaining() / total : 0.0f);
    }
    if (rules.CurrentState() == EGameState::CountDown) {
        // Rounding up keeps each number for a full second: with a count of 3, a state time of 0.4
        // shows 3 and 2.0 shows 1. Skipping goes straight to 1.
        const int n = rules.CountdownSkipped()
                          ? 1
                          : int(std::ceil(std::max(0.0f, rules.Tuning().CountdownTimeInSec - rules.StateTime())));
        // The number pops and sounds only when it changes, however often Refresh runs. Zero is
        // never shown, and `lastCountdown` stays nonzero for CountdownEnded to find.
        if (n != lastCountdown && n > 0) {
            lastCountdown = n;
            countdown->SetText(std::to_string(n));
            countdown->Owner().SetLocalScale(1.4f);
            tivra::ScaleTo(&countdown->Owner(), tivra::Vec3(1, 1, 1), 0.25f);
            PlaySound("Countdown");
        }
    }
}

void HUD::UpdateMiniGameProgress(const BingoRules& rules) {
    // The meter bumps at each new fill, and the bar follows as the bump lands.
    if (MiniGameProgressFill* m = miniGameProgressFill.TryGet(); m && m->Owner().ActiveSelf()) {
        // An available mini game counts as a full meter whatever its fill says.
        const float progress = rules.MiniGames().MiniGameAvailable() ? 1.0f : rules.MiniGames().FillProgress();
        if (progress != m->lastKnownProgress) {
            m->SetAnimatedPinataFill(progress);
        }
    }
}

// Three, two, one and zero each have an effect of their own; any other number, such as 5, gets the
// plain tick.
void IntroCountdown::EmitFor(int shown) {
    switch (shown) {
        case 3:
            EmitCountdownTick3();
            break;
        case 2:
            EmitCountdownTick2();
            break;
        case 1:
            EmitCountdownTick1();
            break;
        case 0:
            EmitCountdownTickGo();
            break;
        default:
            EmitCountdownTick();
            break;
    }
}

// With 54 cards, 20 displayed and index 17, the smaller of 34 and 36 is 34. Before the first card
// the index is -1, so the second term is the full 54 and only the displayed count lowers the
// result.
int CardDisplayHUD::DeckAmountLeft(const GameState& run) {
    // Those not yet shown since the deck was filled, which instant calls' cards lower too, and never more than the
    // cards after the current one.
    return std::max(0, std::min(run.DisplayDeckTotalAmount - run.CardsDisplayedAmount(),
                                run.DisplayDeckTotalAmount - 1 - run.CurrentDisplayCardIndex));
}

// The run's board count must be set before this call, since the meter is initialized with it.
void HUD::InitializeMiniGameProgressFill(const BingoRules& rules) {
    if (MiniGameProgressFill* m = miniGameProgressFill.TryGet()) {
        if (rules.MiniGames().AreMiniGamesEnabled()) {
            m->Initialize(rules.Run().BoardsTotalAmount);
        } else {
            // An inactive meter is also passed over by UpdateMiniGameProgress, so this is enough
            // to silence it.
            m->Owner().SetActive(false);
        }
    }
}

void CardDisplayHUD::UpdateDeckAmount(const GameState& run) {
    UpdateDeckAmount(DeckAmountLeft(run));
}

void CardDisplayHUD::UpdateDeckAmount(int amount) {
    // Refresh comes here on each call; without this test the warning bump would restart every time
    // instead of once per card.
    if (amount == lastDeckAmount) {
        return;
    }
    lastDeckAmount = amount;
    tivra::Label* deckCount = _deckAmountTxt.TryGet();
    if (!deckCount) {
        return;
    }
    deckCount->SetText(std::to_string(amount));
    PlayPulse(amount);
}

void CardDisplayHUD::PlayPulse(int amount) {
    tivra::Label* deckCount = _deckAmountTxt.TryGet();
    // Five cards or fewer left: the count warms from amber to red as the deck runs out, and bumps at each card, harder
    // as it runs out: a light bump at five and four, a stronger one from three to one, the strongest at none.
    if (amount > 5) {
        // A deck filled again for endless calls takes its rest colours back.
        if (deckPulseIndex != 0) {
            // A nonzero index means the warning colours are on, so the rest colours are written
            // once and not at every later card.
            deckPulseIndex = 0;
            deckCount->color = deckCount->style.color = kCream;
            if (tivra::Label* deck = _imgDeck.TryGet()) {
                deck->color = deck->style.color = kDim;
            }
        }
        return;
    }
    Color c = kCream;
    if (clr_warningRanges.size() >= 2) {
        // The first colour belongs to an empty deck and the second to five cards: an amount of 2
        // gives t = 0.4, two fifths of the way from the first to the second. With fewer than two
        // colours the count stays cream.
        const float t = std::clamp(float(amount) / 5, 0.0f, 1.0f);
        const Color a = clr_warningRanges[0], b = clr_warningRanges[1];
        c = Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
    }
    // The index also picks the strength and length below. It is 1 to 3 here, so the zero entries
    // only keep the tables aligned with it.
    deckPulseIndex = amount >= 4 ? 1 : amount >= 1 ? 2 : 3;
    static constexpr float kPunch[] = {0, 0.12f, 0.22f, 0.36f};
    static constexpr float kSeconds[] = {0, 0.25f, 0.3f, 0.4f};
    const float punch = kPunch[deckPulseIndex];
    // The last bump is ended before the next starts, so two punches never work on the same scale
    // together.
    tivra::KillTweens(&deckCount->Owner(), true);
    tivra::PunchScale(&deckCount->Owner(), tivra::Vec3(punch, punch, 0), kSeconds[deckPulseIndex]);
    deckCount->color = c;
    deckCount->style.color = c;
    if (tivra::Label* deck = _imgDeck.TryGet()) {
        deck->color = c;
        deck->style.color = c;
    }
}

void HUD::UpdateStreakHUD(const BingoRules& rules) {
    const GameState& run = rules.Run();
    // The streak display's index: nothing, the bonus chance and its last card, the streak and its last card.
    int index = 0;
    // The end sequence shows no streak, whatever the run still holds.
    if (rules.CurrentState() != EGameState::EndGameSequence) {
        switch (run.StreakState) {
            case EStreakState::BonusChance:
                index = 1;
                break;
            case EStreakState::BonusChanceEnding:
                index = 2;
                break;
            case EStreakState::Streaking:
                index = 3;
                break;
            case EStreakState::StreakEnding:
                index = 4;
                break;
            default:
                break;
        }
    }
    if (StreakHUD* s = streakHUD.TryGet()) {
        s->SetState(index, run.ActiveStreakCount);
    }
}

// States 3 and 4 show the streak and its count, 1 and 2 the bonus chance, 0 nothing. Going from 0
// to 3 bumps, as does a count rising from 3 to 4; going from 3 to 4 with the same count does not.
void StreakHUD::SetState(int index, int activeStreakCount) {
    tivra::Label* label = txt_Count.TryGet();
    // Without a text source the English word stands in.
    const auto word = [this](const char* key, const char* fallback) {
        return text ? text(key) : std::string(fallback);
    };
    if (index >= 3) {
        if (label) {
            label->SetText(word("streak", "STREAK") + " <size=80%><voffset=2>x</voffset>" +
                           std::to_string(activeStreakCount));
        }
        // It bumps as the streak begins and at every card that lengthens it.
        if (lastKnownState < 3 || activeStreakCount > lastKnownCount) {
            Bump();
        }
        lastKnownCount = activeStreakCount;
    } else {
        if (label) {
            label->SetText(index > 0 ? word("bonus_chance", "BONUS CHANCE") : std::string());
        }
        // Clearing the count lets the next streak be measured from zero.
        lastKnownCount = 0;
    }
    lastKnownState = index;
}

// The counter rises even when there is no label to move.
void StreakHUD::Bump() {
    ++bumps;
    if (tivra::Label* label = txt_Count.TryGet()) {
        tivra::KillTweens(&label->Owner(), true);
        tivra::PunchScale(&label->Owner(), tivra::Vec3(0.25f, 0.25f, 0), 0.3f);
    }
}

// The two effects exclude each other: one for a running streak, the other for its last card. Both
// are switched off in the end sequence.
void HUD::UpdateButtonFX(const BingoRules& rules) {
    SkipButton* skip = skipButton.TryGet();
    if (!skip) {
        return;
    }
    const bool inPlay = rules.CurrentState() != EGameState::EndGameSequence;
    const EStreakState streak = rules.Run().StreakState;
    skip->SetFXState(inPlay && streak == EStreakState::Streaking, inPlay && streak == EStreakState::StreakEnding);
}

// Lights, skip button and streak text all derive from the same streak state, so they are refreshed
// together and cannot disagree.
void HUD::OnStreakUpdate(const BingoRules& rules) {
    UpdateLightMode(rules);
    UpdateButtonFX(rules);
    UpdateStreakHUD(rules);
}

void HUD::UpdateSettingsButton(const BingoRules& rules) {
    if (tivra::Button* button = _buttonSettings.TryGet()) {
        button->interactable = rules.State() == EState::Playing && rules.IsAllowedToOpenSettings();
    }
}

void HUD::OnClickSettings() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settingsScreen.TryGet()) {
        s->Open();
    }
}

// Settings are closed only when open, and the clock's animation is stopped even if they were not.
void HUD::ClearHud() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settingsScreen.TryGet(); s && s->IsOpen()) {
        s->CloseQuietly();
    }
    if (auto* t = timer.TryGet()) {
        t->StopAnimation();
    }
}

// Fades the listed parts out over 0.3 seconds, then deactivates them. Each part's earlier active
// state goes into `despawnedHud`, which RestoreHud uses to undo this.
void HUD::DespawnHud() {
    static constexpr float kHudLeaves = 0.3f;
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->HideTimer();
    }
    // The parts fade away; the end's words stay over the boards.
    for (const tivra::Ref<tivra::SceneObject>& ref : despawnParts) {
        tivra::SceneObject* part = ref.TryGet();
        // A part already recorded is passed over: a second call could otherwise store it as
        // inactive, and it would stay hidden after a restore.
        if (!part || std::any_of(despawnedHud.begin(), despawnedHud.end(),
                                 [part](const auto& gone) { return gone.first.TryGet() == part; })) {
            continue;
        }
        despawnedHud.emplace_back(Ref(part), part->ActiveSelf());
        auto* group = part->GetComponent<tivra::CanvasGroup>();
        if (!group) {
            group = part->AddComponent<tivra::CanvasGroup>();
        }
        // The part stops taking input at once, not when the fade ends.
        group->interactable = false;
        // The fade holds references and tests them at every step, because the part may be gone
        // before it finishes.
        tivra::TweenProgress(part, kHudLeaves, [g = Ref(group)](float t) {
            if (tivra::CanvasGroup* c = g.TryGet()) {
                c->alpha = 1 - t;
            }
        }).OnComplete([p = Ref(part)] {
            if (tivra::SceneObject* o = p.TryGet()) {
                o->SetActive(false);
            }
        });
    }
}

void HUD::RestoreHud() {
    for (const auto& [part, wasActive] : despawnedHud) {
        if (tivra::SceneObject* o = part.TryGet()) {
            // A fade still running must stop first, or it would go on lowering the alpha and then
            // hide the restored part.
            tivra::KillTweens(o);
            if (auto* group = o->GetComponent<tivra::CanvasGroup>()) {
                group->alpha = 1;
                group->interactable = true;
            }
            // Parts that were hidden before the despawn go back to being hidden.
            o->SetActive(wasActive);
        }
    }
    // An empty list lets a later DespawnHud record and fade the same parts again.
    despawnedHud.clear();
}

// Gives an active light a final target but does not remove it; DespawnSearchLight does that.
void HUD::EndSearchLight(tivra::Vec2 position) {
    if (SearchLight* light = searchLights.TryGet(); light && light->Owner().ActiveSelf()) {
        light->SetNewTarget(position);
    }
}

// Null when there is no meter; a meter that is switched off is still returned.
tivra::SceneObject* HUD::MiniGameProgressTransform() const {
    MiniGameProgressFill* m = miniGameProgressFill.TryGet();
    return m ? &m->Owner() : nullptr;
}

void HUD::UpdateLightMode(const BingoRules& rules) {
    const GameState& run = rules.Run();
    // The rigs' mode follows the streak; a power-up that owns the screen, the end and the streak's banner turn
    // them off.
    int mode = 1;
    switch (run.StreakState) {
        case EStreakState::BonusChance:
            mode = 2;
            break;
        case EStreakState::BonusChanceEnding:
            mode = 3;
            break;
        case EStreakState::Streaking:
            mode = 4;
            break;
        case EStreakState::StreakEnding:
            mode = 5;
            break;
        case EStreakState::StreakBannerActive:
            mode = 0;
            break;
        default:
            break;
    }
    // Tested after the streak so that it wins over every streak mode.
    if (overrideLightsOff || rules.CurrentState() == EGameState::EndGameSequence) {
        mode = 0;
    }
    if (BulbLights* rigs = lightRigs.TryGet()) {
        rigs->SetLightMode(mode);
        // The frozen look follows the freeze time alone and is passed on even when the mode is 0.
        rigs->SetFrozen(rules.Locker().FrezeeTimeRemaining() > 0);
    }
}

void HUD::Tick(float dt) {
    if (wrongLeft > 0) {
        // The step that reaches zero still paints, so the flash ends fully clear; after that the
        // branch is skipped.
        wrongLeft = std::max(0.0f, wrongLeft - dt);
        // From half the tuning's colour to clear, quickly at first.
        const float e = tivra::Evaluate(tivra::Ease::OutQuint, wrongTime > 0 ? 1 - wrongLeft / wrongTime : 1);
        const Color c(wrongColor.r * (1 - e), wrongColor.g * (1 - e), wrongColor.b * (1 - e), wrongColor.a * (1 - e));
        if (tivra::RoundedBox* bg = wrongDaubBG.TryGet()) {
            bg->look.top = c;
            bg->look.bottom = c;
            // Red and alpha are doubled, up to 1, so the border stands out from the fill: a red of
            // 0.3 becomes 0.6.
            bg->look.border = Color(std::min(1.0f, c.r * 2), c.g, c.b, std::min(1.0f, c.a * 2));
        }
    }
}

// The rigs flash in the full tuning colour, the background in half of it, both for the same
// duration.
void HUD::PlayWrongDaub(const BingoRules& rules) {
    const float* c = rules.Tuning().WrongDaubLightsColor;
    const float d = rules.Tuning().WrongDaubLightsFadeoutDuration;
    if (BulbLights* rigs = lightRigs.TryGet()) {
        rigs->Flash(Color(c[0], c[1], c[2], c[3]), d);
    }
    // The flash starts again from its full colour, whatever was left of the last one.
    wrongColor = Color(c[0] * 0.5f, c[1] * 0.5f, c[2] * 0.5f, c[3] * 0.5f);
    wrongTime = std::max(0.0f, d);
    wrongLeft = wrongTime;
    // A step of zero paints the starting colour now instead of at the next tick.
    Tick(0);
}

// A request made while the HUD is inactive, or without backdrops, is dropped and not kept for
// later.
void HUD::SetPowerUpBG(int index) {
    if (!Owner().ActiveInHierarchy() || powerupBGs.empty()) {
        return;
    }
    // A fade already running gives way to this one, from the plates' colour where it stopped.
    colorChangeCoroutine.running = false;
    FadeColor(index, 0.3f);
}

void HUD::FadeColor(int ColorNum, float time) {
    // The list must not be empty, which SetPowerUpBG has checked, or the upper bound would be -1.
    // An index past the end uses the last backdrop.
    ColorNum = std::clamp(ColorNum, 0, int(powerupBGs.size()) - 1);
    ColorFade& fade = colorChangeCoroutine;
    fade.running = true;
    fade.index = ColorNum;
    fade.t = 0;
    fade.time = time;
    // The first plate speaks for all of them, since every fade step gives them the same colour.
    const tivra::Graphic* first = plates.empty() ? nullptr : plates.front().TryGet();
    fade.from = first ? first->color : Color::White();
    // Without a colour for this index the target equals the start, so the plates do not change.
    fade.to = size_t(ColorNum) < PlateColors.size() ? PlateColors[size_t(ColorNum)] : fade.from;
    if (tivra::RoundedBox* image = powerupBG_Image.TryGet()) {
        image->look = powerupBGs[size_t(ColorNum)];
        image->color.a = ColorNum == 0 ? 1.0f : 0.0f;
    }
    // Applies the start of the fade at once; a fade with no duration jumps to its end here.
    TickColorFade(0);
}

void HUD::TickColorFade(float unscaledDt) {
    if (!colorChangeCoroutine.running) {
        return;
    }
    // Progress is a fraction of the fade: a step of 0.06 in a fade of 0.3 adds 0.2. It stops at 1.
    colorChangeCoroutine.t = std::min(
        1.0f, colorChangeCoroutine.t + (colorChangeCoroutine.time > 0 ? unscaledDt / colorChangeCoroutine.time : 1.0f));
    const float t = colorChangeCoroutine.t;
    // No power-up: its backdrop fades out; a power-up's fades in.
    if (tivra::RoundedBox* image = powerupBG_Image.TryGet()) {
        image->color.a = colorChangeCoroutine.index == 0 ? 1 - t : t;
    }
    const Color a = colorChangeCoroutine.from, b = colorChangeCoroutine.to;
    const Color c(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    for (tivra::Ref<tivra::Graphic>& plate : plates) {
        if (tivra::Graphic* g = plate.TryGet()) {
            g->color = c;
        }
    }
    // Cleared only after the colours at t = 1 are written, so the plates end exactly on their
    // target.
    colorChangeCoroutine.running = t < 1;
}

// The bar starts full, and Refresh then shortens it as the freeze runs down.
void HUD::SetTimerFrozen(bool isFrozen) {
    if (tivra::SceneObject* plate = frozenPlate.TryGet()) {
        plate->SetActive(isFrozen);
    }
    UpdateFrozenUITimer(isFrozen ? 1.0f : 0.0f);
}

void HUD::UpdateFrozenUITimer(float time) {
    if (tivra::RoundedBox* fill = frozenTimer.TryGet()) {
        fill->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {std::clamp(time, 0.0f, 1.0f), 1};
    }
}

// Fades the frost in or out. The earlier fade must be stopped before a new one starts: both would
// write the alpha, and an old fade-out could hide a frost just switched on.
void HUD::SetFreezeActive(bool isOn) {
    static constexpr float kFrostSeconds = 0.25f;
    tivra::SceneObject* v = freezeScreenEffect.TryGet();
    if (!v) {
        return;
    }
    auto* group = v->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = v->AddComponent<tivra::CanvasGroup>();
        // A group made here lets touches through to the boards under the frost.
        group->blocksRaycasts = false;
    }
    // The frost comes in from where it stands (a leaving one turns back), and leaves in its own time.
    tivra::KillTweens(v);
    // Only a hidden frost starts from clear; one still leaving keeps its alpha, so it does not
    // jump.
    if (isOn && !v->ActiveSelf()) {
        group->alpha = 0;
        v->SetActive(true);
    }
    // Read after the reset above: a frost turned back at 0.4 goes from 0.4 to 1 in the same
    // quarter second.
    const float from = group->alpha;
    const float to = isOn ? 1.0f : 0.0f;
    auto fade = tivra::TweenProgress(v, kFrostSeconds, [g = Ref(group), from, to](float t) {
        if (tivra::CanvasGroup* c = g.TryGet()) {
            c->alpha = from + (to - from) * t;
        }
    });
    // Only a leaving frost is deactivated, and only once it has faded.
    if (!isOn) {
        fade.OnComplete([o = Ref(v)] {
            if (tivra::SceneObject* frost = o.TryGet()) {
                frost->SetActive(false);
            }
        });
    }
}

// The plate, the frost and the clock's flag are set together; OnTimeFreezeEnds must follow to
// clear all three.
void HUD::OnTimeFreezeStart() {
    SetTimerFrozen(true);
    SetFreezeActive(true);
    if (auto* t = timer.TryGet()) {
        t->frozen = true;
    }
}

void HUD::OnTimeFreezeEnds() {
    SetTimerFrozen(false);
    SetFreezeActive(false);
    if (auto* t = timer.TryGet()) {
        t->frozen = false;
    }
}

void HUD::DespawnSearchLight() {
    // The active test makes repeated calls harmless, as states that need no light call this
    // whether one is out or not.
    if (SearchLight* light = searchLights.TryGet(); light && light->Owner().ActiveSelf()) {
        light->Despawn();
    }
}

}  // namespace Tivra3PrimeLoteria
