#pragma once
// A piece of the heads-up display's text that shows up, drifts along its path, scales and fades by timed phases,
// then vanishes or flies into the score. `persistent` ones slide out and stay until told to return (the score
// multiplier's banner).

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "games/homerun/field/actors.h"

namespace Tivra3PrimeBaseball {

class Flyout : public tivra::Component {
public:
    tivra::Ref<tivra::Label> text;
    tivra::Vec2 m_endPoint{0, 60};
    float m_lifeTime = 1.2f;
    bool m_goToScore = false;
    float m_scoreTime = 0.4f;
    float m_fadeInTime = 0.15f, m_fadeOutTime = 0.35f, m_scaleUpTime = 0.2f, m_scaleDownTime = 0.3f;
    tivra::Vec2 m_scaleBounds{0.6f, 1};
    tivra::Vec2 m_alphaBounds{0, 1};
    bool persistent = false;
    // Where the score label stands, for a flyout that flies into it.
    tivra::Vec2 scoreAt{0, 0};
    tivra::Vec2 m_tempOffset{0};
    tivra::Color colour = tivra::Color::White();

    virtual ~Flyout() = default;
    // An active flyout only takes the new text when `textUpdate` (a time bonus growing while it shows).
    virtual void Activate(const std::string& value, bool textUpdate = false);
    void Deactivate();
    // A persistent flyout slides back and then goes, or with `switchingSides` comes out again on the other side.
    void Return(bool switchingSides = false);
    bool Active() const { return m_active; }
    void SetStart(tivra::Vec2 at) { start = at; }

protected:
    // Warns when the fades or the scalings cannot both run inside the flyout's life (they then overlap).
    void OnStart() override;
    void OnUpdate() override;
    // The scale `m_timer` seconds into the flyout's life: up from the low bound, then down again at the end.
    virtual float UpdateScale() const;
    void Place(tivra::Vec2 at, float scale, float alpha);

    bool m_active = false, m_movingToScore = false, returning = false, m_switchingSides = false;
    float m_timer = 0;
    tivra::Vec2 start{0};
};

// A flyout that pulses: its text jumps in at `m_scaleStartBounds.x`, grows to `.y` over the scale-up phase, snaps
// back to its own size and shrinks at the end. Activating it again while it shows restarts it with the new text.
class FlyoutPulsing : public Flyout {
public:
    tivra::Vec2 m_scaleStartBounds{1.6f, 1.2f};

    void Activate(const std::string& value, bool textUpdate = false) override;

protected:
    float UpdateScale() const override;
};

// The score multiplier's banner: it slides out and stays until told to return. It stands on the side away from the
// batter, so when the batter at the plate bats with the other hand it slides back and comes out mirrored.
class FlyoutPersistent : public Flyout {
public:
    Handedness m_handedness = Handedness::Right;

    FlyoutPersistent() { persistent = true; }
    // The batter at the plate now bats with `hand`.
    void FollowHand(Handedness hand);
};

}  // namespace Tivra3PrimeBaseball
