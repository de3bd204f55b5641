#pragma once
// What the camera can see decides what a round or a stretch of the path may ask for. The goal logics project the
// play area's screen boxes onto the floor as trapezoids, move them to a camera spot, and ask the level which
// objects lie completely inside: the round logic picks each round's spot and goals before play (spawning or
// swapping objects where too few kinds are in view); the path logics lay goals out by distance along the path, or
// choose a fixed set from what the whole path shows. Every draw comes from the logic's own stream.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/hiddenobject/rules/camera_logic.h"
#include "games/hiddenobject/rules/game_system.h"
#include "games/hiddenobject/rules/level.h"

namespace Tivra3PrimeHiddenObject {

// A marker rectangle laid on the interface's canvas: two opposite corners in canvas points (y up).
struct MarkerRect {
    glm::vec2 lowerLeft{0};
    glm::vec2 upperRight{0};
};

// The play column's screen boxes (column pixels, y up): where a tap reaches what it meets, where the goals must stand
// to count as in view, where the score's flyouts, the path's goal cards and the hints' bubbles may stand. Each is
// worked out once, as the game is set up, from its marker rectangle as the interface camera shows it.
struct ValidAreasHandler : GameSystem {
    MarkerRect detectionArea, validArea, scoreFlyoutArea, meanderGoalArea, hintsArea;
    // Canvas points to screen pixels: the interface camera draws the canvas at the column's own size.
    float uiCameraScale = 1;
    ScreenBox DetectionBounds, ValidBounds, ScoreFlyoutBounds, MeanderGoalBounds, HintBounds;

    void InitializeSystem() override;
    void DeinitializeSystem() override {}
    ScreenBox CalculateScreenBounds(const MarkerRect& rectangle) const;
};

// The goal system: the level's grid system and the play column's screen areas, on which it starts the mode's goal
// logic as the level is set up.
class GoalsLogicSO;
class GoalsGenerator {
public:
    GoalsGenerator(GameGrid& grid, const ValidAreasHandler& areaHandler) : grid(grid), areaHandler(areaHandler) {}
    GameGrid& Grid() const { return grid; }
    const ValidAreasHandler& AreaHandler() const { return areaHandler; }
    // Initialises the mode's goal logic on this grid and these areas.
    void InitializeSystem(GoalsLogicSO& goalsLogic);

private:
    GameGrid& grid;
    const ValidAreasHandler& areaHandler;
};

using GoalPtr = std::shared_ptr<HiddenObjectGoal>;
using GoalList = std::vector<GoalPtr>;

// A scene object a round hides as its flight starts: a hidden object or an interactive prop.
struct LevelThing {
    ColliderKind kind = ColliderKind::HiddenObject;
    int index = -1;
    bool operator==(const LevelThing& o) const { return kind == o.kind && index == o.index; }
};

// The goal a find of a kind credits: the first of that kind not yet found `gct` times, else the first of the kind
// (a repeat find), or none. A round may hold one kind twice; both can then be found.
GoalPtr CreditedGoal(const GoalList& goals, int kindId, int gct);

struct RoundInfo {
    int Round = 0;
    int GoalCount = 0;
    glm::vec3 Position{0};
    GoalList Goals;
    std::vector<LevelThing> InvalidObjects;
};

// The base of the modes' goal logics: a seeded stream of its own and the view trapezoids, built once from the
// unzoomed camera and moved to each spot a test asks about.
class GoalsLogicSO {
public:
    GoalsLogicSO(const HODataLockerConfig& config, const ViewCamera& camera, std::function<glm::vec3()> rig,
                 const HiddenObjectRandomSO& randomSO);
    virtual ~GoalsLogicSO() = default;

    // Takes the grid and the screen areas, and starts its stream from the seed holder's seed.
    virtual void Initialize(GoalsGenerator& goalsGenerator);
    virtual void CalculateViewAreas();
    // The hidden objects (power-up objects too) completely in the current view.
    virtual std::vector<int> GetObjects() = 0;
    // The hidden objects completely in the view from that rig position.
    virtual std::vector<int> GetObjects(glm::vec3 position) = 0;
    // The interactive props in the current view.
    virtual std::vector<int> VisibleProps() = 0;
    virtual bool IsSpriteVisible(const SpriteBox& sprite) const = 0;

