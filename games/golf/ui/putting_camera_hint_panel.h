#pragma once
// The hint on the green that the putting camera tilts with a drag up or down: a banner over the putt that the hints
// show and hide, touching nothing itself.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeGolf {

class PuttingCameraHintPanel : public tivra::Component {
public:
    static constexpr const char* kText = "Drag up or down to tilt the camera";

    tivra::Ref<tivra::SceneObject> PanelRoot;  // the hint's visible part

    static PuttingCameraHintPanel* Build(tivra::Ui canvas);
    bool Shown() const;
    void SetShown(bool shown);
};

}  // namespace Tivra3PrimeGolf
