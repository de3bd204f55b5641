#pragma once
// Flakes drifting down over a screen's backdrop: each child of the object falls at its own pace, swaying a little,
// and comes back in at the top when it leaves at the bottom. Real time, so it moves over a paused game too.

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGlaciby {

class Snowfall : public tivra::Component {
public:
    struct Flake {
        tivra::Ref<tivra::RectTransform> rect;
        float x = 0, y = 0;   // fractions of the area, from its lower left
        float speed = 0.05f;  // of the area's height a second
        float sway = 8, phase = 0;
    };
    std::vector<Flake> flakes;

protected:
    void OnUpdate() override;

private:
    float time = 0;
};

}  // namespace Tivra3PrimeGlaciby
