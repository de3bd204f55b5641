/*
 * Shows a streak as one of two plates on the skip button and keeps its count, sounds, cheers and
 * last-card timer in step. OnStreakUpdate drops repeats and hands a changed count to SetBuenas,
 * which picks the plate, writes its text and, from three lines on, starts a count-up. Tick then
 * drives that count-up and the delayed cheer, so neither moves on unless the caller keeps ticking.
 * OnCardDisplayTime separately feeds the time bars, choosing between them by the count on show.
 * Clear puts the readout back to its resting state, and currentAmountDisplayed is the value these
 * paths share.
 */
#include "games/bingo/ui/combo_display.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/rules/run_state.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/decor/curve_text.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec3;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// Seconds between two numbers of the count-up.
constexpr float kBumpStep = 0.15f;
constexpr float kShoutDelay = 1;

// A bar that fills from the left of its track.
Ref<tivra::RoundedBox> Bar(Ui track, tivra::Color top, tivra::Color bottom) {
    Ui fill = track.Child("Fill");
    // The fill's width comes from its anchors alone: with sizeDelta at zero, anchorMax.x is the
    // share of the track it covers. It starts at 0, an empty bar.
    fill.Rect().anchorMin = {0, 0};
    fill.Rect().anchorMax = {0, 1};
    fill.Rect().pivot = {0, 0.5f};
    fill.Rect().sizeDelta = {0, 0};
    return Box(fill, {.top = top, .bottom = bottom, .radius = 4});
}

// The share is held to 0..1, so a bar can't run past its track. On the 132 wide bonus track a
// share of 0.25 gives a fill 33 wide.
void SetBarWidth(tivra::RoundedBox* bar, float share) {
    if (bar) {
        bar->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {std::clamp(share, 0.0f, 1.0f), 1};
    }
}

}  // namespace

ComboDisplay* ComboDisplay::Build(Ui skipButton) {
    Ui root = skipButton.Child("ComboDisplay");
    root.Fill();
    auto* display = root.Object()->AddComponent<ComboDisplay>();
    // Both readouts stand as a plate on the button's top edge.
    auto plate = [&](const char* name, Color top, Color bottom) {
        Ui p = root.Child(name);
        p.At({0.5f, 1}, {0, 12}, {156, 32});
        Box(p, {.top = top, .bottom = bottom, .radius = 16, .borderWidth = 2, .border = kGold, .shadow = true});
        // A plate starts hidden, which Spawn relies on: only an inactive element is switched on
        // and grown from small.
        p.Object()->SetActive(false);
        return p;
    };
    Ui chance = plate("BonusChance", Color::Hex(0x2563eb), Color::Hex(0x1e3a8a));
    display->animCon = Ref(chance.Object());
    display->txt_Combo = TextLabel(chance.Child("Text").At({0.5f, 1}, {0, -2}, {148, 20}), "Label", "", 15,
                                   Color::White(), tivra::TextAlign::Center);
    display->txt_Combo->style.autoSize = true;
    display->txt_Combo->style.minSize = 15;
    Ui track = chance.Child("Bar");
    track.At({0.5f, 0}, {0, 4}, {132, 6});
    Box(track, {.top = Color(0, 0, 0, 0.45f), .bottom = Color(0, 0, 0, 0.3f), .radius = 3});
    display->BonusBarImage = Bar(track, kGold, kGoldDeep);

    Ui streak = plate("Streak", Color::Hex(0xff4f7b), Color::Hex(0xb3124a));
    display->animCon2 = Ref(streak.Object());
    display->txt_Combo2 =
        Tivra3PrimeCommon::BigNumber(streak.Child("Text").At({0.5f, 0.5f}, {0, 1}, {150, 30}), "Label", "", 20,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    display->txt_Combo2->style.autoSize = true;
    display->txt_Combo2->style.minSize = 15;
    // The streak's words arch over the plate, each letter tipped a little its own way, and bob while it runs.
    auto* curve = display->txt_Combo2->Owner().AddComponent<Tivra3PrimeCommon::CurveText>();
    curve->centerOffset = {0, -160, 0};
    curve->lineRotation = 20;
    curve->maxRotation = 4;
    curve->RandomFrequency = 1.7f;
    curve->animMagnitude = 0.05f;
    curve->animSpeed = 6;
    curve->animFraquency = 0.8f;
    display->txt_Curve = tivra::Ref(curve);

    // The streak's last card: a gold bar along the button's foot that shortens with the card's time.
    Ui fill = root.Child("StreakFill");
    fill.At({0.5f, 0}, {0, 6}, {116, 8});
    Box(fill, {.top = Color(0, 0, 0, 0.5f), .bottom = Color(0, 0, 0, 0.35f), .radius = 4});
    display->fillAnim = Ref(fill.Object());
    display->fillImage = Bar(fill, kGold, kGoldDeep);
    fill.Object()->SetActive(false);
    // The arrow at the button's foot, a chevron pointing on, where the fill comes.
    Ui arrow = root.Child("Arrow");
    arrow.At({0.5f, 0}, {0, 10}, {24, 12});
    for (const float side : {-1.0f, 1.0f}) {
        Ui stroke = arrow.Child(side < 0 ? "Upper" : "Lower");
        stroke.At({0.5f, 0.5f}, {0, side * -3}, {14, 4});
        Box(stroke, {.top = kCream, .bottom = kCream, .radius = 2});
        stroke.Object()->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, side * 0.6f)));
    }
    display->ArrowIcon = Ref(arrow.Object());
    // The face's look is kept as it stands here, and SetIsCombo later writes it back whole, so a
    // change made to the face after Build lasts only until the next SetIsCombo. With no rounded
    // box on the button the Ref stays empty and only the isCombo flag changes.
    if (tivra::RoundedBox* face = skipButton.Object()->GetComponent<tivra::RoundedBox>()) {
        display->buttonMainAnim = Ref(face);
        display->faceLook = face->look;
    }
    return display;
}

