/*
 * Draws the aiming feedback on the power bar. The binding reads the needle and the swish band from
 * the bar each frame, works out whether the needle is inside, and passes the result on as a state,
 * a size, a tint and a glow. The two controllers only store those wishes as flags and ease their
 * levels towards them in their own OnUpdate, so a call shows over the following frames. The ghost
 * outlives the state that raised it and fades on its own clock.
 */
#include "games/basketball/ui/bb_reticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/basketball/ui/bb_power_bar.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

namespace {

// Makes an outline with a clear inside; a radius of half the height rounds the ends fully. The
// result is held as a plain Graphic, so code that changes the border has to cast it back to
// RoundedBox.
tivra::Ref<tivra::Graphic> Ring(Ui parent, const char* name, tivra::Vec2 size, float border, Color colour) {
    Ui ring = parent.Child(name);
    ring.At({0.5f, 0.5f}, {0, 0}, size);
    ring.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    auto box = ring.Box({.top = Color::Clear(),
                         .bottom = Color::Clear(),
                         .radius = size.y * 0.5f,
                         .borderWidth = border,
                         .border = colour});
    box->raycastTarget = false;
    return tivra::Ref<tivra::Graphic>(box.TryGet());
}

// Moves by at most `rate` and stops at the target without overshooting: 0.95 towards 1 at a rate
// of 0.1 gives 1.
float Toward(float value, float target, float rate) {
    return target > value ? std::min(target, value + rate) : std::max(target, value - rate);
}

}  // namespace

ReticleController* ReticleController::Build(Ui needle, Ui track) {
    // The holder is the needle's child and so rides with it. SetState climbs exactly two parents
    // from the ring to find the needle, so a level added between them would break the ghost's
    // placing.
    Ui holder = needle.Child("Reticle");
    holder.At({0.5f, 0.5f}, {0, 0}, {PowerBarController::kBarWidth + 30, 30});
    auto* r = holder.Object()->AddComponent<ReticleController>();
    r->glow = Ring(holder, "Glow", {PowerBarController::kBarWidth + 30, 30}, 7, Color(0.55f, 0.85f, 1, 0));
    r->ring = Ring(holder, "Ring", {PowerBarController::kBarWidth + 18, 20}, 2.5f, Color(1, 1, 1, 0.85f));
    // Hung on the track, not the needle, so that the ghost stays put when the needle moves on.
    Ui ghostSpot = track.Child("ReticleGhost");
    ghostSpot.At({0.5f, 0}, {0, 0}, {PowerBarController::kBarWidth + 18, 20});
    r->ghost = Ring(ghostSpot, "Ring", {PowerBarController::kBarWidth + 18, 20}, 2, Color(1, 1, 1, 0));
    return r;
}

// Repeating a state does nothing, which lets the binding call this every frame. `glowOn` and
// `perfectOn` are never both true, and the ghost states clear both.
void ReticleController::SetState(ReticleState s) {
    if (s == currentReticleState) {
        return;
    }
    currentReticleState = s;
    glowOn = s == ReticleState::Glow;
    perfectOn = s == ReticleState::Perfect;
    // This only starts the fade. `isShowingGhost` stays true until OnUpdate brings the alpha to
    // zero, and until then a new Ghost state raises no second ghost.
    if (s == ReticleState::FadeGhost && isShowingGhost) {
        ghostShown = false;  // "HideGhost"
    }
    if (s == ReticleState::Ghost && !isShowingGhost) {
        ghostShown = true;  // "ShowGhost", where the ring is now
        isShowingGhost = true;
        const auto* at = ring ? ring->Owner().Parent()->Parent()->GetComponent<tivra::RectTransform>() : nullptr;
        auto* spot = ghost ? ghost->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
        if (at && spot) {
            spot->anchoredPosition = at->anchoredPosition;
        }
        ghostAlpha = 0.7f;
        pulse = 0;
    }
}

