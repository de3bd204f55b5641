/*
 * Builds the shot bar with its hype meter and, each frame, copies the game's state into them.
 * Build makes the widgets and keeps references to those that change; the caller then sets `game`,
 * without which OnUpdate returns at once. SmoothFillHypebar and ShowRelease only record a target
 * and start timers, which OnUpdate runs down. Control also flows back once: when the animation of
 * a full meter ends, OnUpdate asks the game to activate the powerup. Heights along the track are
 * shares of kBarHeight measured from its foot.
 */
#include "games/basketball/ui/bb_power_bar.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Made = BBShotParams::EShotMadeType;

namespace {

tivra::Ref<tivra::RoundedBox> Box(Ui parent, const char* name, const tivra::BoxLook& look) {
    Ui child = parent.Child(name);
    return child.Box(look);
}

}  // namespace

PowerBarController* PowerBarController::Build(Ui canvas) {
    Ui root = canvas.Child("PowerBar");
    root.At({1, 0.5f}, {-18, -40}, {kBarWidth + 60, kBarHeight + 40});
    auto* bar = root.Object()->AddComponent<PowerBarController>();
    bar->Root = tivra::Ref<tivra::SceneObject>(root.Object());
    // The powerups' backdrops, behind the track.
    auto backdrop = [&](const char* name, Color inner, Color edge) {
        Ui b = root.Child(name);
        // Ten units further left than the track and twenty wider and taller, so the backdrop shows
        // as a rim around it.
        b.At({0, 0.5f}, {kBarWidth * 0.5f + 4 - 10, 0}, {kBarWidth + 20, kBarHeight + 20});
        b.Box({.top = inner, .bottom = inner, .radius = 22, .borderWidth = 5, .border = edge})->raycastTarget = false;
        b.Object()->SetActive(false);
        return tivra::Ref<tivra::SceneObject>(b.Object());
    };
    bar->InfiniteRackBackground =
        backdrop("InfiniteRackBackground", Color(1, 0.92f, 0.02f, 0.18f), Color(1, 0.92f, 0.02f, 0.8f));
    bar->WideBackboardBonusGlow =
        backdrop("WideBackboardBonusGlow", Color(0.29f, 0.82f, 1, 0.16f), Color(0.36f, 1, 0.69f, 0.85f));
    Ui track = root.Child("Track");
    track.At({0, 0.5f}, {kBarWidth * 0.5f + 4, 0}, {kBarWidth, kBarHeight});
    track.Box({.top = Color(0.08f, 0.06f, 0.16f, 0.82f),
               .bottom = Color(0.16f, 0.1f, 0.3f, 0.82f),
               .radius = 14,
               .borderWidth = 2.5f,
               .border = Color(1, 1, 1, 0.55f),
               .shadow = true});
    // Each band gets its own CanvasGroup so that UpdateVisuals can fade it through one alpha, and
    // so that it takes no touches from what lies beneath.
    auto band = [&](const char* name, Color top, Color bottom) {
        Ui b = track.Child(name);
        b.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
        b.Box({.top = top, .bottom = bottom, .radius = 6});
        return tivra::Ref<tivra::RectTransform>(&b.Rect());
    };
    bar->SecondaryTarget = band("BankBand", Color::Hex(0x4ad2ff), Color::Hex(0x1b7fd1));
    bar->PrimaryTarget = band("HoopBand", Color::Hex(0xffa53a), Color::Hex(0xff6a1f));
    // Made after the hoop band because both share a centre and the swish band has to lie on top.
    bar->PrimaryTargetSwish = band("SwishBand", Color::Hex(0xfff6a0), Color::Hex(0xffd23a));
    Ui needle = track.Child("Needle");
    // Anchored at the track's foot, so its vertical position is simply the power ratio times
    // kBarHeight.
    needle.At({0.5f, 0}, {0, 0}, {kBarWidth + 22, 9});
    bar->WaggerVisuals =
        needle.Box({.top = Color::White(), .bottom = Color::Hex(0xd8dcff), .radius = 4, .shadow = true});
    bar->WaggerRoot = tivra::Ref<tivra::RectTransform>(&needle.Rect());
    Ui arrow = needle.Child("SpeedArrow");
    arrow.At({0.5f, 0.5f}, {0, 16}, {40, 22});
    Tivra3PrimeCommon::TextLabel(arrow, "Text", "^^", 18, Color(1, 0.92156863f, 0.015686275f, 1),
                                 tivra::TextAlign::Center);
    arrow.Object()->SetActive(false);
    bar->SpeedArrow = tivra::Ref<tivra::SceneObject>(arrow.Object());
    // While no shot can start, the bar's foot says so.
    Ui wait = track.Child("Inactive");
    wait.At({0.5f, 0}, {0, 10}, {kBarWidth - 10, 10});
    wait.Box({.top = Color(1, 1, 1, 0.35f), .bottom = Color(1, 1, 1, 0.2f), .radius = 5})->raycastTarget = false;
    bar->inactiveIndicators.emplace_back(wait.Object());
    Ui release = root.Child("Release");
    release.At({0, 0.5f}, {-156, 0}, {150, 40});
    bar->releaseText = Tivra3PrimeCommon::BigNumber(release, "Text", "", 30, Color::White(), Color::Hex(0xffd23a),
                                                    tivra::TextAlign::Right);
    Ui bonus = root.Child("Bonus");
    bonus.At({0, 1}, {kBarWidth * 0.5f + 4, 18}, {110, 30});
    bar->bonusText =
        Tivra3PrimeCommon::TextLabel(bonus, "Text", "", 22, Color::Hex(0x5dffb0), tivra::TextAlign::Center);
    // The hype meter: a slim tube beside the bar, its ticks, and the next powerup's name over it.
    Ui hype = root.Child("HypeMeter");
    hype.At({0, 0.5f}, {kBarWidth + 26, 0}, {16, kBarHeight});
    hype.Box({.top = Color(0.05f, 0.04f, 0.1f, 0.8f),
              .bottom = Color(0.1f, 0.08f, 0.2f, 0.8f),
              .radius = 8,
              .borderWidth = 1.5f,
              .border = Color(1, 1, 1, 0.4f)});
    Ui fill = hype.Child("Fill");
    // Both anchors lie on the tube's foot, so sizeDelta's height is the fill's real height and it
    // grows upwards. The -4 and the 2 leave a margin of two units all round when the meter is
    // full.
    fill.Rect().anchorMin = {0, 0};
    fill.Rect().anchorMax = {1, 0};
    fill.Rect().pivot = {0.5f, 0};
    fill.Rect().sizeDelta = {-4, 0};
    fill.Rect().anchoredPosition = {0, 2};
    bar->hypeFillBox = fill.Box({.top = Color::Hex(0xff4f8b), .bottom = Color::Hex(0xffc02e), .radius = 6});
    bar->hypeFill = tivra::Ref<tivra::RectTransform>(&fill.Rect());
    // A flash over the whole tube each time a fill sets off.
    Ui flash = hype.Child("FillFlash");
    flash.Rect().Stretch(-3, -3, -3, -3);
    bar->hypeFlash = flash.Box({.top = Color::White(), .bottom = Color::Hex(0xfff0c0), .radius = 9});
    // Starts transparent; OnUpdate sets this alpha from flashTime.
    bar->hypeFlash->color = Color(1, 1, 1, 0);
    // A starting stock of ten. SetTickIncrements places them, hides the spare ones and adds more
    // when needed.
    for (int i = 0; i < 10; ++i) {
        Ui tick = hype.Child(tivra::Format("Tick{0}", i));
        tick.At({0.5f, 0}, {0, 0}, {20, 3});
        tick.Box({.top = Color(1, 1, 1, 0.75f), .bottom = Color(1, 1, 1, 0.75f), .radius = 1});
        bar->ticks.push_back(tivra::Ref<tivra::SceneObject>(tick.Object()));
    }
    Ui icon = root.Child("PowerupName");
    icon.At({0, 0}, {kBarWidth + 34, -14}, {kPowerupNameWidth, 26});
    bar->powerupText =
        Tivra3PrimeCommon::TextLabel(icon, "Text", "", 15, Color::Hex(0xffe7a8), tivra::TextAlign::Center);
    // The powerup's name in its colour, over the floor: a dark edge keeps it readable on the orange wood.
    bar->powerupText->effects.outlineWidth = 2.5f;
    bar->powerupText->effects.outlineColor = Color(0.08f, 0.04f, 0.12f, 0.9f);
    Ui hint = root.Child("QuickPickup");
    hint.At({0, 0}, {-30, -60}, {190, 30});
    Tivra3PrimeCommon::TextLabel(hint, "Text", "SWIPE TO GRAB", 17, Color::Hex(0x9ff0ff), tivra::TextAlign::Center);
    bar->fastPickupIndicator = tivra::Ref<tivra::SceneObject>(hint.Object());
    bar->gesturePanel = tivra::Ref(BBUIGesturePanel::Build(hint));
    // The blind spot's mark over the bar: its bands will not stay in sight.
    Ui blind = root.Child("Blind");
    blind.At({0, 1}, {kBarWidth * 0.5f + 4, 46}, {110, 24});
    Tivra3PrimeCommon::TextLabel(blind, "Text", "BLIND", 16, Color::Hex(0xd9b8ff), tivra::TextAlign::Center);
    bar->blindShotArt = tivra::Ref<tivra::SceneObject>(blind.Object());
    (void)Box;
    return bar;
}