// Without a text callback the English word stands in, here and in the other texts that are looked
// up by key.
std::string ComboDisplay::StreakText(int numLines) const {
    return tivra::Format(STREAK_FORMAT, text ? text("streak") : std::string("STREAK"), numLines);
}

// The number grows with the count, 10% a line, and stops growing at 8: a count of 3 is drawn at
// 120%, while 8 and 12 are both drawn at 170%.
std::string ComboDisplay::StreakBumpText(int i) const {
    return tivra::Format(STREAK_BUMP_FORMAT, text ? text("streak") : std::string("STREAK"), 90 + 10 * std::min(i, 8),
                         i);
}

// The text while a streak waits on its last card. Its number has one size for any count, unlike
// the growing one of the count-up.
std::string ComboDisplay::StreakBumpTextLocked(int i) {
    return "<voffset=4><size=70%>STREAK <voffset=4>x<size=85%>" + std::to_string(i);
}

std::string ComboDisplay::BonusChanceText() const {
    return text ? text("bonus_chance") : std::string("BONUS CHANCE");
}

// Brings an element in, or back. Stopping its tweens first keeps a Despawn still under way from
// fighting the growth; such an element is still active, so it grows from the size it had reached
// instead of jumping to 0.2.
void ComboDisplay::Spawn(tivra::SceneObject* element) {
    if (!element) {
        return;
    }
    tivra::KillTweens(element);
    if (!element->ActiveSelf()) {
        element->SetActive(true);
        element->SetLocalScale(0.2f);
    }
    tivra::ScaleTo(element, Vec3(1, 1, 1), 0.18f).SetEase(tivra::Ease::OutBack);
}

void ComboDisplay::Despawn(tivra::SceneObject* element) {
    if (!element || !element->ActiveSelf()) {
        return;
    }
    tivra::KillTweens(element);
    // The callback holds a Ref and looks the element up again, since it may be gone by the time
    // the shrink ends. The scale goes back to 1 once hidden, so that code which just activates the
    // element doesn't find it at size 0.
    tivra::ScaleTo(element, Vec3(0, 0, 1), 0.15f).OnComplete([target = Ref(element)] {
        if (tivra::SceneObject* e = target.TryGet()) {
            e->SetActive(false);
            e->SetLocalScale(1.0f);
        }
    });
}

// Chooses the label SetCurrentText writes to and the plate Tick punches, so it has to come before
// either of them in SetBuenas.
void ComboDisplay::UseElement(bool streak) {
    streakInUse = streak;
}

void ComboDisplay::SetCurrentText(const std::string& s) {
    if (tivra::Label* label = (streakInUse ? txt_Combo2 : txt_Combo).TryGet()) {
        label->SetText(s);
    }
}

