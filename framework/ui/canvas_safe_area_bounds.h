#pragma once
// Fits an interface panel inside the screen's safe area, with smallest top and bottom margins and aspect limits,
// and tells the canvas whether to match width or height.

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace TivProto {

class CanvasSafeAreaBounds : public tivra::Component {
public:
    float refAspect = 0.5625f;
    int topMinimumSafeOffset = 0;
    int bottomMinimumSafeOffest = 0;  // spelled so: scenes name it
    float maxAspect = 3;
    float minAspect = 0;
    tivra::Ref<tivra::Canvas> parentScaler;

    void SetSafeArea();

protected:
    void OnStart() override;
};

// Keeps elements at a constant physical size on devices: the canvas scale follows the screen's density.
class SwitchToConstantPhysicalSizeOutOfEditor : public tivra::Component {
protected:
    void OnStart() override;
};

}  // namespace TivProto
