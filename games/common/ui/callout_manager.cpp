/*
 * Shows pooled callouts and spaces out queued requests. Take reuses an idle instance or builds
 * one, Play lists it as active and begins it, and from then on the callout ages in its own
 * OnUpdate until it hands itself back through Release. The queue is separate: it holds functions
 * and knows nothing of what they show. Active and idle lists hold references that may have died,
 * so they are checked before use.
 */
#include "games/common/ui/callout_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

namespace {
// Overshoots a little and settles: 0 at 0, 1 at 1.
float BackOut(float t) {
    // Shifts t to the range -1 to 0, so the curve ends exactly on 1. Half way, t is -0.5 and the
    // result about 1.09, which is the overshoot.
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    constexpr float kOvershoot = 1.70158f;
    return 1 + t * t * ((kOvershoot + 1) * t + kOvershoot);
}
}  // namespace

// Resets everything a reused instance still carries from its last showing. The canvas group is
// found or added once and kept.
void Callout::Begin(CalloutManager& owner) {
    manager = tivra::Ref<CalloutManager>(&owner);
    elapsed = 0;
    complete = false;
    if (!group) {
        tivra::CanvasGroup* g = Owner().GetComponent<tivra::CanvasGroup>();
        if (!g) {
            g = Owner().AddComponent<tivra::CanvasGroup>();
        }
        // A callout shows over the game and never takes its touches.
        g->interactable = false;
        g->blocksRaycasts = false;
        group = tivra::Ref<tivra::CanvasGroup>(g);
    }
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        // Read before the first Animate, so that the resting place is not one an animation has
        // already moved.
        baseY = rect->anchoredPosition.y;
    }
    // Applies the look for age 0 at once; otherwise a reused callout would keep its last look
    // until its next update.
    Animate(0);
    OnUpdateLook();
}

void Callout::OnUpdateLook() {
    const float in = popIn > 0 ? BackOut(elapsed / popIn) : 1;
    // Scale runs from 0.6 to 1 and peaks a little above 1 with the overshoot.
    Owner().SetLocalScale(0.6f + 0.4f * in);
    // Fully opaque half way through the pop: with popIn 0.18, after 0.09 seconds.
    float alpha = popIn > 0 ? std::clamp(elapsed / (popIn * 0.5f), 0.0f, 1.0f) : 1;
    if (duration > 0 && fadeOut > 0) {
        // The lower of the two fades wins, so a callout too short for both never jumps in
        // brightness. With duration 1 and fadeOut 0.25, age 0.9 gives 0.4.
        alpha = std::min(alpha, std::clamp((duration - elapsed) / fadeOut, 0.0f, 1.0f));
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = alpha;
    }
    if (rise != 0 && duration > 0) {
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition.y = baseY + rise * std::clamp(elapsed / duration, 0.0f, 1.0f);
        }
    }
}

void Callout::OnUpdate() {
    // Release clears the manager, so a callout in the pool does not age.
    if (!manager) {
        return;
    }
    elapsed += tivra::Time::DeltaTime();
    if (duration > 0 && elapsed >= duration) {
        complete = true;
    }
    if (complete) {
        // Returns before another look is applied, since Release has just restored the place and
        // scale.
        ReturnToPool();
        return;
    }
    Animate(elapsed);
    OnUpdateLook();
}

// The drift is written as an offset from baseY every frame, so without this a caller's change of y
// would be overwritten.
void Callout::Rebase() {
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        baseY = rect->anchoredPosition.y;
    }
}

void Callout::ReturnToPool() {
    if (CalloutManager* m = manager.TryGet()) {
        m->Release(*this);
    }
}

Callout* CalloutManager::Take(const std::string& name, const Template& make, tivra::SceneObject* parent) {
    auto& pool = idle[name];
    // References whose object has been destroyed are dropped on the way to a live one.
    while (!pool.empty()) {
        Callout* callout = pool.back().TryGet();
        pool.pop_back();
        if (callout) {
            callout->Owner().SetParent(parent);
            callout->Owner().SetAsLastSibling();
            callout->Owner().SetActive(true);
            return callout;
        }
    }
    if (!make || !parent) {
        return nullptr;
    }
    Callout* made = tivra::Instantiate([&] { return make(tivra::Ui(parent)); });
    if (made) {
        // Release files the instance under this name, so it must be set before the callout can
        // end.
        made->templateName = name;
    }
    return made;
}