// Places one band on the track. `centre` is used directly as a share of the bar, while `width` is
// divided by `height`, the cap of the power scale, which must be above zero. A width of 0.2 under
// a cap of 2 gives 0.1 * 420 = 42 units, and a centre of 0.6 sits 252 up. The lower limit of 3
// keeps a very narrow band visible.
void PowerBarController::LayBand(tivra::RectTransform& band, float centre, float width, float height) {
    const float h = tivra::Clamp(width / height * kBarHeight, 3.0f, kBarHeight);
    band.anchorMin = band.anchorMax = {0.5f, 0};
    band.pivot = {0.5f, 0.5f};
    band.sizeDelta = {kBarWidth - 8, h};
    band.anchoredPosition = {0, tivra::Clamp01(centre) * kBarHeight};
}

void PowerBarController::SmoothFillHypebar(float fill, bool wasPowerball) {
    // The comparison is with the target, not with the level shown, so a repeated or lower value
    // cannot restart or reverse a fill. Once the target is 1, only a call with zero or less makes
    // room for new fills.
    if (fill > 0 && fill <= fillingAmt) {
        return;
    }
    if (fill <= 0) {
        fillingAmt = fillShown = 0;
        // A zero duration means no fill is running, so emptying also cancels a full one before it
        // can activate the powerup.
        fillDuration = 0;
        return;
    }
    // Starts from the level in sight, so a fill arriving during another carries on without a jump:
    // at 0.3 on the way to 0.4, a call with 0.6 runs from 0.3 to 0.6.
    fillFrom = fillShown;
    fillingAmt = fill;
    fillTime = 0;
    fillPowerball = wasPowerball;
    fillDuration = fill >= 1 && !wasPowerball ? 0.15f : 0.5f;
    flashTime = kFillFlashSeconds;
}