    const Trapezoid& DetectionArea() const { return detectionArea; }
    // The level's layers of what a tap can reach and of the spawn points, as the view queries ask for them.
    unsigned interactableMask = kInteractableLayer;
    unsigned spawnPositionMask = kSpawnPointLayer;
    bool AreasBuilt() const { return areasBuilt; }
    std::vector<std::string> log;

protected:
    std::vector<ColliderRef> Overlap(glm::vec3 centre, glm::vec3 half, unsigned mask) const;

    const HODataLockerConfig& config;
    const ViewCamera& camera;
    std::function<glm::vec3()> rig;
    const HiddenObjectRandomSO& randomSO;
    // Set by Initialize.
    GoalsGenerator* goalsGenerator = nullptr;
    GameGrid* builder = nullptr;
    Level* level = nullptr;
    const ValidAreasHandler* areas = nullptr;
    std::optional<Tivra3PrimeRandom> tivra3PrimeRandom;
    Trapezoid detectionArea, validArea, goalArea;
    bool areasBuilt = false;
};

// The round mode's goals, and the hints of the interactive props a round shows: once the round's hint time has
// passed, the props in view peek, until the camera starts or stops moving.
class NarwhalGoalsLogicSO : public GoalsLogicSO {
public:
    NarwhalGoalsLogicSO(const HODataLockerConfig& config, const ViewCamera& camera, std::function<glm::vec3()> rig,
                        const HiddenObjectRandomSO& randomSO, CameraSO& cameraSO, TimerSO& timerSO)
        : GoalsLogicSO(config, camera, std::move(rig), randomSO), cameraSO(cameraSO), timerSO(timerSO) {}
    ~NarwhalGoalsLogicSO() override;

    // Builds the view trapezoids from the camera as it stands now, and starts hearing the round's hint time and the
    // camera's moves.
    void Initialize(GoalsGenerator& goalsGenerator) override;
    // The hints are heard no more.
    void Deinitialize();
    bool GenerateRoundData(glm::vec3 roundPosition, glm::vec2 scanRange, const GoalList* previousGoals, bool allowFail,
                           RoundInfo& info);
    bool AreAllObjectsAreVisible(glm::vec3 roundPosition, bool allowFail);
    // The recorded objects still shown are hidden.
    void DisableInvalidObjects(const RoundInfo& info);
    // The objects of the goals still unfound, in view or cut by its edge.
    bool GetMissedGoalObjects(const GoalList& currentGoals, std::vector<int>& objects);
    std::vector<int> GetObjects() override { return GetObjects(true); }
    // The hidden objects completely in view, scanning the current view again when asked or when nothing was
    // scanned yet; else those of the last scan.
    std::vector<int> GetObjects(bool scanCurrentView);
    std::vector<int> VisibleProps() override { return GetAnimatedObjects(true); }
    // The interactive props completely in view, as GetObjects(scanCurrentView) scans.
    std::vector<int> GetAnimatedObjects(bool scanCurrentView);
    std::vector<int> GetObjects(glm::vec3 position) override;
    bool IsSpriteVisible(const SpriteBox& sprite) const override;
    // The props in view peek (RevealHint on each), and are kept as the ones whose hints show.
    void ShowHints();
    // The props whose hints show stop peeking.
    void HideHints(bool cameraMoving);
    // Hides the things that a round records; the world hides their pictures.
    std::function<void(const LevelThing&)> hide;
    // A prop's peek, shown or ended; the world shows it on the prop's picture.
    std::function<void(int prop)> revealHint, hideHint;
    // The layers of the walls and other scenery that can hide an object from the camera.
    unsigned staticObjectsMask = kStaticLayer;
    // The interactive props whose hints were last shown.
    std::vector<int> animatedObjects;

private:
    void GetAllVisibleColliders(glm::vec3 p);
    std::vector<HiddenObjectInfo> GetValidGoalObjects(const GoalList* previousGoals);
    bool SpawnMissingGoalObjects(glm::vec3 cameraPosition, int objectsToSpawn, const GoalList* previousGoals,
                                 std::vector<HiddenObjectInfo>& validGoalObjects);
    bool GenerateGoals(glm::vec3 p, std::vector<HiddenObjectInfo> available, bool allowFail, RoundInfo& info);
    bool ReplaceExsistingGoalObjects(glm::vec3 roundPosition, const GoalList* previousGoals, bool allowFail,
                                     RoundInfo& info);
    std::vector<int> GetSpawnPositions(glm::vec3 p);
    void SpawnPowerUpAtNextRoundPosition(glm::vec3 p);
    void RecordInvalidObjects(RoundInfo& info);
    // Where the casts from a round's objects aim: the camera standing over the round's position, at its distance.
    struct CastAim {
        glm::vec3 target{0};
        float distance = 0;
    };
    CastAim AimAt(glm::vec3 roundPosition) const;
    bool IsPositionObscured(glm::vec3 position, const CastAim& aim) const;
    bool TryRepositionObject(int object, const CastAim& aim);
    std::vector<int> PropsOf(const std::vector<ColliderRef>& colliders) const;

