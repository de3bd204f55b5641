#pragma once
// A highlight that sweeps across a logo or a button, once or again and again. Gleams aligned with the others
// wait for one shared delay, so the sweeps on screen run in step.

#include <optional>

#include "engine/core/curve.h"
#include "engine/ui/graphic.h"
#include "games/common/appkit/system_base.h"

namespace Tivra3PrimeAppKit {

class GleamFXManager : public ComponentSingleton<GleamFXManager> {
public:
    float GleamDelayTimer() const { return m_gleamDelayTimer; }
    // Only ever raises the delay.
    void SetGleamDelayTimer(float value) {
        if (value > m_gleamDelayTimer) {
            m_gleamDelayTimer = value;
        }
    }
    void Tick(float unscaledDelta) {
        m_gleamDelayTimer = m_gleamDelayTimer > unscaledDelta ? m_gleamDelayTimer - unscaledDelta : 0.0f;
    }

protected:
    void OnUpdate() override;

private:
    float m_gleamDelayTimer = 0;
};

class GleamFX : public SystemBase {
public:
    enum class GlowAnimationTypes { Linear_Single = 0, Linear_Repeating = 1, Loop = 2 };

    tivra::Ref<tivra::Graphic> m_GlowFX;
    tivra::Ref<tivra::SceneObject> m_GlowFXStartPos;
    tivra::Ref<tivra::SceneObject> m_GlowFXEndPos;
    tivra::Color m_glowFXColour = tivra::Color::White();
    tivra::AnimationCurve m_FXCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve m_FXAlphaCurve = tivra::AnimationCurve::Linear(0, 1, 1, 1);
    tivra::AnimationCurve m_FXWidthMultOverLifeCurve = tivra::AnimationCurve::Constant(0, 1, 1);
    tivra::AnimationCurve m_FXHeightMultOverLifeCurve = tivra::AnimationCurve::Constant(0, 1, 1);
    bool m_changeColourUsingCurves = true;
    bool m_changeSizeUsingCurves = false;
    float m_glowFXMoveTime = 0.8f;
    float m_glowFXMoveDelay = 0.35f;
    GlowAnimationTypes m_animationType = GlowAnimationTypes::Linear_Repeating;
    bool m_alignWithAllFX = true;
    float m_repeatFrequency = 3;
    float m_repeatRandMin = -0.1f;
    float m_repeatRandMax = 0.1f;
    // Found by path when unset.
    tivra::Ref<GleamFXManager> m_gleamFXManager;

    void Initialize();
    void Step(float unscaledDelta);
    bool CompletedDelay() const { return completedDelay; }
    float MoveTimer() const { return m_gleamFXMoveTimer; }
    float OwnDelay() const { return m_gleamFXDelayTimer; }

protected:
    void OnEnable() override { Initialize(); }
    void OnUpdate() override;

private:
    bool completedDelay = false;
    float m_gleamFXMoveTimer = 0;
    float m_gleamFXDelayTimer = 0.35f;
};

}  // namespace Tivra3PrimeAppKit
