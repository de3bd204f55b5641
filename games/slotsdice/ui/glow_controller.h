#pragma once
// The cabinet's coloured glows (scoring, the upper section complete, time out): an effect that plays switches its
// glow on, and its end switches it off, each as a short fade. One fade runs at a time; a new one takes over and
// leaves the old glow where it had reached.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Graphic;
}

namespace Tivra3PrimeSlotsDice {

enum class GlowType { None = 0, Scoring, UpperComplete, TimeOut };

struct GlowComponent {
    tivra::Ref<tivra::Graphic> m_glowImage;
    GlowType m_glowType = GlowType::None;
    float m_glowTransitionTime = 0.5f;
    bool m_activate = false;
};

class GlowController : public tivra::Component {
public:
    std::vector<GlowComponent> m_glowComponents;

    void ActivateGlowEffect(GlowType type, bool activate);
    // Ends a running fade with its glow out of sight (a new game).
    void ResetGlowEffect();
    // One step of the running fade; each frame does one.
    void UpdateGlowEffect();
    bool Fading() const { return m_currentGlowComponent >= 0; }
    // The glow's present alpha (0 for a type it doesn't have).
    float Alpha(GlowType type) const;

protected:
    void OnStart() override;
    void OnUpdate() override { UpdateGlowEffect(); }

private:
    int m_currentGlowComponent = -1;
    float m_elaspedTime = 0;
    // The running fade runs from the glow's colour when it began to that colour at its end alpha.
    tivra::Color m_startColour = tivra::Color(1, 1, 1, 0);
    tivra::Color m_endColour = tivra::Color(1, 1, 1, 0);
};

}  // namespace Tivra3PrimeSlotsDice
