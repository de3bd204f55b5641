/*
 * Draws the slot's current powerup and animates its changes. The graphics tree is made once; after
 * that two paths drive it. The slot's change event leads to ApplyState, which sets texts and
 * colours and fires a named trigger, while OnUpdate plays that trigger each frame and sizes the
 * fill. The two meet in `lastTrigger`, `animClock`, `fill` and the two flags. Until Attach has
 * supplied a game, the button stays at zero alpha.
 */
#include "games/basketball/ui/bb_powerup_btn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using Slot = BBPlayerState::PowerupSlot;

BBPowerupBtn* BBPowerupBtn::Build(Ui hud) {
    Ui root = hud.Child("PowerupButton");
    root.At({1, 0}, {-14, 26}, {112, 112});
    // OnUpdate looks this group up again to fade the whole button. Without it an empty slot's
    // button would stay visible.
    root.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    auto* btn = root.Object()->AddComponent<BBPowerupBtn>();
    Ui ripple = root.Child("Ripple");
    ripple.Rect().Stretch(-10, -10, -10, -10);
    btn->img_Ripple = ripple.Box({.top = Color(0, 0, 0, 0),
                                  .bottom = Color(0, 0, 0, 0),
                                  .radius = 66,
                                  .borderWidth = 3,
                                  .border = Color(1, 1, 1, 0.5f)});
    Ui glow = root.Child("Glow");
    glow.Rect().Stretch();
    btn->img_Glow = glow.Box({.top = Color(0.1f, 0.06f, 0.2f, 0.85f),
                              .bottom = Color(0.05f, 0.03f, 0.12f, 0.85f),
                              .radius = 56,
                              .borderWidth = 5,
                              .border = Color(1, 1, 1, 0.35f)});
    // The fill rises from the foot of the ring as the powerup readies and sinks as it runs.
    Ui fill = root.Child("Fill");
    // Anchored and pivoted at its foot, so raising sizeDelta.y grows it upwards only. The width of
    // -22 insets it 11 on each side, matching the 11 at the foot; a full height of 90 is the
    // button's 112 less both insets.
    fill.Rect().anchorMin = {0, 0};
    fill.Rect().anchorMax = {1, 0};
    fill.Rect().pivot = {0.5f, 0};
    fill.Rect().sizeDelta = {-22, 0};
    fill.Rect().anchoredPosition = {0, 11};
    btn->img_Fill = fill.Box({.top = Color::White(), .bottom = Color::White(), .radius = 20});
    btn->fillRect = tivra::Ref<tivra::RectTransform>(&fill.Rect());
    Ui white = root.Child("WhiteName");
    white.At({0.5f, 0.5f}, {0, 2}, {108, 40});
    btn->txt_whiteName = Tivra3PrimeCommon::TextLabel(white, "Text", "", 17, Color::White(), tivra::TextAlign::Center);
    Ui colour = root.Child("ColorName");
    colour.At({0.5f, 1}, {0, 26}, {150, 24});
    btn->txt_colorName = Tivra3PrimeCommon::TextLabel(colour, "Text", "", 15, Color::White(), tivra::TextAlign::Center);
    // In the powerup's colour over the court's floor: a dark edge keeps it readable on the orange wood.
    btn->txt_colorName->effects.outlineWidth = 2.5f;
    btn->txt_colorName->effects.outlineColor = Color(0.08f, 0.04f, 0.12f, 0.9f);
    // Must follow the last child added, since it touches only graphics that exist by now, the
    // labels' own included.
    for (tivra::Graphic* g : root.Object()->GetComponentsInChildren<tivra::Graphic>(true)) {
        g->raycastTarget = false;
    }
    return btn;
}

void BBPowerupBtn::Attach(const std::shared_ptr<BBGameController>& created) {
    game = created;
    // Cleared before the first ApplyState, so that an empty slot in the new game takes the "Reset"
    // path and does not play the end of the previous game's powerup.
    isPickedUp = isActive = false;
    tivra::Ref<BBPowerupBtn> self(this);
    // The handler holds a checked reference, not the raw pointer, so an event arriving after the
    // button is gone does nothing.
    created->playerState.powerupSlot.StateChanged.Add(this, [self] {
        if (BBPowerupBtn* b = self.TryGet()) {
            b->ApplyState();
        }
    });
    // The subscription reports later changes only, so the present state is applied by hand.
    ApplyState();
}

// Restarts the clock at zero, which cuts short an animation still playing. The pointer is kept,
// not the text, so `trigger` must outlive the button, as a string literal does.
void BBPowerupBtn::Fire(const char* trigger) {
    lastTrigger = trigger;
    animClock = 0;
}

