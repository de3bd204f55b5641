#pragma once
// The club's swing trails on the tropical skin: as the golfer swings, a band swept by the club head (and a thinner
// bright core inside it) in the colour of the swing meter's power, wider and longer for a harder swing and wider
// again for a perfectly timed one; it stops a moment after the strike and fades behind the club.

#include <deque>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

// A band swept by a moving edge: each frame while emitting it keeps the club head's place and the direction up the
// shaft, and draws from the head up that direction by a width that narrows to nothing, and a colour that fades out,
// as the point ages to `time` seconds.
class SwingTrail : public tivra::Component {
public:
    static constexpr size_t kMostPoints = 96;

    float time = 0.2f;        // seconds a point lasts
    float startWidth = 0.2f;  // metres up the shaft at the newest point
    tivra::Color startColor = tivra::Color::White(), endColor = tivra::Color::White();
    // The club head it follows and a point up the shaft: both in the club model's own frame.
    tivra::Ref<tivra::SceneObject> club;
    Vec3 headPoint{0}, shaftPoint{0, 1, 0};

    static SwingTrail* Build(tivra::SceneObject& parent, const std::string& name);
    bool Emitting() const { return emitting; }
    // Stopping keeps the points already laid, which fade out on their own.
    void SetEmitting(bool on);
    // One frame: the points age by the time, and a new one is laid at the head while emitting.
    void Sample(Vec3 headWorld, Vec3 shaftWorld, float deltaTime);
    size_t PointCount() const { return points.size(); }
    const tivra::Mesh& Band() const { return *mesh; }

protected:
    void OnLateUpdate() override;

private:
    struct Point {
        Vec3 head, up;
        float age = 0;
        float width = 0;
        tivra::Color color;
    };
    void Rebuild();
    std::deque<Point> points;
    bool emitting = false;
    tivra::MeshPtr mesh;
};

// The club in the golfer's hands, with its two trails. It answers the golfer's swing only on the tropical skin and
// only while it is the club in hand (the shown one of the five).
class Club : public tivra::Component {
public:
    static constexpr float kBeginDelay = 0.1f;      // after the swing begins, the trails start
    static constexpr float kCompleteDelay = 0.15f;  // after the strike, they stop

    tivra::Ref<SwingTrail> swingVFX, swingVFXCore;
    // The swing meter's power colour as it shows now; white when no meter is given.
    std::function<tivra::Color()> powerColor;

    // How the main trail looks for a swing of this power and needle: wider by a quarter for a needle dead on.
    struct TrailLook {
        float width = 0, time = 0;
    };
    static TrailLook LookFor(float power, float needle);

    // The trails on every club model of the character, for the round's swings on the skin.
    static void FitTrails(tivra::SceneObject& character, GWorld& world, ESkin skin,
                          const std::function<tivra::Color()>& powerColor);
    // Listens to the round's swing events when the skin is the tropical one and the club has its trail.
    void Attach(GWorld& world, ESkin skin);
    // The swing begun: the trails start after kBeginDelay with the shot's power and needle as they are then.
    void OnBeginSwing();
    // The ball struck: the trails stop after kCompleteDelay.
    void OnCompleteSwing();

protected:
    void OnCreate() override;

private:
    void StartTrails();
    void StopTrails();
    tivra::Ref<GWorld> world;
    bool attached = false;
};

}  // namespace Tivra3PrimeGolf
