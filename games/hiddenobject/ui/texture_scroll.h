#pragma once
// Pictures whose texture slides inside their frame, each at its own speed and heading: the loading screen's waves.
// Each wave draws through a material of its own, so the offsets part from the first frame.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeHiddenObject {

struct UIWave {
    tivra::Ref<tivra::Image> Wave;
    float Speed = 0.1f;  // texture widths a second
    tivra::Vec2 Direction{1, 0};
};

class UITextureScrollAnimation : public tivra::Component {
public:
    std::vector<UIWave> waves;

    // Gives every wave its own material with the offset at nought.
    void Init();
    tivra::Vec2 Offset(size_t wave) const;

protected:
    void OnUpdate() override;

private:
    std::vector<std::shared_ptr<tivra::Material>> materials;
    std::vector<tivra::Vec2> offsets;
};

}  // namespace Tivra3PrimeHiddenObject
