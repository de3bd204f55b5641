/*
 * Swings an object's scale, rotation and position around the pose recorded in OnStart. Each frame
 * OnUpdate advances the timer of each switched-on channel, applies the pose through its curve and
 * lets Reflect turn the timer round at 0 or 1. Continual rotation bypasses its timer and adds to
 * the current angle instead. The Apply methods do nothing until OnStart has recorded the pose.
 */
#include "games/slotsdice/ui/transform_ping_pong.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSlotsDice {

namespace {
tivra::Vec3 Positive(tivra::Vec3 degrees) {
    for (int i = 0; i < 3; ++i) {
        // Adding a turn before the remainder lifts negative angles: -90 becomes 270, and 360
        // becomes 0.
        degrees[i] = std::fmod(degrees[i] + 360.0f, 360.0f);
    }
    return degrees;
}
}  // namespace

void TransformPingPongControls::OnStart() {
    m_startScale = Owner().LocalScale();
    m_startRot = Positive(tivra::ToEulerDegrees(Owner().LocalRotation()));
    m_currentRot = m_startRot;
    m_startPos = Owner().LocalPosition();
    started = true;
}

void TransformPingPongControls::OnEnable() {
    Owner().SetLocalScale(1.0f);
}

void TransformPingPongControls::OnDisable() {
    if (m_scaleResetOnDisable) {
        m_scaleLoopCounter = 0;
        scaleChannel = {};
        ApplyScale();
    }
    if (m_rotateResetOnDisable) {
        // ApplyRotation also rewrites m_currentRot, so a continual spin restarts from the reset
        // angle too.
        rotateChannel = {};
        ApplyRotation();
    }
    if (m_translateResetOnDisable) {
        // Translation resets to the far end, unlike the others; its next step passes 1 and is
        // reflected into the way back.
        translateChannel = {.timer = 1, .sign = 1};
        ApplyTranslation();
    }
}

bool TransformPingPongControls::Reflect(Channel& channel, bool& atTop) {
    if (channel.timer >= 1) {
        // Keeps the overshoot as distance travelled back: 1.1 becomes 0.9, and below, -0.05
        // becomes 0.05.
        channel.timer = 2 - channel.timer;
        channel.sign = -1;
        atTop = true;
        return true;
    }
    if (channel.timer <= 0) {
        channel.timer = -channel.timer;
        channel.sign = 1;
        atTop = false;
        return true;
    }
    return false;
}

void TransformPingPongControls::ApplyScale() {
    if (!started) {
        return;
    }
    const float c = m_scaleCurve.Evaluate(scaleChannel.timer);
    // The curve scales an offset, not a factor: a start of 1 with m_scale 1 reaches 2 when the
    // curve gives 1.
    Owner().SetLocalScale(m_startScale + m_scale * c);
}

void TransformPingPongControls::ApplyRotation() {
    if (!started) {
        return;
    }
    m_currentRot = m_startRot + m_rotation * m_rotateCurve.Evaluate(rotateChannel.timer);
    Owner().SetLocalRotation(tivra::EulerDegrees(m_currentRot));
}

void TransformPingPongControls::ApplyTranslation() {
    if (!started) {
        return;
    }
    Owner().SetLocalPosition(m_startPos + m_translateDistance * m_translateCurve.Evaluate(translateChannel.timer));
}

void TransformPingPongControls::OnUpdate() {
    const float step = tivra::Time::FixedDeltaTime();
    bool atTop = false;
    // Each channel is placed from its grown timer, then reflected at an end.
    if (m_doScale) {
        scaleChannel.timer += scaleChannel.sign * step * m_scaleRate;
        ApplyScale();
        // The order of tests matters: the counter grows just for bounces that count. With an
        // amount of 1, it stops at the first return to 0, or at the first arrival at 1 with
        // m_halfLoop. Stopping skips rotation and translation for this frame.
        if (Reflect(scaleChannel, atTop) && m_scaleDisableAfterLoops && (!atTop || m_halfLoop) &&
            ++m_scaleLoopCounter >= m_scaleLoopAmount) {
            SetEnabled(false);
            return;
        }
    }
    if (m_doRotate) {
        if (m_continualRotation) {
            m_currentRot += m_rotation * step * m_rotateRate;
            Owner().SetLocalRotation(tivra::EulerDegrees(m_currentRot));
        } else {
            rotateChannel.timer += rotateChannel.sign * step * m_rotateRate;
            ApplyRotation();
            Reflect(rotateChannel, atTop);
        }
    }
    if (m_doTranslate) {
        translateChannel.timer += translateChannel.sign * step * m_translateRate;
        ApplyTranslation();
        Reflect(translateChannel, atTop);
    }
}

}  // namespace Tivra3PrimeSlotsDice
