#pragma once
// A help page's clip: the page's own cards moving as in play, over and over while the page is shown. Each step
// moves one piece between two places (and sizes and fades), eased; a piece rests where its last step left it
// until the loop starts again.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeSolitaireFreecell {

class HelpClip : public tivra::Component {
public:
    struct Step {
        tivra::Ref<tivra::SceneObject> piece;
        float start = 0;  // seconds into the loop
        float duration = 0.5f;
        tivra::Vec2 from{0, 0}, to{0, 0};
        float scaleFrom = 1, scaleTo = 1;
        float alphaFrom = 1, alphaTo = 1;
        tivra::Ease ease = tivra::Ease::InOutCubic;
    };
    std::vector<Step> steps;
    float loop = 3;  // seconds, the rest included

    // A clock that runs down from `fromSeconds`, a second every `secondsPerTick` of the loop, until `stops`; its
    // bonus then springs up.
    struct Clock {
        tivra::Ref<tivra::Label> time;
        tivra::Ref<tivra::SceneObject> bonus;
        float fromSeconds = 0;
        float secondsPerTick = 0.1f;
        float stops = 0;
        // The whole seconds it shows that far into the loop.
        int SecondsAt(float t) const;
    };
    Clock clock;

    // From the start, as the page comes into view.
    void Restart();
    float Time() const { return elapsed; }

protected:
    void OnEnable() override { Restart(); }
    void OnUpdate() override;

private:
    void Pose(float t);
    float elapsed = 0;
    static constexpr float kBonusSeconds = 0.35f;
};

// A help page's video: the build's clip of the picture, streamed into its screen a tenth of a second after the
// page shows. Until it plays, and where there is none, the page's cards play their clip themselves.
class HelpVideo : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> player;
    tivra::Ref<tivra::SceneObject> screen;  // the video's picture, shown while it plays
    tivra::Ref<tivra::SceneObject> live;    // the cards that play the clip themselves
    bool Playing() const { return playing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowVideo(bool on);
    float wait = -1;
    bool playing = false;
};

}  // namespace Tivra3PrimeSolitaireFreecell