void ComboDisplay::ShowArrow(const tivra::Ref<tivra::SceneObject>& arrow, bool shown) {
    if (tivra::SceneObject* a = arrow.TryGet()) {
        a->SetActive(shown);
    }
}

void ComboDisplay::SetIsCombo(bool on) {
    isCombo = on;
    if (tivra::RoundedBox* face = buttonMainAnim.TryGet()) {
        // Starting from the saved look each time means that turning the state on twice doesn't add
        // up, and turning it off needs no undoing.
        tivra::BoxLook look = faceLook;
        // A gold rim while the streak waits on its last card.
        if (on) {
            look.borderWidth = std::max(look.borderWidth, 3.0f);
            look.border = kGold;
        }
        face->look = look;
    }
}

// Sets the readout to a number of lines: below 1 clears it, 1 shows the bonus chance, 2 shows the
// streak at once, and 3 or more counts up to it. Any call first takes the last-card fill away and
// gives the arrow back, since a new count ends that wait.
void ComboDisplay::SetBuenas(int numLines) {
    Despawn(fillAnim.TryGet());
    ShowArrow(ArrowIcon, true);
    if (numLines < 1) {
        Clear();
        UseElement(false);
        // Forgetting the level lets the next streak be cheered from its first level again. A cheer
        // already waiting is not cancelled and still comes from Tick.
        _lastStreakLevel = -1;
        return;
    }
    const bool wasShowing = currentAmountDisplayed > 0;
    if (numLines == 1) {
        UseElement(false);
        Spawn(animCon.TryGet());
        Despawn(animCon2.TryGet());
        // The flag holds the sound to once until Clear resets it, so calls that repeat the same
        // count stay silent. The streak's own sound below works the same way.
        if (!streakBonusChancePlayed && playSound) {
            playSound(ShippedGlobalConfig().SoundStreakBonusChance.c_str());
        }
        streakBonusChancePlayed = true;
        currentAmountDisplayed = 1;
        bumpTarget = 0;
        SetCurrentText(BonusChanceText());
        // The bar is filled only when nothing was on show before; otherwise it keeps the width the
        // card's time last gave it.
        if (!wasShowing) {
            SetBonusBarFill(1);
        }
    } else {
        UseElement(true);
        Spawn(animCon2.TryGet());
        Despawn(animCon.TryGet());
        if (!streakBonusActivePlayed && playSound) {
            playSound(ShippedGlobalConfig().SoundStreakBonusAcitve.c_str());
        }
        streakBonusActivePlayed = true;
        if (numLines == 2) {
            bumpTarget = 0;
            currentAmountDisplayed = 2;
            SetCurrentText(StreakText(2));
        } else {
            BumpAnim(numLines);
        }
        const int level = streakLevel ? streakLevel(numLines) : 0;
        // Only a level above the highest so far is cheered. A higher one reached within the second
        // replaces the one waiting and starts the wait anew, so levels 1 and 2 in quick succession
        // give a single cheer, for 2. With no streakLevel callback the level is 0, which beats the
        // initial -1 once.
        if (float(level) > _lastStreakLevel) {
            _lastStreakLevel = float(level);
            pendingShout = level;
            shoutWait = kShoutDelay;
        }
    }
    // Counts below 1 have returned by now, so this means two lines or more.
    isActive = numLines != 1;
    if (Tivra3PrimeCommon::CurveText* curve = txt_Curve.TryGet()) {
        curve->animVertices = numLines != 1;
    }
}

void ComboDisplay::BumpAnim(int total) {
    if (total == currentAmountDisplayed) {
        return;
    }
    bumpTarget = 0;
    if (total <= 0) {
        return;
    }
    bumpTarget = total;
    bumpWait = 0;
    // A step of no time shows the first number at once, as bumpWait is 0. Going from 2 to 5 shows
    // 3 now, 4 after 0.15 seconds and 5 after 0.30.
    Tick(0);
}