void BBPowerupBtn::ApplyState() {
    auto g = game.lock();
    if (!g) {
        return;
    }
    const Slot& slot = g->playerState.powerupSlot;
    tivra::RectTransform* fr = fillRect.TryGet();
    switch (slot.State()) {
        case Slot::EState::Unassigned:
            if (fr) {
                fr->Owner().SetActive(false);
            }
            // After a run the names are left in place so that they shrink away with the button; a
            // slot emptied without running clears them at once. The flag is read here, so it may
            // be reset only below.
            if (isActive) {
                Fire("EndAbility");
            } else {
                Fire("Reset");
                for (auto* l : {txt_whiteName.TryGet(), txt_colorName.TryGet()}) {
                    if (l) {
                        l->SetText("");
                    }
                }
            }
            isPickedUp = isActive = false;
            break;
        case Slot::EState::Assigned: {
            if (fr) {
                fr->Owner().SetActive(false);
            }
            // Full already, but out of sight: the fill object stays inactive until the slot is
            // Enabled, and then appears at its whole height.
            fill = 1;
            const Color c = slot.Tuning.fxColor;
            for (auto* box : {img_Fill.TryGet(), img_Ripple.TryGet()}) {
                if (box) {
                    // The ripple's inside stays transparent, leaving just its ring. OnUpdate
                    // replaces that ring's alpha every frame, so only the hue set here lasts.
                    box->look.top = box->look.bottom = Color(c.r, c.g, c.b, box == img_Fill.TryGet() ? 0.8f : 0);
                    box->look.border = Color(c.r, c.g, c.b, 0.6f);
                }
            }
            if (auto* glow = img_Glow.TryGet()) {
                glow->look.border = Color(c.r, c.g, c.b, 0.45f);
            }
            if (auto* l = txt_whiteName.TryGet()) {
                l->SetText(slot.Tuning.ButtonTxt);
            }
            if (auto* l = txt_colorName.TryGet()) {
                l->SetText(slot.Tuning.ButtonTxt);
                l->color = c;
            }
            break;
        }
        case Slot::EState::Enabled:
            if (fr) {
                fr->Owner().SetActive(true);
            }
            // The flag lets the pop play once a pickup, however often the Enabled state is
            // applied; emptying the slot or attaching a game rearms it.
            if (!isPickedUp) {
                Fire("Pickup");
                isPickedUp = true;
            }
            break;
        case Slot::EState::Active:
            if (fr) {
                fr->Owner().SetActive(true);
            }
            if (!isActive) {
                Fire("StartAbility");
            }
            isActive = true;
            break;
    }
}

void BBPowerupBtn::OnUpdate() {
    auto g = game.lock();
    // Unscaled time keeps the animations at their own pace when game time is slowed or paused.
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (g && g->playerState.powerupSlot.State() == Slot::EState::Active) {
        // The floor keeps a zero duration from dividing by zero. With 3 seconds gone of 12, `fill`
        // is 0.75 and the height 67.5. Outside the Active state `fill` keeps its last value.
        const float duration = std::max(0.01f, g->playerState.currentPowerupDuration);
        fill = 1 - std::clamp(g->playerState.powerupSlot.TimeAccum / duration, 0.0f, 1.0f);
    }
    if (tivra::RectTransform* fr = fillRect.TryGet()) {
        fr->sizeDelta = {-22, std::clamp(fill, 0.0f, 1.0f) * 90};
    }
    // The animation of the last trigger: a pop, a ring that spreads and fades, or a shrink away.
    float scale = 1, ripple = 0, alpha = 1;
    if (animClock >= 0) {
        animClock += dt;
        const std::string t = lastTrigger;
        const float p = std::clamp(animClock / (t == "EndAbility" ? 0.35f : 0.5f), 0.0f, 1.0f);
        if (t == "Pickup") {
            // The sine is zero at both ends, so the pop starts and finishes at scale 1 without a
            // jump; halfway, at 0.25 s, it peaks at 1.35.
            scale = 1 + 0.35f * std::sin(p * tivra::kPi);
            ripple = p;
        } else if (t == "StartAbility") {
            scale = 1 + 0.2f * std::sin(p * tivra::kPi);
            ripple = p;
        } else if (t == "EndAbility") {
            scale = 1 - 0.3f * p;
            alpha = 1 - p;
        }
        // -1 marks the clock idle. An ended ability also becomes "Reset", because the alpha test
        // below shows the button for as long as the trigger reads "EndAbility", and the next frame
        // would bring it back at full alpha.
        if (p >= 1) {
            animClock = -1;
            if (t == "EndAbility") {
                lastTrigger = "Reset";
            }
        }
    }
    // A running powerup breathes.
    if (isActive && animClock < 0) {
        scale = 1 + 0.04f * std::sin(float(tivra::Time::UnscaledNow()) * 6);
    }
    Owner().SetLocalScale(scale);
    if (auto* group = Owner().GetComponent<tivra::CanvasGroup>()) {
        const bool shown = g && g->playerState.powerupSlot.State() != Slot::EState::Unassigned;
        // The slot is already Unassigned while the shrink plays, so the trigger's name keeps the
        // button visible until the fade is done.
        group->alpha = shown || std::string(lastTrigger) == "EndAbility" ? alpha : 0;
    }
    if (tivra::RoundedBox* r = img_Ripple.TryGet()) {
        r->Owner().SetLocalScale(1 + 0.5f * ripple);
        r->look.border.a = ripple > 0 ? 0.8f * (1 - ripple) : 0;
    }
}

}  // namespace Tivra3PrimeBasketball
