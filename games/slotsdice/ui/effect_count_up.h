#pragma once
// The points on an effect count up: from 0 to their value over `m_countDuration`, written with group separators
// after `m_additionalCharacters`; once the whole value shows, the number swells to `m_maxFontSize` (as large as
// its box lets it) over `m_fontUpscaleDuration`.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeSlotsDice {

class EffectCountUp : public tivra::Component {
public:
    tivra::Ref<tivra::Label> m_scoreText;
    float m_countDuration = 0.5f;
    float m_maxFontSize = 64;
    float m_fontUpscaleDuration = 0.2f;
    std::string m_additionalCharacters;

    // Starts the count toward a value, from 0 and at the label's size as it was first met.
    void Begin(int value);
    // The text shown once `elapsed` of the count has run.
    static std::string Shown(const std::string& prefix, int value, float elapsed, float duration);
    // The size of the number `swelled` into its swell.
    static float Size(float start, float max, float swelled, float duration);
    bool Counting() const { return counting; }

protected:
    void OnUpdate() override;
    // A showing put back in its pool leaves no count running for the next one.
    void OnDisable() override { counting = false; }

private:
    void Step(float dt);
    bool counting = false;
    int m_valueToDisplay = 0;
    float m_elapsedTime = 0, m_secondaryElaspedTime = 0;
    float startMaxFontSize = -1;
};

}  // namespace Tivra3PrimeSlotsDice
