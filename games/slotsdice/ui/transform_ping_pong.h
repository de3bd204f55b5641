#pragma once
// Idle motion for a decoration: per channel (scale, rotation, translation) a timer runs from 0 to 1 and back,
// read through the channel's curve. It steps by the fixed step each frame, whatever the frame took. Scale can
// switch the component off after a number of bounces.

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeSlotsDice {

class TransformPingPongControls : public tivra::Component {
public:
    bool m_doScale = true, m_doRotate = false, m_doTranslate = false;
    float m_scaleRate = 1, m_rotateRate = 1, m_translateRate = 1;
    tivra::Vec3 m_scale{1, 1, 1}, m_rotation{1, 1, 1}, m_translateDistance{1, 1, 1};
    tivra::AnimationCurve m_scaleCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve m_rotateCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve m_translateCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool m_scaleResetOnDisable = true, m_rotateResetOnDisable = true, m_translateResetOnDisable = true;
    // Turns by `m_rotation` degrees a second (times the rate) rather than swinging.
    bool m_continualRotation = false;
    // Scale only: switch off after `m_scaleLoopAmount` bounces at 0, counting those at 1 too with `m_halfLoop`.
    bool m_scaleDisableAfterLoops = false;
    int m_scaleLoopAmount = 1;
    bool m_halfLoop = false;
    int m_scaleLoopCounter = 0;

    void EnableScale(bool on) { m_doScale = on; }
    void EnableRotation(bool on) { m_doRotate = on; }
    void EnableTranslate(bool on) { m_doTranslate = on; }
    float ScaleTimer() const { return scaleChannel.timer; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Channel {
        float timer = 0, sign = 1;
    };
    // Reflects a channel's timer at either end; true at a bounce, `atTop` saying which end.
    static bool Reflect(Channel& channel, bool& atTop);
    void ApplyScale();
    void ApplyRotation();
    void ApplyTranslation();

    Channel scaleChannel, rotateChannel, translateChannel;
    tivra::Vec3 m_startScale{1, 1, 1}, m_startRot{0, 0, 0}, m_startPos{0, 0, 0}, m_currentRot{0, 0, 0};
    bool started = false;
};

}  // namespace Tivra3PrimeSlotsDice
