#pragma once
// Idle drift for a decoration: over `m_driftTime` it moves from where it was placed toward its offsets (a
// position, a turn, a scale), then back, pausing `m_holdTime` at either end. `m_driftType` picks the channels.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeAppKit {

class DriftTransform : public tivra::Component {
public:
    enum class DriftType {
        Scale = 0,
        Position,
        Rotation,
        ScaleAndRotation,
        ScaleAndPosition,
        RotationAndPosition,
        All
    };

    DriftType m_driftType = DriftType::Position;
    tivra::Vec3 m_scaleMultiplier{1, 1, 1};
    tivra::Vec3 m_rotationOffset{0, 0, 0};  // degrees
    tivra::Vec3 m_positionOffset{0, 0, 0};
    float m_driftTime = 1;
    float m_holdTime = 0;

    // One frame of the drift, `dt` seconds long.
    void Step(float dt);
    // How far toward the offsets it stands now, 0 to 1.
    float Amount() const;
    bool Holding() const { return m_currentHoldTime > 0; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool Drifts(bool scale, bool rotation, bool position) const;
    void Apply();

    float m_driftTimer = 0, m_normalizedTime = 0, m_currentHoldTime = 0;
    bool m_flipDirection = false;
    bool started = false;
    tivra::Vec3 originalScale{1, 1, 1}, originalRotation{0, 0, 0}, originalPosition{0, 0, 0};
};

}  // namespace Tivra3PrimeAppKit