Callout* CalloutManager::Spawn(const std::string& name, const Template& make, tivra::SceneObject* parent, bool first) {
    Callout* callout = Take(name, make, parent);
    if (!callout) {
        return nullptr;
    }
    return Play(*callout, first);
}

Callout* CalloutManager::SpawnInLayer(const std::string& name, const Template& make, size_t layer, bool first) {
    // A missing or destroyed layer is caught before Take, so no instance leaves the pool for
    // nothing.
    tivra::SceneObject* parent = layer < layers.size() ? layers[layer].TryGet() : nullptr;
    if (!parent) {
        return nullptr;
    }
    Callout* callout = Take(name, make, parent);
    if (!callout) {
        return nullptr;
    }
    if (auto* rect = callout->Owner().GetComponent<tivra::RectTransform>()) {
        // Must come before Play, as Begin records the resting place from this rect.
        rect->Stretch();
    }
    callout->Owner().SetLocalScale(1.0f);
    return Play(*callout, first);
}

Callout* CalloutManager::Play(Callout& callout, bool first) {
    if (first) {
        callout.Owner().SetAsFirstSibling();
    }
    // Listed before the callbacks run, so that onPlay already finds it among the active ones.
    active.emplace_back(&callout);
    callout.Begin(*this);
    if (onPlay) {
        onPlay(callout);
    }
    callout.Played();
    return &callout;
}

void CalloutManager::Release(Callout& callout) {
    std::erase_if(active, [&](const tivra::Ref<Callout>& r) { return !r || r.TryGet() == &callout; });
    // With the manager cleared, a second ReturnToPool does nothing and the instance can't enter
    // the pool twice.
    callout.manager = {};
    // Back where its template put it, for the next showing.
    if (auto* rect = callout.Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition.y = callout.baseY;
    }
    callout.Owner().SetLocalScale(1.0f);
    auto& pool = idle[callout.templateName];
    // Beyond maxIdle the instance is destroyed: with 6 already idle, a seventh is not kept.
    if (pool.size() < maxIdle) {
        callout.Owner().SetActive(false);
        pool.emplace_back(&callout);
    } else {
        tivra::Destroy(&callout.Owner());
    }
}

void CalloutManager::Queue(std::function<void()> show) {
    if (!show) {
        return;
    }
    if (queueSpacing <= 0) {
        show();
        return;
    }
    pending.push_back(std::move(show));
}

void CalloutManager::FlushQueue() {
    while (!pending.empty()) {
        // Taken off the queue before it runs, because a request may itself queue another, which
        // then goes out in this same loop.
        std::function<void()> show = std::move(pending.front());
        pending.pop_front();
        show();
    }
}

void CalloutManager::OnUpdate() {
    if (pending.empty()) {
        return;
    }
    const double now = unscaledQueueTime ? tivra::Time::UnscaledNow() : tivra::Time::Now();
    // Strictly later: with spacing 2 and the last release at 10, a frame at exactly 12 still
    // waits.
    if (!(now > lastRelease + double(queueSpacing))) {
        return;
    }
    std::function<void()> show = std::move(pending.front());
    pending.pop_front();
    lastRelease = now;
    show();
}

void CalloutManager::Clear() {
    std::vector<tivra::Ref<Callout>> showing;
    // Release erases from `active`, so the loop walks a list swapped out of it.
    showing.swap(active);
    for (const tivra::Ref<Callout>& r : showing) {
        if (Callout* callout = r.TryGet()) {
            Release(*callout);
        }
    }
}

size_t CalloutManager::Idle(const std::string& name) const {
    // Uses find because indexing would add an empty pool for an unknown name.
    auto it = idle.find(name);
    return it == idle.end() ? 0 : it->second.size();
}

}  // namespace Tivra3PrimeCommon
