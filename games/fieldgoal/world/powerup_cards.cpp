/*
 * Runs the goal's power-up cards and the dead-centre ring. Activate puts a power-up on a card, and
 * from then on either OnUpdate times it out or PickupAt collects it; both hide it through Show.
 * ShowTimer redraws the bars, frames and points from the card's fields, so those must be set
 * first. The ring keeps its own clock, apart from the cards' timers.
 */
#include "games/fieldgoal/world/powerup_cards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeFieldGoalKicker {

void PowerupWHud::Show(PowerupCard& card, bool shown) {
    card.active = shown;
    if (tivra::SceneObject* o = card.object.TryGet()) {
        o->SetActive(shown);
    }
    // Hiding resets the timer's look but keeps the tuning, which PickupAt still reads afterwards.
    if (!shown) {
        card.fill = 1;
        card.flickering = false;
    }
    ShowTimer(card);
}

// The timer's two bars along the card's foot, the remaining share from the left; the sub-points' line.
void PowerupWHud::ShowTimer(PowerupCard& card) {
    const float f = std::clamp(card.fill, 0.0f, 1.0f);
    if (tivra::SceneObject* bar = card.mask_Positive.TryGet()) {
        const tivra::Vec3 at = bar->LocalPosition();
        const float width = card.size.x * 0.85f;
        bar->SetLocalScale({std::max(f, 0.001f), 1, 1});
        // Shifts the shrunken bar so its left end stays put: a card 1.6 m wide has a 1.36 m bar,
        // and at half time its centre moves to -0.34, leaving it from -0.68 to 0.
        bar->SetLocalPosition({-width / 2 * (1 - f), at.y, at.z});
        bar->SetActive(f > 0);
    }
    if (tivra::SceneObject* bar = card.mask_Negative.TryGet()) {
        bar->SetActive(f < 1);
    }
    const bool slot = !card.tuning.ActivateOnPickup;
    if (tivra::SceneObject* frame = card.activeFrame.TryGet()) {
        frame->SetActive(slot);
    }
    if (tivra::SceneObject* frame = card.passiveFrame.TryGet()) {
        frame->SetActive(!slot);
    }
    // Extra strikes are worth points only when there is no strike to take back, so this is worked
    // out anew on each redraw.
    card.isSubPoints = card.active && card.tuning.Type == EPowerupType::ExtraStrikes && strikes && strikes() < 1 &&
                       card.tuning.SubPoints > 0;
    if (tivra::SceneObject* points = card.val_Points.TryGet()) {
        const bool free = card.tuning.SubPoints >= 1 && card.tuning.Type != EPowerupType::ExtraStrikes;
        points->SetActive(card.active && (free || card.isSubPoints));
    }
}

int PowerupWHud::GetAvailableTarget(int index, Tivra3PrimeAPI::Tivra3PrimeRandom* secondary) {
    const int n = int(Targets.size());
    if (index >= 0 && index < n) {
        // With four cards and index 2 busy, the search goes on to 3, 0 and 1. This way draws
        // nothing from the stream.
        for (int k = 0; k < n; ++k) {
            const int at = (index + k) % n;
            if (!Targets[size_t(at)].active) {
                return at;
            }
        }
        return -1;
    }
    if (!secondary) {
        return -1;
    }
    std::vector<int> cards;
    for (int i = 0; i < n; ++i) {
        cards.push_back(i);
    }
    float total = 0;
    for (const PowerupCard& c : Targets) {
        total += c.active ? 0.0f : 100.0f;
    }
    // With every card busy it returns before the draw, so the stream does not advance.
    if (!(total > 0)) {
        return -1;
    }
    return TivProto::ProtoUtility::RandomWeightedSelect(
        *secondary, cards, [this](int i) { return Targets[size_t(i)].active ? 0.0f : 100.0f; });
}