void PowerBarController::ShowRelease(Made made) {
    // Indexed by the enum's number, so the words must keep the order of EShotMadeType and cover
    // each of its values.
    static const char* const kWords[] = {"MISS", "NICE", "BANK", "BANK BONUS", "SWISH"};
    if (auto* t = releaseText.TryGet()) {
        t->SetText(kWords[int(made)]);
    }
    // The result stands where the needle stopped.
    auto g = game.lock();
    // Taken now because the needle may move on while the word is still showing. Without a game the
    // word stands at the bar's middle.
    releaseRatio = g ? tivra::Clamp01(g->playerState.PowerBarRatio()) : 0.5f;
    releaseTime = 0.9f;
}

float PowerBarController::ReleaseHeight() const {
    // Measured from the middle, since the word is anchored there: a ratio of 0.75 gives 315 - 210
    // = 105 up, and 0.5 gives 0.
    return releaseRatio * kBarHeight - kBarHeight * 0.5f;
}

// The bands laid for the spot's shots, and the bar and its release's words on their sides of the court.
void PowerBarController::UpdateFromStartPoint(const BBGameController& g, const BBStartPoint& spot,
                                              tivra::SceneObject& root) {
    // Needs at least one shot, which OnUpdate checks before calling. Shots[0] is the hoop shot and
    // Shots[1], when present, the bank shot.
    const float height = g.PowerBarCap();
    const ShotSelectionSingle& hoop = spot.Shots[0];
    // On a power-ball spot the swish band covers the whole hoop band. Elsewhere it is a share of
    // it: a width of 0.2 with a ratio of 0.25 gives 0.05.
    const float swish = spot.isPowerballRack ? hoop.PowerBandWidth : hoop.PowerBandWidth * hoop.PerfectTargetRatio;
    if (auto* b = PrimaryTarget.TryGet()) {
        LayBand(*b, hoop.PowerTarget, hoop.PowerBandWidth, height);
    }
    if (auto* b = PrimaryTargetSwish.TryGet()) {
        LayBand(*b, hoop.PowerTarget, swish, height);
    }
    // An optional bank shot counts only while the wide backboard runs; one that is not optional is
    // always offered.
    const bool bank = spot.Shots.size() > 1 && (!spot.Shots[1].optionalBackboardShot ||
                                                g.playerState.IsPowerupActive(EPowerupType::WideBackboard));
    if (auto* b = SecondaryTarget.TryGet()) {
        b->Owner().SetActive(bank);
        if (bank) {
            LayBand(*b, spot.Shots[1].PowerTarget, spot.Shots[1].PowerBandWidth, height);
        }
    }
    // Leaning to the rack's side, the bar stands on the other.
    if (auto* rt = root.GetComponent<tivra::RectTransform>()) {
        const float side = spot.IsRackOnLeft ? 1.0f : 0.0f;
        // Anchor and pivot move together, so the same 18 units is the gap to the screen's edge on
        // either side.
        rt->anchorMin = rt->anchorMax = rt->pivot = {side, 0.5f};
        rt->anchoredPosition = {spot.IsRackOnLeft ? -18.0f : 18.0f, -40};
    }
    // The next powerup's name under the hype tube, kept inside the bar's own width when the bar stands at the
    // screen's right edge, so it is never cut off there.
    if (tivra::Label* t = powerupText.TryGet()) {
        // The label is a child of the object that Build positioned, so it is the parent that has
        // to move.
        if (auto* rt = t->Owner().Parent()->GetComponent<tivra::RectTransform>()) {
            // On the right this is 46 + 60 - 120 = -14, so the name ends at -14 + 120 = 106,
            // exactly the root's width. On the left it starts at 80.
            rt->anchoredPosition = {spot.IsRackOnLeft ? kBarWidth + 60 - kPowerupNameWidth : kBarWidth + 34, -14};
        }
    }
    // The release's result stands on the bar's inner side, towards the court's middle, never off the screen.
    if (tivra::Label* t = releaseText.TryGet()) {
        if (auto* rt = t->Owner().Parent()->GetComponent<tivra::RectTransform>()) {
            const float side = spot.IsRackOnLeft ? 0.0f : 1.0f;
            rt->anchorMin = rt->anchorMax = rt->pivot = {side, 0.5f};
            rt->anchoredPosition = {spot.IsRackOnLeft ? -156.0f : 156.0f, ReleaseHeight()};
            // The text is aligned towards the bar, so short and long words end equally close to
            // it.
            t->style.align = spot.IsRackOnLeft ? tivra::TextAlign::Right : tivra::TextAlign::Left;
        }
    }
}