void ReticleController::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    // Perfect holds the glow up as well, so crossing into the swish turns it gold without a dip. A
    // full change takes about 0.17 s here and 0.125 s for the gold.
    glowLevel = Toward(glowLevel, glowOn || perfectOn ? 1.0f : 0.0f, dt * 6);
    perfectLevel = Toward(perfectLevel, perfectOn ? 1.0f : 0.0f, dt * 8);
    pulse += dt;
    if (tivra::Graphic* r = ring.TryGet()) {
        auto* box = dynamic_cast<tivra::RoundedBox*>(r);
        if (box) {
            const Color white(1, 1, 1, 0.85f), gold = Color::Hex(0xffd23a);
            box->look.border = white + (gold - white) * perfectLevel;
            box->look.borderWidth = 2.5f + 1.5f * perfectLevel;
        }
        // The throb is scaled by the gold level: the ring swings between 1 and 1.12 when fully
        // gold, and stays at exactly 1 when white.
        const float s = 1 + 0.12f * perfectLevel * (0.5f + 0.5f * std::sin(pulse * 14));
        r->Owner().SetLocalScale({s, s, 1});
    }
    if (auto* g = dynamic_cast<tivra::RoundedBox*>(glow.TryGet())) {
        const Color blue(0.55f, 0.85f, 1, 0.55f), gold(1, 0.85f, 0.3f, 0.7f);
        Color c = blue + (gold - blue) * perfectLevel;
        c.a *= glowLevel;
        g->look.border = c;
    }
    // From its starting 0.7 the ghost is gone in 0.28 s.
    if (!ghostShown && ghostAlpha > 0) {
        ghostAlpha = std::max(0.0f, ghostAlpha - dt * 2.5f);
        // The fade's end: the ghost can show again.
        isShowingGhost = ghostAlpha > 0;
    }
    if (auto* g = dynamic_cast<tivra::RoundedBox*>(ghost.TryGet())) {
        g->look.border = Color(1, 1, 1, ghostAlpha);
    }
}

ReticleTargetController* ReticleTargetController::Build(Ui parent) {
    Ui holder = parent.Child("ReticleTarget");
    // Along the bar from its foot, as the bands are laid.
    holder.At({0.5f, 0}, {0, 0}, {40, 40});
    auto* t = holder.Object()->AddComponent<ReticleTargetController>();
    t->sizingRoot = tivra::Ref(&holder.Rect());
    t->halo = Ring(holder, "Halo", {48, 48}, 6, Color(1, 0.9f, 0.4f, 0));
    Ring(holder, "Bracket", {40, 40}, 2, Color::White());
    for (const char* side : {"Left", "Right"}) {
        Ui tick = holder.Child(side);
        tick.At({std::string(side) == "Left" ? 0.0f : 1.0f, 0.5f}, {0, 0}, {10, 3});
        tick.Box({.top = Color::White(), .bottom = Color::White(), .radius = 1})->raycastTarget = false;
    }
    // Every part but the halo stretches with the root.
    for (size_t i = 0; i < holder.Object()->ChildCount(); ++i) {
        tivra::SceneObject* c = holder.Object()->Child(i);
        // Just the bracket takes the root's size. The ticks keep 10 by 3 and follow the edges
        // through their anchors at 0 and 1, while the halo stays 48 square.
        if (auto* rt = c->GetComponent<tivra::RectTransform>(); rt && c->Name() == "Bracket") {
            rt->Stretch();
        }
    }
    return t;
}

// Walks the whole tree below the root with an explicit stack, so nested graphics are found too.
// The halo is left out because its colour belongs to the glow in OnUpdate. ReColor has nothing to
// paint before this has run.
void ReticleTargetController::OnStart() {
    imgs.clear();
    std::vector<tivra::SceneObject*> open{&Owner()};
    while (!open.empty()) {
        tivra::SceneObject* o = open.back();
        open.pop_back();
        for (size_t i = 0; i < o->ChildCount(); ++i) {
            tivra::SceneObject* c = o->Child(i);
            if (auto* g = c->GetComponent<tivra::Graphic>(); g && g != halo.TryGet()) {
                imgs.emplace_back(g);
            }
            open.push_back(c);
        }
    }
    ReColor(true);
}