    std::vector<ColliderRef> validColliders, invalidColliders;
    bool scanned = false;
    CameraSO& cameraSO;
    TimerSO& timerSO;
    int cameraMovingToken = -1, hintTimeToken = -1;
};

struct MeanderGoal {
    GoalPtr Goal;
    float AtDistance = 0;
    bool Triggered = false;
};

// The path modes' goal logics: the view queries at any point of the path, and power-ups placed along it.
// Distances are measured along the path camera's path from its start.
class MeanderBaseGoalsLogicSO : public GoalsLogicSO {
public:
    MeanderBaseGoalsLogicSO(const HODataLockerConfig& config, const ViewCamera& camera, std::function<glm::vec3()> rig,
                            const HiddenObjectRandomSO& randomSO, MeanderCameraLogicSO& cameraLogic)
        : GoalsLogicSO(config, camera, std::move(rig), randomSO), meanderCamera(cameraLogic) {}

    // The goal logic's camera logic, the path's.
    const MeanderCameraLogicSO* cameraLogicSO() const { return &meanderCamera; }
    // Builds the view trapezoids, the path's goal strip's too, from the camera as it stands now.
    void Initialize(GoalsGenerator& goalsGenerator) override;
    void CalculateViewAreas() override;
    // The goals, then the power-ups on the way.
    void GenerateObjectives();
    virtual void GenerateGoals() = 0;
    std::vector<int> GetObjects() override { return GetObjects(rig()); }
    std::vector<int> VisibleProps() override { return PropsAt(rig()); }
    // The interactive props the view would show from that rig position.
    std::vector<int> PropsAt(glm::vec3 position);
    std::vector<int> GetObjects(glm::vec3 cameraPosition) override;
    bool IsSpriteVisible(const SpriteBox& sprite) const override;

protected:
    void SpawnPowerups(bool allwaysSpawn);
    std::vector<int> GetSpawnPositions(glm::vec3 position) const;
    std::vector<ColliderRef> GetValidInteractables(glm::vec3 cameraPosition, Trapezoid validTrapezoid) const;
    std::vector<int> GetVisibleGoalObjectsAtPosition(glm::vec3 cameraPosition);

    MeanderCameraLogicSO& meanderCamera;
};

// Goals one after another along the path, at first far apart and then closer together, each released as the
// camera comes near its point.
class MeanderGoalsLogicSO : public MeanderBaseGoalsLogicSO {
public:
    // A goal is released when the camera is this many units before its point.
    static constexpr float EARLY_SPAWN_OFFSET = 2;
    // How many of the latest goal kinds may not come again.
    static constexpr int PREVIOUS_GOALS = 5;

    using MeanderBaseGoalsLogicSO::MeanderBaseGoalsLogicSO;
    ~MeanderGoalsLogicSO() override;
    std::vector<MeanderGoal> Goals;
    bool lastVisibleGoalTriggered = false;
    std::function<void(const GoalPtr&)> newGoalReady;
    std::function<void(const GoalPtr&)> lastGoalOnScreen;

    // Also starts hearing the distance the camera has travelled.
    void Initialize(GoalsGenerator& goalsGenerator) override;
    // The game is over: the camera's travel is heard no more.
    void Deinitialize();
    void GenerateGoals() override;
    // Each change of the distance travelled: releases the next goal due, and tells once when the camera, were it
    // to stop now, would reach the last goal.
    void OnCameraMove(double elapsedDistance);

private:
    bool SpawnMissingHiddenObject(glm::vec3 position, const std::vector<int>& previousGoalIDs, int& object);
    int distanceToken = -1;
};

// A fixed set of goals, all current from the start.
class MeanderTwoGoalsLogicSO : public MeanderBaseGoalsLogicSO {
public:
    using MeanderBaseGoalsLogicSO::MeanderBaseGoalsLogicSO;
    GoalList Goals;
    void GenerateGoals() override;

private:
    bool SpawnMissingHiddenObject(const HiddenObjectInfo& info, float totalDistance, int attempts);
};

}  // namespace Tivra3PrimeHiddenObject
