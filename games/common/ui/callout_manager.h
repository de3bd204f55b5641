#pragma once
// Banners and callouts over a game's screen (a bonus, points over a cell, a pick-up, the end of play): each is a
// pooled object made from a template, spawned into a parent or stretched over one of the manager's layers, played,
// and taken back into its pool when it ends. Playing one also runs the manager's `onPlay`, where a game starts the
// sound, vibration or lights that go with it.
//
//     auto* callouts = canvas.Object()->AddComponent<CalloutManager>();
//     callouts->layers = {Ref(front), Ref(back)};
//     callouts->onPlay = [](Callout& c) { PlaySound(c.sound); };
//     callouts->SpawnInLayer("Bonus", BuildBonusBanner, 0);

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class CanvasGroup;
}

namespace Tivra3PrimeCommon {

class CalloutManager;

class Callout : public tivra::Component {
public:
    // Seconds it shows; 0 or less keeps it until Finish() (an animation's last frame, a routine).
    float duration = 1;
    // The pop in and the fade out, in seconds, and how far it drifts up over its life, in points.
    float popIn = 0.18f;
    float fadeOut = 0.25f;
    float rise = 0;
    // What the game's `onPlay` reads: a sound key, a light pattern, and so on.
    int kind = 0;
    std::string sound;

    bool Complete() const { return complete; }
    float Elapsed() const { return elapsed; }
    void Finish() { complete = true; }
    // Back to the pool at once.
    void ReturnToPool();
    // Takes its present place as the one it rises from (after a caller has moved it).
    void Rebase();
    // The pool it belongs to, by its template's name.
    const std::string& TemplateName() const { return templateName; }

protected:
    void OnUpdate() override;
    // Each showing: after the manager has played it, and each frame with its age in seconds.
    virtual void Played() {}
    virtual void Animate(float age) {}

private:
    friend class CalloutManager;
    void Begin(CalloutManager& owner);
    void OnUpdateLook();

    tivra::Ref<CalloutManager> manager;
    tivra::Ref<tivra::CanvasGroup> group;
    std::string templateName;
    float elapsed = 0;
    float baseY = 0;
    bool complete = false;
};

class CalloutManager : public tivra::Component {
public:
    // Builds one instance under the parent; the result is the callout on the instance's root.
    using Template = std::function<Callout*(tivra::Ui parent)>;

    std::vector<tivra::Ref<tivra::SceneObject>> layers;
    std::function<void(Callout&)> onPlay;
    size_t maxIdle = 6;  // idle instances kept a template
    // Requests handed to `Queue` show one at a time, each strictly more than this many seconds after the last the
    // queue let go, at most one a frame; game time unless `unscaledQueueTime`. 0: a queued request shows at once.
    float queueSpacing = 0;
    bool unscaledQueueTime = false;

    // Shows a request now, or in its turn when the manager spaces its requests.
    void Queue(std::function<void()> show);
    size_t Queued() const { return pending.size(); }
    // Lets every waiting request go now, in order (the end of play).
    void FlushQueue();
    // The clock's reading when the queue last let a request go (0 before the first).
    double LastQueueRelease() const { return lastRelease; }

    // Under a parent, behind its siblings when `first`.
    Callout* Spawn(const std::string& name, const Template& make, tivra::SceneObject* parent, bool first = false);
    // Stretched over a layer (scale 1, no offsets). Null for a layer the manager doesn't have.
    Callout* SpawnInLayer(const std::string& name, const Template& make, size_t layer, bool first = false);

    bool IsAnyActive() const { return !active.empty(); }
    const std::vector<tivra::Ref<Callout>>& Active() const { return active; }
    // Every showing callout back to its pool (a new game, leaving the game).
    void Clear();
    // Idle instances kept for a template.
    size_t Idle(const std::string& name) const;

protected:
    void OnUpdate() override;

private:
    friend class Callout;
    Callout* Take(const std::string& name, const Template& make, tivra::SceneObject* parent);
    // Puts a taken callout in play: first among its siblings when asked, then begun and announced.
    Callout* Play(Callout& callout, bool first);
    void Release(Callout& callout);

    std::vector<tivra::Ref<Callout>> active;
    std::map<std::string, std::vector<tivra::Ref<Callout>>> idle;
    std::deque<std::function<void()>> pending;
    double lastRelease = 0;
};

}  // namespace Tivra3PrimeCommon
