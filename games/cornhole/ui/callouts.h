#pragma once
// The game's banners: round and turn announcements, throw feedback, the scoring panel's rows and the end notice.
// `CalloutMgr` queues requests so that they come a block time apart in real time, chooses each one's parent by its
// tuning's layout, and spawns it through the shared callout manager; `CHCallout` is the banner, with its text, its
// second text for a number, and the end of its entry that the scoring panel waits on.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "games/common/ui/callout_manager.h"
#include "games/cornhole/world/presentation.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCornhole {

class CHCallout;

enum class ECalloutLayout { Lower = 0, Middle = 1, Upper = 2, ThrowFeedback = 3 };

struct CalloutParams {
    ECalloutType Type = ECalloutType::BeginRound;
    tivra::Ref<tivra::SceneObject> LayoutParent;
    std::string Text;
    std::optional<int> Scalar;
    std::function<void(CHCallout&)> OnSpawn;
};

struct CalloutTuning {
    std::string Name;
    ECalloutType Type = ECalloutType::BeginRound;
    // The banner template, by the name of its pool.
    std::string Prefab;
    Tivra3PrimeCommon::CalloutManager::Template make;
    ECalloutLayout LayoutType = ECalloutLayout::Middle;
    // Seconds on screen; negative keeps it until it is taken away.
    float Lifespan = 1;
    float EnterSeconds = 0.3f;
    float ExitSeconds = 0.3f;
    std::string SlideSound;
    // Real seconds for which queued callouts wait after this one shows.
    float BlockTime = 0.35f;
};

struct CalloutSpec {
    CalloutTuning Tuning;
    CalloutParams Params;
};

struct CalloutTuningLibrary {
    // One entry a type, in type order.
    std::vector<CalloutTuning> CalloutTunings;
    const CalloutTuning& GetTuning(ECalloutType type) const;
};

class CHCallout : public Tivra3PrimeCommon::Callout {
public:
    tivra::Ref<tivra::Label> Text, Text2;
    CalloutSpec spec;
    tivra::Event<> EnterComplete;

    void Initialize(const CalloutSpec& s);
    bool IsEnterComplete() const { return isEnterComplete; }
    // Leaves with its exit fade.
    void TransitionOut();

protected:
    void Played() override;
    void Animate(float age) override;

private:
    bool isEnterComplete = false;
};

class CalloutMgr : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> UpperRoot, MiddleRoot, LowerRoot, ThrowFeedbackRoot;
    tivra::Ref<Tivra3PrimeCommon::CalloutManager> manager;
    CalloutTuningLibrary library;
    std::deque<CalloutParams> pendingCallouts;
    double blockedUntilRealtime = 0;
    std::function<void(const std::string&)> playSound;

    void TriggerCallout(CalloutParams params);
    // Spawns at once and holds the queue back by its block time; empty for a type out of range.
    tivra::Ref<CHCallout> TriggerCalloutImmediate(CalloutParams params);
    // Every banner away at once, and the queue emptied (a new game, the end of the tutorial).
    void Clear();

protected:
    void OnUpdate() override;
};

// The game's callout tunings, one a type in type order, over the three banner looks of the scene.
CalloutTuningLibrary ShippedCalloutLibrary(Tivra3PrimeCommon::CalloutManager::Template banner,
                                           Tivra3PrimeCommon::CalloutManager::Template feedback,
                                           Tivra3PrimeCommon::CalloutManager::Template row,
                                           Tivra3PrimeCommon::CalloutManager::Template negativeRow);

}  // namespace Tivra3PrimeCornhole