void ComboDisplay::Tick(float dt) {
    if (bumpTarget > 0) {
        bumpWait -= dt;
        // The loop catches up after a long frame, and adding the step to what is left keeps the
        // pace. With 0.15 to wait and a dt of 0.4, the wait falls to -0.25, then -0.10, then 0.05,
        // so two numbers pass in that one call.
        while (bumpTarget > 0 && bumpWait <= 0) {
            if (currentAmountDisplayed >= bumpTarget) {
                bumpTarget = 0;
                break;
            }
            ++currentAmountDisplayed;
            SetCurrentText(StreakBumpText(currentAmountDisplayed));
            // A count-up from an empty readout passes through 1 and 2 without a punch.
            if (currentAmountDisplayed > 2) {
                if (tivra::SceneObject* element = (streakInUse ? animCon2 : animCon).TryGet()) {
                    tivra::PunchScale(element, Vec3(0.22f, 0.22f, 0), 0.2f);
                }
            }
            bumpWait += kBumpStep;
        }
    }
    if (pendingShout >= 0) {
        shoutWait -= dt;
        if (shoutWait <= 0) {
            const int level = pendingShout;
            // Emptied before the callback runs, so a cheer that the callback itself leads to can
            // be queued without being wiped here.
            pendingShout = -1;
            if (shout) {
                shout(level);
            }
        }
    }
}

void ComboDisplay::OnStreakUpdate(EStreakState state, int activeStreakCount) {
    if (int(state) == lastState && activeStreakCount == lastCount) {
        return;
    }
    lastState = int(state);
    lastCount = activeStreakCount;
    if (state == EStreakState::StreakBannerActive) {
        // The streak became a combo: its banner takes over.
        SetBuenas(0);
        return;
    }
    // A change of state alone leaves the plate as it is and doesn't run SetBuenas again.
    if (activeStreakCount != currentAmountDisplayed) {
        SetBuenas(activeStreakCount);
    }
    if (state == EStreakState::StreakEnding) {
        // This has to follow SetBuenas, which writes its own text for the count.
        SetCurrentText(StreakBumpTextLocked(activeStreakCount));
    }
    // Comes last because SetBuenas may go through Clear, which takes the rim off.
    SetIsCombo(state == EStreakState::StreakEnding);
}

void ComboDisplay::OnCardDisplayTime(float normalized, int activeStreakCount, int remainingCardsToLoseStreak) {
    // The bars move only while a streak is down to its last card; with two or more cards to spare
    // the time is ignored.
    if (activeStreakCount <= 0 || remainingCardsToLoseStreak >= 2) {
        return;
    }
    if (currentAmountDisplayed == 1) {
        SetBonusBarFill(normalized);
    } else {
        SetFill(normalized);
    }
}

void ComboDisplay::SetBonusBarFill(float fillAmt) {
    // The share is mapped into BarMin..BarMax, so 0 stands for BarMin and not necessarily for an
    // empty bar. barOn holds strictly between the ends: a full or a spent bar doesn't count as
    // running.
    barFill = BarMin + (BarMax - BarMin) * fillAmt;
    barOn = fillAmt > 0 && fillAmt < 1;
    SetBarWidth(BonusBarImage.TryGet(), barFill);
}

void ComboDisplay::SetFill(float fillAmt) {
    const float value = isButtonReady ? fillAmt : 0.0f;
    // The fill is brought up by the first value above 0 while the button is ready, and takes the
    // arrow's place then. A value of 0 never shows it, which is why Clear can call this after
    // hiding it.
    if (tivra::SceneObject* f = fillAnim.TryGet(); f && value > 0 && !f->ActiveSelf()) {
        tivra::KillTweens(f);
        f->SetLocalScale(1.0f);
        f->SetActive(true);
        ShowArrow(ArrowIcon, false);
    }
    // The member holds the part of the time used up while the bar shows the part left: at 0.25
    // left, fill is 0.75 and the bar covers a quarter of its track.
    fill = 1 - value;
    SetBarWidth(fillImage.TryGet(), value);
}

void ComboDisplay::ClearTimer() {
    Despawn(fillAnim.TryGet());
    ShowArrow(ArrowIcon, true);
}

// Resets the plates, bars, count and once-only sounds, but not the level last cheered: SetBuenas
// and ResetStreakLevel do that. Zeroing the count also makes the next single line refill its bonus
// bar.
void ComboDisplay::Clear() {
    Despawn(animCon.TryGet());
    Despawn(animCon2.TryGet());
    Despawn(fillAnim.TryGet());
    ShowArrow(ArrowIcon, true);
    SetIsCombo(false);
    currentAmountDisplayed = 0;
    SetFill(0);
    SetBonusBarFill(0);
    isActive = false;
    bumpTarget = 0;
    streakBonusChancePlayed = false;
    streakBonusActivePlayed = false;
}

}  // namespace Tivra3PrimeLoteria
