#pragma once
// The hint that the stack turns: arrows and a line that sway from side to side while it shows, fading in as it is
// shown and out as it is hidden, after which its object goes inactive.

#include "engine/scene/component.h"

namespace Tivra3PrimeLexitileCubes {

class SwipeHint : public tivra::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    void ShowHint();
    void HideHint();
    // The end of the hide: the hint's object goes inactive.
    void AnimEvent_Hidden();
    bool Hiding() const { return hiding; }

protected:
    void OnUpdate() override;

private:
    void SetAlpha(float alpha);
    float phase = 0;
    float alpha = 0;
    bool hiding = false;
};

}  // namespace Tivra3PrimeLexitileCubes