// The bands' opacity: on a fade or power-ball spot, and for a blind rack's first ball.
void PowerBarController::UpdateVisuals(const BBGameController& g, const BBStartPoint* spot, bool aiming, float ratio,
                                       float dt) {
    // On a fade or power-ball spot the bands fade out as the needle climbs; a blind rack shows them so for its
    // first ball and hides them after. While the needle rests there they pulse.
    const auto shot = g.gameState.CurrentShotDescr();
    const bool fading = spot && (spot->isFadeRack || spot->isPowerballRack);
    const bool blindFirst = g.config.BlindMode.Get() && shot && shot->ShotIndex == 0;
    const bool blindLater = g.config.BlindMode.Get() && shot && shot->ShotIndex > 0;
    float opacity = 1;
    // Tested first, so a later ball of a blind rack hides the bands even on a fade or power-ball
    // spot.
    if (blindLater) {
        opacity = 0;
    } else if (fading || blindFirst) {
        opacity = tivra::Clamp01(g.tuning.powerballUIVisiblityCurve.Evaluate(ratio));
        if (ratio <= 0 && !aiming) {
            // The floor of 0.05 s keeps the division below valid when the tuned time is zero.
            const float period = std::max(0.05f, g.tuning.powerballPreShotPulseTime);
            pulseTime += dt;
            if (pulseTime > period) {
                pulseTime = 0;
            }
            opacity = tivra::Clamp01(g.tuning.powerballPreShotPulseUIVisiblityCurve.Evaluate(pulseTime / period));
        } else {
            // Resetting here makes each rest of the needle start the pulse from its beginning.
            pulseTime = 0;
        }
    }
    bandOpacity = opacity;
    for (const auto& band : {PrimaryTarget, PrimaryTargetSwish, SecondaryTarget}) {
        if (auto* group = band ? band->Owner().GetComponent<tivra::CanvasGroup>() : nullptr) {
            group->alpha = opacity;
        }
    }
    if (auto* b = blindShotArt.TryGet()) {
        // The mark also shows on fade and power-ball spots, not just in blind mode.
        b->SetActive(fading || g.config.BlindMode.Get());
    }
}

