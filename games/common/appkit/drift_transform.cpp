/*
 * Runs a timer from 0 to 1 and turns it into a blend between the placed pose and the offset pose.
 * OnStart records the placed pose, Step advances the timer or the hold, and Apply writes the
 * chosen channels from that record, so errors do not build up from frame to frame.
 */
#include "games/common/appkit/drift_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeAppKit {

void DriftTransform::OnStart() {
    originalScale = Owner().LocalScale();
    originalRotation = tivra::ToEulerDegrees(Owner().LocalRotation());
    originalPosition = Owner().LocalPosition();
    started = true;
}

void DriftTransform::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

float DriftTransform::Amount() const {
    return std::clamp(m_flipDirection ? 1 - m_normalizedTime : m_normalizedTime, 0.0f, 1.0f);
}

void DriftTransform::Step(float dt) {
    // Step may be called before the engine's start; without the recorded pose Apply would work
    // from the default zeros.
    if (!started) {
        OnStart();
    }
    if (m_currentHoldTime > 0) {
        m_currentHoldTime -= dt;
        return;
    }
    // One step adds less than a minute: a dt of 61 counts as 1.
    m_driftTimer += std::fmod(dt, 60.0f);
    m_normalizedTime = m_driftTime > 0 ? m_driftTimer / m_driftTime : 1;
    if (m_normalizedTime >= 1) {
        m_driftTimer = 0;
        m_normalizedTime = 0;
        // Flipping while the time returns to 0 keeps the blend continuous: forward it ends at 1,
        // and flipped it begins at 1 - 0, again 1.
        m_flipDirection = !m_flipDirection;
        if (m_holdTime > 0) {
            m_currentHoldTime = m_holdTime;
            return;
        }
    }
    Apply();
}

// Callers ask about one channel at a time by passing a single true.
bool DriftTransform::Drifts(bool scale, bool rotation, bool position) const {
    switch (m_driftType) {
        case DriftType::Scale:
            return scale;
        case DriftType::Position:
            return position;
        case DriftType::Rotation:
            return rotation;
        case DriftType::ScaleAndRotation:
            return scale || rotation;
        case DriftType::ScaleAndPosition:
            return scale || position;
        case DriftType::RotationAndPosition:
            return rotation || position;
        case DriftType::All:
            return true;
    }
    return false;
}

void DriftTransform::Apply() {
    const float t = Amount();
    if (Drifts(false, false, true)) {
        Owner().SetLocalPosition(originalPosition + m_positionOffset * t);
    }
    if (Drifts(false, true, false)) {
        Owner().SetLocalRotation(tivra::EulerDegrees(originalRotation + m_rotationOffset * t));
    }
    if (Drifts(true, false, false)) {
        // A scale of 2 with multiplier 1.5 stands at 2 + (3 - 2) * 0.5 = 2.5 halfway.
        Owner().SetLocalScale(originalScale + (originalScale * m_scaleMultiplier - originalScale) * t);
    }
}

}  // namespace Tivra3PrimeAppKit
