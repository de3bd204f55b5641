/*
 * Moves a highlight image from a start marker to an end marker once a delay has run out.
 * Initialize arms the timers; Step then works through the delay, the sweep and the ending that the
 * animation type asks for. Aligned gleams wait on the manager's timer and raise it, while the
 * others count down their own. Both classes run on unscaled time.
 */
#include "games/common/appkit/gleam.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeAppKit {

void GleamFXManager::OnUpdate() {
    Tick(tivra::Time::UnscaledDeltaTime());
}

void GleamFX::Initialize() {
    if (!m_gleamFXManager) {
        m_gleamFXManager = tivra::Ref<GleamFXManager>(GleamFXManager::TryInstance());
    }
    tivra::Graphic* image = m_GlowFX.TryGet();
    if (image && m_GlowFXStartPos) {
        image->Owner().SetLocalPosition(m_GlowFXStartPos->LocalPosition());
    }
    if (!m_alignWithAllFX) {
        m_gleamFXDelayTimer = m_glowFXMoveDelay;
    }
    m_gleamFXMoveTimer = m_glowFXMoveTime;
    // Invisible until the sweep begins, so the image does not sit lit at the start marker during
    // the delay.
    if (image) {
        image->color = m_glowFXColour.WithAlpha(0);
    }
    completedDelay = false;
}

void GleamFX::OnUpdate() {
    Step(tivra::Time::UnscaledDeltaTime());
}

void GleamFX::Step(float dt) {
    // Once passed, the delay is not looked at again until Initialize, so a gleam that raises the
    // shared timer does not halt another's sweep midway.
    if (!completedDelay) {
        if (m_alignWithAllFX) {
            GleamFXManager* manager = m_gleamFXManager.TryGet();
            if (manager && manager->GleamDelayTimer() > 0) {
                return;
            }
            completedDelay = true;
        } else {
            if (m_gleamFXDelayTimer > 0) {
                m_gleamFXDelayTimer -= dt;
                // The frame that uses up the delay still ends here; the sweep starts on the next
                // one.
                return;
            }
            completedDelay = true;
        }
    }
    tivra::Graphic* image = m_GlowFX.TryGet();
    if (m_gleamFXMoveTimer > 0) {
        m_gleamFXMoveTimer -= dt;
        // With a move time of 0.8 and 0.6 left, p is 1 - 0.75 = 0.25. The last step can take the
        // timer below zero, and max then holds p at 1.
        float p = 1.0f - std::max(m_gleamFXMoveTimer / m_glowFXMoveTime, 0.0f);
        float t = m_FXCurve.Evaluate(p);
        float a = m_FXAlphaCurve.Evaluate(p);
        if (image) {
            if (m_changeColourUsingCurves) {
                image->color = m_glowFXColour.WithAlpha(std::clamp(a, 0.0f, 1.0f) * m_glowFXColour.a);
            }
            if (m_changeSizeUsingCurves) {
                image->Owner().SetLocalScale(
                    tivra::Vec3(m_FXWidthMultOverLifeCurve.Evaluate(t), m_FXHeightMultOverLifeCurve.Evaluate(t), 1));
            }
            tivra::SceneObject* from = m_GlowFXStartPos.TryGet();
            tivra::SceneObject* to = m_GlowFXEndPos.TryGet();
            if (from && to) {
                // A curve that overshoots cannot carry the image beyond either marker.
                float k = std::clamp(t, 0.0f, 1.0f);
                image->Owner().SetPosition(from->Position() + (to->Position() - from->Position()) * k);
            }
        }
        return;
    }
    // Reached on each frame after the sweep has ended. Loop starts again without a delay, and a
    // single sweep rests until Initialize runs again.
    switch (m_animationType) {
        case GlowAnimationTypes::Loop:
            m_gleamFXMoveTimer = m_glowFXMoveTime;
            if (image && m_GlowFXStartPos) {
                image->Owner().SetLocalPosition(m_GlowFXStartPos->LocalPosition());
            }
            break;
        case GlowAnimationTypes::Linear_Repeating: {
            Initialize();
            float jitter = tivra::UnseededRandom::Range(m_repeatRandMin, m_repeatRandMax);
            if (m_alignWithAllFX) {
                if (GleamFXManager* manager = m_gleamFXManager.TryGet()) {
                    // With the default values this asks for 0.35 + 3 give or take 0.1, so 3.25 to
                    // 3.45 seconds. The manager keeps the longest request.
                    manager->SetGleamDelayTimer(m_glowFXMoveDelay + m_repeatFrequency + jitter);
                }
            } else {
                // Initialize has just reset this timer to the move delay, so adding does not pile
                // up over repeats.
                m_gleamFXDelayTimer += m_repeatFrequency + jitter;
            }
            break;
        }
        case GlowAnimationTypes::Linear_Single:
            break;
    }
}

}  // namespace Tivra3PrimeAppKit
