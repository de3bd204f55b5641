/*
 * Polls the game's rack number and slides a banner across when a greetable rack begins. OnUpdate
 * is the driver: it spots the change, lets OnRackIndexChanged decide whether to show, advances
 * whichever timer is running and then calls Place to turn that timer into a position. A timer of
 * -1 is idle, and at most one of showTime and hideTime is running. Build leaves `game` unset, and
 * OnUpdate does nothing until the caller fills it.
 */
#include "games/basketball/ui/bb_interrack_panel.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

namespace {

// How far off the screen's side the banner waits, and its height over the court: below the callouts.
constexpr float kOffside = 640;
constexpr float kHeight = -40;

// Cubic ease-out, quick at first and slowing to a stop: t = 0.5 gives 1 - 0.125 = 0.875. Clamping
// lets Place pass times well beyond the slide, which simply stay at 1.
float EaseOut(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

}  // namespace

BBInterrackPanel* BBInterrackPanel::Build(Ui hud, bool powerball) {
    Ui panel = hud.Child(powerball ? "PowerballInterrackPanel" : "InterrackPanel");
    panel.At({0.5f, 0.5f}, {0, kHeight}, {420, 84});
    auto* ui = panel.Object()->AddComponent<BBInterrackPanel>();
    ui->isPowerballInterrackPanel = powerball;
    Ui banner = panel.Child("Banner");
    banner.Rect().Stretch();
    const Color top = powerball ? Color::Hex(0x2f9bff) : Color::Hex(0x6b2fb8);
    const Color bottom = powerball ? Color::Hex(0x0c4fa8) : Color::Hex(0x3b1270);
    banner.Box({.top = top,
                .bottom = bottom,
                .radius = 20,
                .borderWidth = 3,
                .border = powerball ? Color::Hex(0x9fe3ff) : Color::Hex(0xffc83d),
                .shadow = true});
    ui->Text =
        Tivra3PrimeCommon::BigNumber(banner, "Text", "", 44, Color::White(),
                                     powerball ? Color::Hex(0xb8ecff) : Color::Hex(0xffd66b), tivra::TextAlign::Center);
    // Just this child is switched on and off. The component sits on the panel above it, so hiding
    // the banner leaves the object that runs OnUpdate alone.
    ui->banner = tivra::Ref<tivra::SceneObject>(banner.Object());
    // Reset: out of sight until a rack is greeted.
    banner.Object()->SetActive(false);
    return ui;
}

void BBInterrackPanel::OnRackIndexChanged(int rackIndex) {
    auto g = game.lock();
    if (!g || rackIndex == 0 || rackIndex <= lastShownRackIndex) {
        return;
    }
    // Noted before the kind is checked, so the panel that stays silent still counts this rack as
    // dealt with.
    lastShownRackIndex = rackIndex;
    const auto& racks = g->gameState.Racks;
    if (rackIndex >= int(racks.size()) || !racks[size_t(rackIndex)]) {
        return;
    }
    // A missing spot counts as a normal rack, so the normal panel greets it.
    const std::shared_ptr<BBStartPoint> spot = g->court.spots.GetStartPoint(racks[size_t(rackIndex)]->StartPointIndex);
    const bool powerballRack = spot && spot->isPowerballRack;
    if (powerballRack != isPowerballInterrackPanel) {
        return;
    }
    if (auto* t = Text.TryGet()) {
        t->SetText(isPowerballInterrackPanel ? "Powerball"
                                             : tivra::Format("Rack  {0} / {1}", g->gameState.normalRackIndex + 1,
                                                             g->gameState.NormalRackCount));
    }
    if (auto* b = banner.TryGet()) {
        b->SetActive(true);
    }
    isShown = true;
    showTime = 0;
    hideTime = -1;
    Place();
}

void BBInterrackPanel::HideBanner() {
    if (!isShown) {
        return;
    }
    isShown = false;
    showTime = -1;
    hideTime = 0;
}

// Turns the running timer into a sideways offset. Half way through the 0.25 s slide the ease is
// 0.875, so the banner is at -640 * 0.125 = -80 coming in and at 560 going out.
void BBInterrackPanel::Place() {
    auto* b = banner.TryGet();
    auto* rt = b ? b->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rt) {
        return;
    }
    // In from the left, out to the right.
    float x = 0;
    if (showTime >= 0) {
        x = -kOffside * (1 - EaseOut(showTime / kSlideSeconds));
    } else if (hideTime >= 0) {
        x = kOffside * EaseOut(hideTime / kSlideSeconds);
    }
    rt->anchoredPosition = {x, 0};
}

void BBInterrackPanel::OnUpdate() {
    auto g = game.lock();
    if (!g) {
        return;
    }
    const int rack = g->gameState.RackIndex();
    // seenRackIndex starts at 0, so the opening rack raises no change.
    if (rack != seenRackIndex) {
        seenRackIndex = rack;
        OnRackIndexChanged(rack);
    }
    const float dt = tivra::Time::DeltaTime();
    if (isShown) {
        showTime += dt;
        // showTime includes the slide in, so a full greeting rests in the middle for about 0.75 s
        // of its 1 s.
        if (showTime >= kHoldSeconds || g->State() == BBGameController::EState::Aiming ||
            g->GameState() == BBGameController::EGameState::GameOver) {
            HideBanner();
        }
    } else if (hideTime >= 0) {
        hideTime += dt;
        // The banner is switched off only once it has slid out; with both timers idle, Place would
        // put it back at the centre.
        if (hideTime >= kSlideSeconds) {
            hideTime = -1;
            if (auto* b = banner.TryGet()) {
                b->SetActive(false);
            }
        }
    }
    Place();
}

}  // namespace Tivra3PrimeBasketball