// The hype meter's ticks, one at the level of each swish it needs, the last at the full meter's top; none on a
// power-ball spot.
void PowerBarController::UpdateTicks(const BBGameController& g, const BBStartPoint* spot) {
    const int sc = spot && spot->isPowerballRack ? 0 : g.config.MaxSwishesToReachMaxHype.Get();
    SetTickIncrements(sc);
}

int PowerBarController::TicksShown() const {
    // Counts each tick's own switch, so the result does not depend on whether the bar itself is
    // hidden.
    int shown = 0;
    for (const auto& t : ticks) {
        shown += t && t->ActiveSelf() ? 1 : 0;
    }
    return shown;
}

// Shows the first `sc` ticks evenly spaced up to the top: for 4 they stand at 105, 210, 315 and
// 420. Spare ticks are hidden and kept for later, and 0 hides them all. While a game is running
// OnUpdate calls this each frame with the configured count, so a different number set from outside
// lasts only until then.
void PowerBarController::SetTickIncrements(int sc) {
    // More ticks are made from the first when a meter needs more swishes than there are.
    tivra::SceneObject* hype = !ticks.empty() && ticks[0] ? ticks[0]->Parent() : nullptr;
    while (hype && int(ticks.size()) < sc) {
        Ui tick = Ui(hype).Child(tivra::Format("Tick{0}", ticks.size()));
        tick.At({0.5f, 0}, {0, 0}, {20, 3});
        const tivra::RoundedBox* look = ticks[0]->GetComponent<tivra::RoundedBox>();
        // New ticks copy the first one's look, so restyling that one in Build carries over to
        // them.
        tick.Box(look ? look->look : tivra::BoxLook{});
        ticks.push_back(tivra::Ref<tivra::SceneObject>(tick.Object()));
    }
    for (size_t i = 0; i < ticks.size(); ++i) {
        if (auto* t = ticks[i].TryGet()) {
            const bool on = int(i) < sc;
            t->SetActive(on);
            if (on) {
                t->GetComponent<tivra::RectTransform>()->anchoredPosition = {
                    0, float(i + 1) / float(std::max(1, sc)) * kBarHeight};
            }
        }
    }
}

