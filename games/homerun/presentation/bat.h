#pragma once
// The one bat of the field, handed from batter to batter: carried while he bats (a kinematic body the arm rig puts
// in his hands each frame, after the frame's animation), dropped when he runs (it falls and tumbles onto the dirt
// under physics), taken up again by the next one. At contact it turns for a moment to lie across the ball's line
// (`BatAlignment`), and a trail of light follows its barrel through a swing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/lit_material.h"
#include "games/common/appkit/system_base.h"
#include "games/homerun/field/actors.h"

namespace tivra {
class Rigidbody;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBaseball {

// Turns the bat from the hand's rotation to face the ball and back, over a tween of its own.
class BatAlignment {
public:
    float m_time = 0;
    float m_timer = -1;  // -1: no alignment
    float m_tweenDirection = 1;
    std::optional<tivra::Vec3> m_ball;  // where the ball to face is, when there is one
    float ballRadius = 0.1f;

    // Direction above 0 tweens towards the ball over `time` (at once for 0); 0 or below runs back from full.
    void AlignToBall(std::optional<tivra::Vec3> ball, float time, float tweenDirection);
    // The bat's world rotation this frame, held at `position` with the hand's `rotation`.
    tivra::Quat AlignmentUpdate(tivra::Vec3 position, tivra::Quat rotation, float dt);
    bool Aligning() const { return m_timer != -1; }

private:
    tivra::Quat last{1, 0, 0, 0};
};

class Bat : public Tivra3PrimeAppKit::SystemBase {
public:
    struct BatConfig {
        std::string id;
        float lowerRange = 0, upperRange = 0;
    };
    // The share of the hit window each board's band takes, slot 0 first.
    std::vector<BatConfig> m_config;
    tivra::Ref<tivra::Rigidbody> m_body;
    std::shared_ptr<tivra::LitMaterial> wood;
    BatAlignment m_batAlignment;
    // The grip and the barrel's end in the bat's own space (its body's centre is its middle); the swing's trail is
    // drawn from the end.
    tivra::Vec3 gripPoint{0, -0.43f, 0};
    tivra::Vec3 tipPoint{0, 0.41f, 0};

    const std::vector<BatConfig>& Config() const { return m_inGameConfig; }
    BatAlignment& Alignment() { return m_batAlignment; }
    bool Held() const { return m_held; }
    bool SwingEffectOn() const { return swingEffect; }

    void RefreshInGameData() { m_inGameConfig = m_config; }
    // The batter's hand decides the order of the bands: a left-hander's run the other way.
    void ChangeSwingDirection(Handedness hand);
    void ToggleSwingEffect(bool enable);
    void Hold();
    // Let go under `parent`: it falls and spins away with a push of `seed`'s own (a look only).
    void Drop(tivra::SceneObject* parent, uint32_t seed);
    void AlignToBall(std::optional<tivra::Vec3> ball, float time, float tweenDirection) {
        m_batAlignment.AlignToBall(ball, time, tweenDirection);
    }
    // After the frame's animation, while held: put the bat at the grip, turned as the alignment has it, and draw
    // the trail.
    void Place(tivra::Vec3 grip, tivra::Quat handRotation, float dt);
    // Carried by a batter fading in or out, the bat fades with him.
    void SetFade(float alpha);
    // The trail's pieces shown now (tests).
    int TrailShown() const;
    // Takes the body on its own object and makes the trail's pieces under `trailParent`, the swing effect off.
    void Build(tivra::SceneObject* trailParent);

private:
    void StepTrail();
    std::vector<BatConfig> m_inGameConfig;
    bool m_held = false;
    bool swingEffect = false;
    std::vector<tivra::SceneObject*> trail;
    std::vector<tivra::Vec3> trailPoints;
    std::shared_ptr<tivra::LitMaterial> trailMaterial;
};

// The batter's arm rig for the bat: after each frame's animation, while its bat is held, it puts the bat at the
// batting hand's grip (a right-hander's right hand, a left-hander's left; the figure's grip point is already turned
// as the bat lies in that hand) through the bat's alignment.
class BatIK {
public:
    tivra::Ref<Bat> m_bat;
    Handedness m_handedness = Handedness::Right;

    void ApplyHandedness(Handedness hand) { m_handedness = hand; }
    void UpdateBatAlignment(const tivra::SceneObject& grip, float dt);
};

}  // namespace Tivra3PrimeBaseball
