#pragma once
// The big banners of scoring moments, in batches: one banner a kind a batch, in the kinds' order, a step apart;
// then all of them leave together. A banner's fly-offs start from its anchor points as it shows. Real time, so
// that a paused game's banners still leave.

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/config.h"
#include "games/fieldgoal/rules/scoring.h"
#include "games/fieldgoal/rules/tuning.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

struct CalloutRequest {
    Announcement announcement;
    std::function<void(int)> landed;
};

// One kind's banner: its holder, its text, and where its fly-offs start (main, second, and the main one's place
// when there is a second), as offsets from the holder's centre in canvas points.
struct CalloutBanner {
    tivra::Ref<tivra::SceneObject> holder;
    tivra::Ref<tivra::Label> text;
    tivra::Vec2 attach{0, -50}, secondaryAttach{90, -50}, tertiaryAttach{-90, -50};
    float age = 0;
    bool leaving = false;
};

// Its own manager rather than games/common's CalloutManager: one fixed banner a kind, shown in batches that leave
// together, where the shared one pools banners that each leave on their own time.
class CalloutMgr : public tivra::Component {
public:
    static constexpr int kKinds = int(ECalloutType::_NUM);
    float SecondsBetweenCallouts = 0.1f;
    float SecondsToWrapUpBatch = 2;
    const GameTuning* tuning = nullptr;  // the shipped tuning, static data that outlives every scene
    EGameMode mode = EGameMode::Standard;
    std::array<CalloutBanner, kKinds> banners;
    // A banner showed: the screens start its fly-offs and play its sound.
    std::function<void(const CalloutRequest&, const CalloutBanner&)> onShown;
    std::function<void(const std::string&)> playSound;

    void RequestCallout(CalloutRequest request);
    bool Busy() const;
    // The banners showing now, in the order they came.
    const std::vector<int>& Active() const { return active; }

protected:
    void OnUpdate() override;

private:
    void Enter(const CalloutRequest& request);
    void Animate(float dt);

    std::array<std::deque<CalloutRequest>, kKinds> pending;
    std::vector<int> active;
    double nextCalloutTime = 0;
    double wrapUpBatchTime = 0;
    int calloutProgress = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