void PowerBarController::OnUpdate() {
    auto g = game.lock();
    tivra::SceneObject* root = Root.TryGet();
    if (!g || !root) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    const BBStartPoint* spot = g->CurrentStartPoint();
    // Without a spot or its shots the bar keeps the layout it last had.
    if (spot && !spot->Shots.empty()) {
        UpdateFromStartPoint(*g, *spot, *root);
    }
    const bool aiming = g->State() == BBGameController::EState::Aiming;
    const float ratio = g->playerState.PowerBarRatio();
    if (auto* n = WaggerRoot.TryGet()) {
        n->anchoredPosition = {0, tivra::Clamp01(ratio) * kBarHeight};
        // Hidden at rest, but kept while aiming at zero and while the ratio is still above zero
        // after aiming ends.
        n->Owner().SetActive(aiming || ratio > 0);
    }
    const bool fast = g->playerState.IsPowerupActive(EPowerupType::InfiniteRack);
    if (auto* v = WaggerVisuals.TryGet()) {
        v->look.top = fast ? Color(1, 0.92156863f, 0.015686275f, 1) : Color::White();
    }
    if (auto* a = SpeedArrow.TryGet()) {
        a->SetActive(fast);
    }
    if (auto* b = InfiniteRackBackground.TryGet()) {
        b->SetActive(fast);
    }
    if (auto* b = WideBackboardBonusGlow.TryGet()) {
        b->SetActive(g->playerState.IsPowerupActive(EPowerupType::WideBackboard));
    }
    // Nothing can start and the needle rests: the foot's mark shows.
    for (const auto& i : inactiveIndicators) {
        if (tivra::SceneObject* o = i.TryGet()) {
            o->SetActive(ratio <= 0 && !aiming && !g->CanInitiateShot());
        }
    }
    UpdateVisuals(*g, spot, aiming, ratio, dt);
    // The hype meter's fill and ticks.
    if (fillDuration > 0) {
        fillTime += dt;
        const float t = tivra::Clamp01(fillTime / fillDuration);
        // Linear: from 0.4 to 0.6 over 0.5 s, the meter stands at 0.5 after 0.25 s.
        fillShown = fillFrom + (fillingAmt - fillFrom) * t;
        if (t >= 1) {
            // Cleared before the game is called, so the activation fires once per fill and a new
            // fill started from within that call would keep its own duration.
            fillDuration = 0;
            if (fillingAmt >= 1) {
                g->MakePowerupActivation();
            }
        }
    }
    flashTime = std::max(0.0f, flashTime - dt);
    if (auto* f = hypeFlash.TryGet()) {
        // Peaks at 0.85 and falls evenly: with 0.125 s left the alpha is 0.425.
        f->color = Color(1, 1, 1, 0.85f * flashTime / kFillFlashSeconds);
    }
    const auto& slot = g->playerState.powerupSlot;
    float shown = fillShown;
    // While a powerup runs, the tube shows its remaining time instead: 3 s into 10 gives 0.7. Only
    // the local value changes, so the stored fill is untouched, and a duration of zero never
    // reaches the division.
    if (slot.State() == BBPlayerState::PowerupSlot::EState::Active && g->playerState.currentPowerupDuration > 0) {
        shown = 1 - tivra::Clamp01(slot.TimeAccum / g->playerState.currentPowerupDuration);
    }
    if (auto* f = hypeFill.TryGet()) {
        // The 4 taken off matches the fill's margins, so a full meter is 416 high inside the 420
        // tube.
        f->sizeDelta = {-4, tivra::Clamp01(shown) * (kBarHeight - 4)};
    }
    UpdateTicks(*g, spot);
    if (auto* p = powerupText.TryGet()) {
        p->SetText(slot.Type() == EPowerupType::NONE ? "" : slot.Tuning.ButtonTxt);
        p->color = slot.Tuning.fxColor;
    }
    if (auto* b = bonusText.TryGet()) {
        const BBStartPointBucket* bucket = g->court.spots.CurrentStartPointBucket();
        b->SetText(g->playerState.IsBackboardBonusActive() && bucket
                       ? tivra::Format("+{0}", bucket->BackboardBonusValue)
                       : "");
    }
    if (auto* hint = fastPickupIndicator.TryGet()) {
        hint->SetActive(g->QuickPickupHintShown());
    }
    releaseTime = std::max(0.0f, releaseTime - dt);
    if (auto* t = releaseText.TryGet()) {
        // Once the time runs out the label is only switched off; its text stays until the next
        // ShowRelease replaces it.
        t->Owner().SetActive(releaseTime > 0);
    }
}

}  // namespace Tivra3PrimeBasketball
