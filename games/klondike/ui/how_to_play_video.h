#pragma once
// A help page's tutorial clip: it streams into a picture laid over the page's drawing, plays muted from its first
// frame whenever the page comes in, and stops when the page goes or the pages close. Until its first frame the
// drawing shows; a clip that cannot be fetched leaves the drawing alone.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"

namespace tivra {
class Image;
}
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeKlondike {

class HowToPlayVideo : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    tivra::Ref<tivra::SceneObject> display;

    // The clip `file` over the whole of a page's picture area.
    static HowToPlayVideo* Build(tivra::Ui picture, const std::string& file);

    bool Showing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    tivra::Routine PlayWhenReady();
    tivra::RoutineHandle starting;
};

}  // namespace Tivra3PrimeKlondike