void PowerupWHud::Activate(int card, const PowerupTuning& tuning) {
    if (card < 0 || card >= int(Targets.size())) {
        return;
    }
    PowerupCard& c = Targets[size_t(card)];
    // The tuning goes in before Show, whose ShowTimer picks the frame and points from it.
    c.tuning = tuning;
    c.timeAccum = 0;
    c.fill = 1;
    c.flickering = false;
    Show(c, true);
    if (onShown) {
        onShown(c);
    }
}

bool PowerupWHud::HasTargetWithPowerup(EPowerupType type) const {
    for (const PowerupCard& c : Targets) {
        // A hidden card keeps its last tuning, so the type alone proves nothing.
        if (c.active && c.tuning.Type == type) {
            return true;
        }
    }
    return false;
}

void PowerupWHud::ClearAllTargets() {
    for (PowerupCard& c : Targets) {
        Show(c, false);
    }
}

int PowerupWHud::PickupAt(tivra::Vec3 crossing) {
    int picked = 0;
    for (PowerupCard& c : Targets) {
        const tivra::SceneObject* o = c.object.TryGet();
        if (!c.active || !o) {
            continue;
        }
        // Brings the crossing into the card's own axes, so a turned card is tested square on;
        // depth is ignored. A 1.6 by 1.1 m card reaches 0.96 m sideways and 0.66 m up or down from
        // its centre.
        const tivra::Vec3 q = glm::inverse(o->Rotation()) * (crossing - o->Position());
        if (std::fabs(q.x) <= 0.6f * c.size.x && std::fabs(q.y) <= 0.6f * c.size.y) {
            // Hidden before the callback, so a handler already finds this card free.
            Show(c, false);
            picked += 1;
            if (onPickup) {
                onPickup(c.tuning, o->Position());
            }
        }
    }
    return picked;
}

void PowerupWHud::ShowDeadCenter(tivra::Vec3 crossing) {
    if (tivra::SceneObject* ring = DeadCenterIndicator.TryGet()) {
        ring->SetPosition(crossing);
        ring->SetActive(true);
        deadCenterAge = 0;
        // Applies the opening size and full opacity at once, so the last flash's final look is not
        // seen.
        AnimateDeadCenter(0);
    }
}

void PowerupWHud::AnimateDeadCenter(float dt) {
    tivra::SceneObject* ring = DeadCenterIndicator.TryGet();
    if (!ring || deadCenterAge < 0) {
        return;
    }
    deadCenterAge += dt;
    const float t = std::clamp(deadCenterAge / deadCenterSeconds, 0.0f, 1.0f);
    // Widens fast, then slows: 0.6 at the start, about 2.03 halfway, 2.5 at the end. The alpha
    // goes 1, 0.75, 0.
    ring->SetLocalScale(0.6f + 1.9f * t * (2 - t));
    if (auto* r = ring->GetComponent<tivra::MeshRenderer>(); r && r->material) {
        r->material->baseColor.a = 1 - t * t;
    }
    if (t >= 1) {
        ring->SetActive(false);
        deadCenterAge = -1;
    }
}

void PowerupWHud::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    // Comes before the timers' check, so a ring finishes its flash even while the cards stand
    // still.
    AnimateDeadCenter(dt);
    if (timersRun && !timersRun()) {
        return;
    }
    for (PowerupCard& c : Targets) {
        if (!c.active) {
            continue;
        }
        c.timeAccum += dt;
        if (c.timeAccum > c.tuning.SecondsToPickup) {
            Show(c, false);
            continue;
        }
        c.fill = 1 - c.timeAccum / c.tuning.SecondsToPickup;
        // A card of 8 seconds starts to flicker after 7, changing size every eighth of a second.
        c.flickering = c.fill < 0.125f;
        // The card blinks for its last eighth.
        if (tivra::SceneObject* o = c.object.TryGet()) {
            o->SetLocalScale(c.flickering && int(c.timeAccum * 8) % 2 == 0 ? 0.9f : 1.0f);
        }
        ShowTimer(c);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
