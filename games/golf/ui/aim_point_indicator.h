#pragma once
// The aim marks drawn on the course around the planned shot: the wind rings at the ideal landing point, sized by how
// far a standard wind would push the ball; the wind's numbers and plate along the wind, and its chevrons upwind and
// downwind; the target; four brackets that pulse round it (they freeze and fade while the aim is dragged); and, when
// the flight lands off the ideal point by more than a threshold, a blinking line of the flight over level ground with
// rings at both points. While putting: the putt's start line, and while a putt is pulled its break, its direction
// and a circle at its straight reach. The green's slope grid shows while the aim is on the green and while putting.
// The flight lines themselves are the aim display's.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/ui/debug_stream.h"
#include "games/golf/ui/discount_vector_list.h"
#include "games/golf/ui/proto_dynamic_mesh.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Scene;
class SceneObject;
class WorldLabel;
class MeshRenderer;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class Greenalyzer;
class PullPad;

class AimPointIndicator : public tivra::Component {
public:
    enum class EState : int { Off = 0, Preload = 1, Planning = 2, Execute = 3, Putting = 4 };

    // Ring radius against a standard wind of this speed (mph), the miss that shows the level-ground flight (m).
    float aimPointRadiusWindSpeed = 16;
    float impactDistanceToAimPointThresh = 3;
    float targetScale = 0.35f;
    float windNumbersStep = 0.125f;
    Vec2 windChevronsSizeRatio{0.1875f, 0.75f};
    float ringAlphaWhenTouched = 0.2f;
    float ringFadeDuration = 0.08f;
    float bracketSpeed = 2;
    float noWindRingsRadius = 1;

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> rings, target, chevrons, windPlate, missLine, missRing, actualLanding, puttCircle,
        executeCarry;
    // The thin ring round the grab area of the aim, a ninth outside it, redrawn when that area changes size.
    tivra::Ref<tivra::SceneObject> AimPointIndicator_FixedRings;
    // The sphere the player grabs to drag the aim: at the aim point, as large as the grab area, on a layer of its own
    // that only the planning touch's cast asks for (the ball's casts never meet it).
    static constexpr int kInteractionLayer = 8;
    static constexpr uint32_t InteractionLayerMask = 1u << kInteractionLayer;
    tivra::Ref<tivra::SceneObject> Planning_InteractionCollider;
    // The wind plate's patch on the ground beneath it, in the wind's colour, laid along the ground's own samples.
    tivra::Ref<tivra::SceneObject> Planning_WindTextTriangle;
    // Where the shot lands with the most backspin and the most topspin, along the line to the aim while planning.
    tivra::Ref<tivra::SceneObject> Planning_ShortIndicator, Planning_LongIndicator;
    // How the putt breaks: its rolling path on the green, with a head at the end, while a putt is pulled.
    tivra::Ref<tivra::SceneObject> PuttingPredictionArrow;
    // The putt's start line: dashes flat on the green from the ball straight to the aim, shown all through the putt,
    // so that before the pull the player sees the line the ball sets off on, and during it how far the break takes
    // the ball off that line.
    tivra::Ref<tivra::SceneObject> PuttingPredictionArrow2;
    // Which way the putt starts: a flat arrow from the ball toward the aim, shown with the reach's circle.
    tivra::Ref<tivra::SceneObject> PuttingDirectionArrow;
    // The pull being made: while a swing is pulled, its carry at the pull's power is drawn.
    tivra::Ref<PullPad> pad;
    std::array<tivra::Ref<tivra::SceneObject>, 4> brackets;
    std::array<tivra::Ref<tivra::WorldLabel>, 4> windNumbers;  // 4, 8, 12 and 16 mph along the wind
    tivra::Ref<tivra::WorldLabel> windText;
    tivra::Ref<Greenalyzer> greenalyzer;
    // A developer's debug drawing: none in the game. With one set, each planning display leaves its pillars there.
    std::shared_ptr<DebugStream> dbgStream;

    // Makes the marks' objects in the scene, each drawn unlit over the ground.
    static AimPointIndicator* Build(tivra::Scene& scene, GWorld& world);

