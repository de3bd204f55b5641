#pragma once
// Pictures whose texture slides inside their frame, each at its own speed and heading: the loading screen's waves.
// Each wave's image draws through a shared scroller of its own, so the offsets part from the first frame.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeCommon {
class MaterialBasicScroll;
}

namespace Tivra3PrimeHiddenObject {

struct UIWave {
    tivra::Ref<tivra::Image> Wave;
    float Speed = 0.1f;  // texture widths a second
    tivra::Vec2 Direction{1, 0};
};

class UITextureScrollAnimation : public tivra::Component {
public:
    std::vector<UIWave> waves;

    // Gives every wave's image a scroller of its own on the game's clock (the one it has, or a new one whose offset
    // starts at nought).
    void Init();
    // How far a wave's texture has moved along its heading, in texture sizes, within [0, 1).
    tivra::Vec2 Offset(size_t wave) const;

protected:
    void OnUpdate() override;

private:
    std::vector<tivra::Ref<Tivra3PrimeCommon::MaterialBasicScroll>> scrolls;
};

}  // namespace Tivra3PrimeHiddenObject