void ReticleTargetController::ReColor(bool active) {
    const Color c = active ? clr_Base : clr_Gray;
    for (const auto& i : imgs) {
        if (tivra::Graphic* g = i.TryGet()) {
            // An outlined box shows its colour in the border, so tinting the graphic is kept for
            // everything else.
            if (auto* box = dynamic_cast<tivra::RoundedBox*>(g); box && box->look.borderWidth > 0) {
                box->look.border = c;
            } else {
                g->color = c;
            }
        }
    }
}

void ReticleTargetController::SetSize(float t) {
    if (tivra::RectTransform* r = sizingRoot.TryGet()) {
        const float side = minSize + std::clamp(t, 0.0f, 1.0f) * (maxSize - minSize);
        r->sizeDelta = {side, side};
    }
}

void ReticleTargetController::SetGlow(bool on) {
    glowOn = on;
}

void ReticleTargetController::OnUpdate() {
    glowLevel = Toward(glowLevel, glowOn ? 1.0f : 0.0f, tivra::Time::UnscaledDeltaTime() * 6);
    if (auto* h = dynamic_cast<tivra::RoundedBox*>(halo.TryGet())) {
        h->look.border = Color(1, 0.9f, 0.4f, 0.6f * glowLevel);
    }
}

// Needs the game, the bar and the ring; if one is gone, the frame is skipped and `wasAiming` keeps
// its value. The target is optional.
void BBReticleBinding::OnUpdate() {
    auto g = game.lock();
    PowerBarController* b = bar.TryGet();
    ReticleController* r = reticle.TryGet();
    if (!g || !b || !r) {
        return;
    }
    using RS = ReticleController::ReticleState;
    const bool aiming = g->State() == BBGameController::EState::Aiming;
    const tivra::RectTransform* needle = b->WaggerRoot.TryGet();
    const tivra::RectTransform* swish = b->PrimaryTargetSwish.TryGet();
    // The two heights are compared directly, so needle and swish band must be measured from the
    // same origin.
    const float at = needle ? needle->anchoredPosition.y : 0;
    const float centre = swish ? swish->anchoredPosition.y : 0;
    // At least 1, so a band of no height can still be hit when the needle is within 1 of its
    // centre.
    const float half = swish ? std::max(1.0f, swish->sizeDelta.y * 0.5f) : 1;
    const bool inSwish = std::fabs(at - centre) <= half;
    // Runs on the first aiming frame only, and before the state below replaces it: the fade it
    // starts carries on under Glow or Perfect, which would not start one themselves.
    if (aiming && !wasAiming) {
        r->SetState(RS::FadeGhost);
    }
    if (aiming) {
        r->SetState(inSwish ? RS::Perfect : RS::Glow);
    } else if (wasAiming) {
        // The ghost normally stays up, and the state with it, until the next aim. This case is for
        // a release made while the previous ghost was still fading: once that is gone, the ring
        // returns to Normal.
        r->SetState(RS::Ghost);
    } else if (r->currentReticleState == RS::Ghost && !r->isShowingGhost) {
        r->SetState(RS::Normal);
    }
    wasAiming = aiming;
    if (ReticleTargetController* t = target.TryGet()) {
        if (auto* rt = t->Owner().GetComponent<tivra::RectTransform>()) {
            rt->anchoredPosition = {rt->anchoredPosition.x, centre};
        }
        // 1 with the needle at the centre, falling to 0 at a quarter of the bar's height away.
        const float near =
            1 - std::clamp(std::fabs(at - centre) / (PowerBarController::kBarHeight * 0.25f), 0.0f, 1.0f);
        // The bracket closes in on the centre: with the default sizes it is 40 when the needle is
        // far, 32 at an eighth of the bar's height and 24 dead on. At rest 0.35 gives 24 + 0.35 ×
        // 16 = 29.6.
        t->SetSize(aiming ? 1 - near : 0.35f);
        t->ReColor(b->BandOpacity() > 0.5f);
        t->SetGlow(aiming && inSwish);
    }
}

}  // namespace Tivra3PrimeBasketball
