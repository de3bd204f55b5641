#pragma once
// What the course looks like: the hole's ground as a height-field mesh painted by its surfaces, the water, the
// trees, the flag and cup, the ball, and the golfer, whose swing clip it steps every frame. It is rebuilt each time
// a hole loads and follows the ball every frame.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/golf/physics/shot_tester.h"
#include "games/golf/presentation/ball_trail.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class CourseView : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> terrain, water, trees, flag, cup, cupLiner, ball, golfer, bounds, cartPaths;
    // The hole's own objects (its ground, water, trees, lines, flag and cup) stand under one object; the ball and
    // the golfer do not. A fill light over the hole, for looking at a hole on its own while it is made, stands
    // there too and is switched off as each hole begins.
    tivra::Ref<tivra::SceneObject> holeRoot, editorOnlyLight;
    // Shows or hides the whole hole.
    void SetCurrent(bool active);
    // The trees standing between the camera and the ball while the player swings, drawn see-through.
    tivra::Ref<tivra::SceneObject> xrayTrees;
    tivra::Ref<tivra::Environment> environment;
    // The ball's flight trail, cleared as each hole is built.
    tivra::Ref<BallTrail> trail;
    // While a cinematic's own golfer and ball play at the tee, the round's step aside; at the end the reaction
    // stands where the flag was.
    bool hideGolfer = false;
    bool hideBall = false;
    bool hideFlag = false;

    // Listens to the controller once it exists.
    void Attach(GameController& controller);
    void Rebuild(const Hole& hole);
    // Whether the golfer shows in the round's state (kept as it is between holes and before the end).
    static bool GolferShown(EState state, bool shownNow);
    // Which of the hole's trees are shown see-through now.
    const std::vector<bool>& XRayProps() const { return xrayProps; }
    // The trees whose solids a sphere of `radius` swept from the camera to the ball touches.
    static std::vector<bool> PropsBetween(const Hole& hole, Vec3 from, Vec3 to, float radius);
    // The sweep itself: its hits into `hits` (no allocation), the colliders they touched into `colliders` (sorted,
    // each once); returns the number of hits.
    static constexpr size_t kXRayHits = 32;
    static int CollidersBetween(const Hole& hole, Vec3 from, Vec3 to, float radius,
                                std::span<GolfGlobals::SphereHit> hits, std::vector<int>& colliders);
    // Which trees own any of the colliders.
    static void PropsOwning(const Hole& hole, std::span<const int> colliders, std::vector<bool>& props);
    // The out-of-bounds line: a tube along the boundary loops a little over the ground, `width` metres across; the
    // loops' points at or under the water's height are left out, and an open loop's line stays open.
    static constexpr float kBoundsLineLift = 0.35f;
    static tivra::MeshPtr BoundsMesh(const Hole& hole, float width, float lift = kBoundsLineLift);
    // The points of one loop's line: every third of its polyline over the water's height, lifted, closed on its
    // first point when the loop is closed, and run backwards when the loop asks for its winding reversed.
    static std::vector<Vec3> BoundsLine(const GolfSpline& loop, float lift = kBoundsLineLift);
    // How far over the ground it is drawn for a camera so high: its lift plus the game tuning's offset curve, in
    // tenths of a metre.
    static float BoundsLiftFor(const GameTuning& tuning, float cameraHeightOverGround);
    // The ribbons of the hole's outlines drawn as meshes (its cart paths): each laid `height` over the ground (and
    // the water's height at least) along its polyline, `halfWidth` to either side, with a half disc at each end
    // that has one; across it u runs 0 to 1, along it v is the distance times the spline's scale.
    static tivra::MeshPtr RibbonMesh(const GolfSpline& spline, const TerrainField& terrain);
    static tivra::MeshPtr CartPathsMesh(const Hole& hole);
    // Its width for a camera so high over the ground (the water's height at least): the authored width times the
    // game tuning's curve, in tenths of the curve.
    static constexpr float kBoundsLineWidth = 0.4f;
    static float BoundsWidthFor(const GameTuning& tuning, float cameraHeightOverGround);
    float BoundsWidth() const { return boundsWidth; }

protected:
    void OnLateUpdate() override;

private:
    void PlaceGolfer(const GameController& controller);
    void UpdateXRayVision(const GameController& controller);
    // Where the golfer was last sent: the ball it addresses and the line it faces.
    Vec3 jigBall{0};
    Vec3 jigDir{0, 0, 1};
    bool jigPlaced = false;
    Vec3 jigMovedTo{0};
    bool movedPending = false;
    // The stand's tripod points in the golfer's frame, and its lean for where the golfer last stood.
    static constexpr Vec3 kTripodCenter{-0.3f, 0, 0};
    static constexpr Vec3 kTripodRight{0, 0, -0.3f};
    Vec3 leanFeet{1e9f};
    float leanHeading = 0;
    glm::quat lean{1, 0, 0, 0};
    std::vector<bool> xrayProps;
    // The x-ray pass's buffers, kept between passes: the sweep's hits and the colliders of the last two passes.
    std::array<GolfGlobals::SphereHit, kXRayHits> xrayHits;
    std::vector<int> xrayPrevColliders, xrayCurrColliders;
    Vec3 xrayLastUpdatePos{1e9f};
    // Where the cup's mesh was last laid, and on which ground.
    Vec3 cupAt{0, -1e9f, 0};
    const TerrainField* cupGround = nullptr;  // compared only, never read: it names the hole's ground last used
    float boundsWidth = -1;                   // the width the line was last built at; -1: not yet for this hole
    float boundsLift = 0;                     // and the lift
    // The water's own material, kept while the simple one ("SIMPLEWATERMAT") stands in for it.
    std::shared_ptr<tivra::LitMaterial> waterMaterial, waterFallbackMaterial;
};

// The surfaces the ground is painted by: the round's tunings, else (no round yet) the game's own.
const SurfaceTuningLibrary& ShownSurfaces(const GWorld* world);
// The ground's paint of a surface: its terrain layer's tint in the library (a light rough's green for none).
tivra::Color SurfaceColor(ESurfaceType surface, const SurfaceTuningLibrary& surfaces);
// The terrain mesh of a hole: its heights, coloured by the paint under each vertex.
tivra::MeshPtr TerrainMesh(const Hole& hole, const SurfaceTuningLibrary& surfaces = ShownSurfaces(nullptr));

}  // namespace Tivra3PrimeGolf