    static EState StateFor(::Tivra3PrimeGolf::EState gameState, EState current);
    // The interaction radius snapping toward the wind ring of radius w, for a base size b.
    static float SnapInteractionRadius(float b, float w);
    // The pulse of the brackets over time: 0 up to 1 at t = 1 and back to 0 at 2, repeating.
    static float BracketPulse(float t);
    // The miss line blinks: on for 0.3 s of every 0.4 s.
    static bool MissLineLit(float seconds);
    // The putt's reach circle takes its colour from the pull: soft to firm along the ramp, blended between its
    // neighbours (the power 0..1 spread over the ramp).
    std::vector<tivra::Color> puttingPowerColors{tivra::Color::Hex(0x9fe8ff), tivra::Color::Hex(0x7cff6b),
                                                 tivra::Color::Hex(0xffe066), tivra::Color::Hex(0xff8a3a)};
    static tivra::Color PuttingRangeColor(float power, const std::vector<tivra::Color>& colors);
    // The wind numbers' size against the camera's pitch in degrees (0 level, 90 straight down): none at 25 or less,
    // growing to full at 45, so that they show from above and never stand in a low view along the fairway.
    static float WindNumberScale(float pitchDegrees);

    EState State() const { return state; }
    float WindEffect() const { return windEffect; }
    float StartWindEffect() const { return startWindEffect; }
    float DynamicSizeFinal() const { return dynamicSizeFinal; }
    bool ShowFailTrajectory() const { return showFailTrajectory; }
    float PuttingDistance() const { return puttingDist; }
    Vec3 IdealLanding() const { return idealLanding; }
    Vec3 ActualLanding() const { return actualLandingPoint; }
    int Recomputes() const { return recomputes; }
    // How often the swing's carry was worked out again: only when the pull's power or twist moved enough.
    int ExecuteDraws() const { return executeDraws; }
    float InteractionRadius() const { return interactionRadius; }
    float FixedRadiusFinal() const { return fixedRadiusFinal; }
    // Whether the marks were drawn once in front of the camera while the hole loaded.
    bool Preloaded() const { return preloaded; }

protected:
    void OnLateUpdate() override;

private:
    void SetState(EState next, GameController& controller);
    void ApplyVisibility(GameController& controller);
    void Recompute(GameController& controller);
    void PlanningDisplay(GameController& controller, const ShotParams& base);
    void PlaceSpinMarkers(GameController& controller, const ShotParams& base);
    void PuttingDisplay(GameController& controller, const ShotParams& base);
    void BuildBreakArrow(GameController& controller, ShotParams shot, Vec3 aim, AdvanceBallOptions options);
    void ExecuteDisplay(GameController& controller);
    void PreloadDisplay(GameController& controller);
    // The planning frame's grab size heard from the round: the snapped radius, the grab sphere, and the ring round it
    // drawn again when the radius moved by a hundredth or more.
    void AimPointInteractionSizeChanged(float baseSize);
    void InteractionSizeChanged(float radius, const TerrainField& terrain);
    void PlaceInteractionCollider(GameController& controller);
    void HideAll();
    // The putt's marks (its break, reach and direction) show while a valid pull of a putt that can roll is held.
    bool PuttMarksShown(const GameController& controller) const;
    void BuildDirectionArrow(const Hole& hole, Vec3 start, Vec3 aim);
    void BuildStartLine(const Hole& hole, Vec3 start, Vec3 aim);
    void BuildRingsAndMarkers(const TerrainField& terrain);
    void BuildWindDisplay(const TerrainField& terrain);
    void BuildChevrons(const TerrainField& terrain);
    void AnimateBrackets(bool frozen, float dt, const TerrainField& terrain);
    void ScaleWindNumbers();
    std::string Key(GameController& controller) const;

    EState state = EState::Off;
    const Hole* lastHole = nullptr;  // only compared with the current hole to see a new one; never read through
    std::string lastKey;
    int recomputes = 0;
    bool showFailTrajectory = false, calcPullHandleSize = true, wasFrozen = false, puttCanRoll = true;
    float windEffect = 5, startWindEffect = 5, dynamicSizeFinal = 0, interactionRadius = 1, bracketSize = 0.5f;
    float bracketRadiusBase = 2, bracketTime = 0, bracketFadeTime = 0, bracketOffset = 0, clock = 0;
    float puttingDist = 0;
    float interactionRadiusOld = 1, fixedRadiusFinal = 0;
    bool preloaded = false, preloadShown = false;
    float executePower = -1, executeTwist = 0;
    int executeDraws = 0;
    Vec3 wind{0}, windNormalized{0, 0, 1}, idealLanding{0}, actualLandingPoint{0};
    // The outlines' points, kept from frame to frame: the putt's reach, its rolling path, the swing's carry.
    DiscountVectorList circlePoints{256}, pathPoints{1024}, carryPoints{1024};
    ProtoDynamicMesh ringsDm, targetDm, failDm, fail2Dm, chevronsDm, bracketDm, circleDm, arrowDm, arrow2Dm, lineDm,
        executeDm, fixedRingsDm, windIndicatorBracketDm;
};

}  // namespace Tivra3PrimeGolf
