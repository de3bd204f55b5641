#pragma once
// One how-to-play page with a moving picture. When it is shown it plays its clip: the build's streamed video when
// one is ready (started a tenth of a second later), or else its own animation of the game's pieces.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Animator;
}
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeHiddenObject {

class HelpPageView : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    // Where the video shows: hidden until it plays, so that the page's own pieces show meanwhile.
    tivra::Ref<tivra::SceneObject> videoScreen;
    tivra::Ref<tivra::Animator> animator;

    void OnShow();
    void StopVideo();
    bool VideoShowing() const;

protected:
    void OnUpdate() override;

private:
    float videoWait = -1;
};

}  // namespace Tivra3PrimeHiddenObject
