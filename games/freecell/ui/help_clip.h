#pragma once
// A help page's clip: the page's own cards moving as in play, over and over while the page is shown. Each step
// moves one piece between two places (and sizes and fades), eased; a piece rests where its last step left it
// until the loop starts again.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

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

    // From the start, as the page comes into view.
    void Restart();
    float Time() const { return elapsed; }

protected:
    void OnEnable() override { Restart(); }
    void OnUpdate() override;

private:
    void Pose(float t);
    float elapsed = 0;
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
