/*
 * Chooses what the player has to find and makes sure it can be found. The round mode scans a grid
 * of camera positions, spawns or replaces objects until enough kinds are in view, and notes what
 * to hide; the path modes sample the camera's track and lay goals and power-ups along it. Both
 * test pictures against view areas built in Initialize from bounds the area handler must have
 * worked out first. They draw from one seeded generator, so the order of draws affects the result.
 * A round scan leaves its hits in two lists that later steps read.
 */
#include "games/hiddenobject/rules/goals.h"

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/stable_sort.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeHiddenObject {

using TivProto::ProtoUtility;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

bool HasId(const std::vector<HiddenObjectInfo>& kinds, int id) {
    return std::any_of(kinds.begin(), kinds.end(), [id](const HiddenObjectInfo& k) { return k.Id == id; });
}

// A null list means there is no earlier round to avoid, so no kind is held back.
bool IsPreviousKind(const GoalList* previous, int id) {
    if (!previous) {
        return false;
    }
    return std::any_of(previous->begin(), previous->end(), [id](const GoalPtr& g) { return g->GoalInfo.Id == id; });
}

GoalPtr NewGoal(const HiddenObjectInfo& kind) {
    auto goal = std::make_shared<HiddenObjectGoal>();
    goal->GoalInfo = kind;
    return goal;
}

}  // namespace

ScreenBox ValidAreasHandler::CalculateScreenBounds(const MarkerRect& rectangle) const {
    return ScreenBox::FromCorners(rectangle.lowerLeft * uiCameraScale, rectangle.upperRight * uiCameraScale);
}

void ValidAreasHandler::InitializeSystem() {
    DetectionBounds = CalculateScreenBounds(detectionArea);
    ValidBounds = CalculateScreenBounds(validArea);
    ScoreFlyoutBounds = CalculateScreenBounds(scoreFlyoutArea);
    MeanderGoalBounds = CalculateScreenBounds(meanderGoalArea);
    HintBounds = CalculateScreenBounds(hintsArea);
}

// Several goals can ask for the same kind, so a find goes to the first one still short of gct.
// With gct 3 and two such goals at 3 and 1, the second is returned; at 3 and 3 it is the first,
// and with no goal of that kind the result is null.
GoalPtr CreditedGoal(const GoalList& goals, int kindId, int gct) {
    GoalPtr first;
    for (const GoalPtr& g : goals) {
        if (g->GoalInfo.Id != kindId) {
            continue;
        }
        if (g->CompletedCount < gct) {
            return g;
        }
        if (!first) {
            first = g;
        }
    }
    return first;
}

void GoalsGenerator::InitializeSystem(GoalsLogicSO& goalsLogic) {
    goalsLogic.Initialize(*this);
}

GoalsLogicSO::GoalsLogicSO(const HODataLockerConfig& config, const ViewCamera& camera, std::function<glm::vec3()> rig,
                           const HiddenObjectRandomSO& randomSO)
    : config(config), camera(camera), rig(std::move(rig)), randomSO(randomSO) {}

void GoalsLogicSO::Initialize(GoalsGenerator& generator) {
    goalsGenerator = &generator;
    builder = &generator.Grid();
    level = &builder->GetLevel();
    areas = &generator.AreaHandler();
    // Built anew from the seed at each initialisation, so draws start a fresh sequence instead of
    // carrying on from the previous game.
    tivra3PrimeRandom.emplace(randomSO.GetSeed());
}

NarwhalGoalsLogicSO::~NarwhalGoalsLogicSO() {
    // The handlers capture this object, so they have to be removed before it goes away.
    Deinitialize();
}

void NarwhalGoalsLogicSO::Initialize(GoalsGenerator& generator) {
    GoalsLogicSO::Initialize(generator);
    // Drops handlers left by an earlier call; without this, initialising twice would subscribe
    // each of them twice and lose the first tokens.
    Deinitialize();
    cameraMovingToken = cameraSO.IsCameraMoving.OnValueChanged.Add([this](bool moving) { HideHints(moving); });
    hintTimeToken = timerSO.HintTimeEnded.Add([this] { ShowHints(); });
    CalculateViewAreas();
}

void NarwhalGoalsLogicSO::Deinitialize() {
    if (cameraMovingToken >= 0) {
        cameraSO.IsCameraMoving.OnValueChanged.Remove(cameraMovingToken);
        cameraMovingToken = -1;
    }
    if (hintTimeToken >= 0) {
        timerSO.HintTimeEnded.Remove(hintTimeToken);
        hintTimeToken = -1;
    }
}

void NarwhalGoalsLogicSO::ShowHints() {
    // The list is kept because HideHints works from it: the hints taken down belong to the props
    // revealed here, even if the camera has moved on since.
    animatedObjects = GetAnimatedObjects(true);
    for (int prop : animatedObjects) {
        if (revealHint) {
            revealHint(prop);
        }
    }
}

void NarwhalGoalsLogicSO::HideHints(bool) {
    for (int prop : animatedObjects) {
        if (hideHint) {
            hideHint(prop);
        }
    }
}

void MeanderBaseGoalsLogicSO::Initialize(GoalsGenerator& generator) {
    GoalsLogicSO::Initialize(generator);
    CalculateViewAreas();
}

// Later checks reuse these shapes and change only their Position, so the extents and centre
// offsets are those of the camera at this moment. The bounds and the rig must therefore be ready
// before this is called.
void GoalsLogicSO::CalculateViewAreas() {
    detectionArea = TrapezoidUtilities::CalculateTrapezoidFromBounds(areas->DetectionBounds, rig(), camera);
    validArea = TrapezoidUtilities::CalculateTrapezoidFromBounds(areas->ValidBounds, rig(), camera);
    areasBuilt = true;
}

std::vector<ColliderRef> GoalsLogicSO::Overlap(glm::vec3 centre, glm::vec3 half, unsigned mask) const {
    return level->OverlapBox(centre, half, mask);
}

// ---- The round mode ----

void NarwhalGoalsLogicSO::GetAllVisibleColliders(glm::vec3 p) {
    const std::vector<ColliderRef> hits =
        Overlap(p - validArea.CenterOffset, detectionArea.ExtentsMax(), interactableMask);
    validColliders.clear();
    invalidColliders.clear();
    // The areas move before the loop because the sprite test below measures against validArea
    // where it stands now.
    detectionArea.Position = p;
    validArea.Position = p;
    for (const ColliderRef& c : hits) {
        if (level->IsInteractable(c) &&
            TrapezoidUtilities::IsSpriteInTrapezoid(validArea, level->RendererOf(c), camera, true)) {
            validColliders.push_back(c);
        } else {
            invalidColliders.push_back(c);
        }
    }
    scanned = true;
}

// Works from the latest scan, not from a position of its own. A kind is listed once however many
// of its objects are in view, and negative ids and the previous round's kinds are left out, so the
// size of the result is the number of different goals on offer.
std::vector<HiddenObjectInfo> NarwhalGoalsLogicSO::GetValidGoalObjects(const GoalList* previousGoals) {
    std::vector<HiddenObjectInfo> kinds;
    for (const ColliderRef& c : validColliders) {
        const int object = level->ObjectOf(c);
        if (object < 0) {
            continue;
        }
        const HiddenObjectInfo& kind = level->objects[size_t(object)].ObjectInfo;
        if (kind.Id < 0 || HasId(kinds, kind.Id) || IsPreviousKind(previousGoals, kind.Id)) {
            continue;
        }
        kinds.push_back(kind);
    }
    return kinds;
}

std::vector<int> NarwhalGoalsLogicSO::GetSpawnPositions(glm::vec3 p) {
    std::vector<int> points;
    // Only 65% of the valid area's extents are searched, which keeps new objects away from the rim
    // of the view: a half-width of 10 looks 6.5 to each side.
    for (const ColliderRef& c :
         Overlap(p - validArea.CenterOffset, validArea.ExtentsMax() * 0.65f, spawnPositionMask)) {
        if (c.kind == ColliderKind::SpawnPoint && !level->spawnPoints[size_t(c.index)].IsOccupied()) {
            points.push_back(c.index);
        }
    }
    return points;
}

// Tries whole-number positions around the wanted one and takes the first that shows enough kinds
// or can be filled up to GoalCount. The casts cut towards zero: x 10.5 with a range of 1 gives 9
// to 11, three columns. If no position works, the round stays at roundPosition and objects there
// are replaced instead.
bool NarwhalGoalsLogicSO::GenerateRoundData(glm::vec3 roundPosition, glm::vec2 scanRange, const GoalList* previousGoals,
                                            bool allowFail, RoundInfo& info) {
    validColliders.clear();
    invalidColliders.clear();
    scanned = false;
    const int x0 = int(roundPosition.x - scanRange.x), x1 = int(roundPosition.x + scanRange.x);
    const int z0 = int(roundPosition.z - scanRange.y), z1 = int(roundPosition.z + scanRange.y);
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const glm::vec3 p{float(x), 0, float(z)};
            GetAllVisibleColliders(p);
            std::vector<HiddenObjectInfo> available = GetValidGoalObjects(previousGoals);
            const int toSpawn = info.GoalCount - int(available.size());
            // Spawning is attempted only when kinds are short. On success the call has added the
            // new kinds to available, so GenerateGoals then has exactly enough.
            if (toSpawn > 0 && !SpawnMissingGoalObjects(p, toSpawn, previousGoals, available)) {
                continue;
            }
            return GenerateGoals(p, available, allowFail, info);
        }
    }
    return ReplaceExsistingGoalObjects(roundPosition, previousGoals, allowFail, info);
}

// Needs one free point for each missing kind and gives up before drawing or placing when there are
// too few. It also returns false once a chosen point accepts no kind; objects placed before that
// remain in the level, where later scans can pick them up.
bool NarwhalGoalsLogicSO::SpawnMissingGoalObjects(glm::vec3 cameraPosition, int objectsToSpawn,
                                                  const GoalList* previousGoals,
                                                  std::vector<HiddenObjectInfo>& validGoalObjects) {
    const std::vector<int> points = GetSpawnPositions(cameraPosition);
    if (int(points.size()) < objectsToSpawn) {
        return false;
    }
    log.push_back("--> Narwhal Random #3");
    const std::vector<int> chosen = ProtoUtility::RandomSelect(*tivra3PrimeRandom, points, objectsToSpawn);
    std::vector<HiddenObjectInfo> kinds;
    for (const HiddenObjectInfo& k : builder->Kinds().HiddenObjects) {
        if (!HasId(validGoalObjects, k.Id) && !IsPreviousKind(previousGoals, k.Id)) {
            kinds.push_back(k);
        }
    }
    for (int point : chosen) {
        bool placed = false;
        // Kinds are tried in list order and one that is placed leaves the list, so each spawned
        // object brings a different goal. It is copied to validGoalObjects first, since the erase
        // shifts another kind into its slot.
        for (size_t i = 0; i < kinds.size(); ++i) {
            int object = -1;
            if (builder->SpawnHiddenObject(point, kinds[i], object)) {
                validGoalObjects.push_back(kinds[i]);
                kinds.erase(kinds.begin() + long(i));
                placed = true;
                break;
            }
        }
        if (!placed) {
            return false;
        }
    }
    return true;
}

// Takes available by value, so topping it up does not change the caller's list. It expects the
// latest scan to be the one at p, because RecordInvalidObjects reads that scan's lists.
bool NarwhalGoalsLogicSO::GenerateGoals(glm::vec3 p, std::vector<HiddenObjectInfo> available, bool allowFail,
                                        RoundInfo& info) {
    if (int(available.size()) < info.GoalCount) {
        // Leaves info untouched, so the caller can try again elsewhere.
        if (allowFail) {
            return false;
        }
        log.push_back("--> Narwhal Random #1");
        std::vector<HiddenObjectInfo> every;
        // The top-up draws from all the theme's kinds without looking at what is in view or
        // already available, so a kind can turn up in two goals; CreditedGoal is written to handle
        // that.
        for (const HiddenObjectInfo& k : builder->Kinds().HiddenObjects) {
            if (k.Id != BONUS_OBJECT_ID) {
                every.push_back(k);
            }
        }
        for (const HiddenObjectInfo& k :
             ProtoUtility::RandomSelect(*tivra3PrimeRandom, every, info.GoalCount - int(available.size()))) {
            available.push_back(k);
        }
    }
    log.push_back("--> Narwhal Random #2");
    info.Goals.clear();
    for (const HiddenObjectInfo& k : ProtoUtility::RandomSelect(*tivra3PrimeRandom, available, info.GoalCount)) {
        info.Goals.push_back(NewGoal(k));
    }
    info.Position = p;
    SpawnPowerUpAtNextRoundPosition(p);
    RecordInvalidObjects(info);
    return true;
}

// Last resort for a round: it swaps objects already in view for kinds that can serve as goals.
// Candidates for swapping are valid objects whose kind is not on offer, such as treasures or kinds
// from the previous round.
bool NarwhalGoalsLogicSO::ReplaceExsistingGoalObjects(glm::vec3 roundPosition, const GoalList* previousGoals,
                                                      bool allowFail, RoundInfo& info) {
    GetAllVisibleColliders(roundPosition);
    std::vector<HiddenObjectInfo> validInfos = GetValidGoalObjects(previousGoals);
    std::vector<int> replaceable;
    for (const ColliderRef& c : validColliders) {
        const int object = level->ObjectOf(c);
        if (object >= 0 && !HasId(validInfos, level->objects[size_t(object)].ObjectInfo.Id)) {
            replaceable.push_back(object);
        }
    }
    // Taken before the loop because validInfos grows with each swap; using its live size would end
    // the loop early.
    const int noted = int(validInfos.size());
    std::vector<HiddenObjectInfo> kinds;
    for (const HiddenObjectInfo& k : builder->Kinds().HiddenObjects) {
        if (!HasId(validInfos, k.Id) && !IsPreviousKind(previousGoals, k.Id)) {
            kinds.push_back(k);
        }
    }
    for (int n = 0; n < info.GoalCount - noted; ++n) {
        // One candidate is always left in place. With GoalCount 4, two kinds on offer and two
        // candidates, the first pass swaps one and the second does nothing, so GenerateGoals
        // receives three kinds and either fails or tops up by one.
        if (replaceable.size() <= 1) {
            continue;
        }
        for (size_t i = 0; i < replaceable.size(); ++i) {
            int placed = -1;
            if (builder->ReplaceSpawnedObject(replaceable[i], kinds, placed)) {
                validInfos.push_back(level->objects[size_t(placed)].ObjectInfo);
                replaceable.erase(replaceable.begin() + long(i));
                break;
            }
        }
    }
    return GenerateGoals(roundPosition, validInfos, allowFail, info);
}

void NarwhalGoalsLogicSO::SpawnPowerUpAtNextRoundPosition(glm::vec3 p) {
    log.push_back("--> Narwhal Random #4");
    // The roll uses up a draw whether or not it succeeds, so later draws depend on this call being
    // made.
    if (!ProtoUtility::RandomRoll(*tivra3PrimeRandom, double(config.PowerupChancePerRound))) {
        return;
    }
    log.push_back(
        tivra::Format("--> Spawn Position with cam pos at {0}", tivra::Format("({0}, {1}, {2})", p.x, p.y, p.z)));
    const std::vector<int> points = GetSpawnPositions(p);
    if (points.empty()) {
        return;
    }
    log.push_back("--> Narwhal Random #5");
    builder->SpawnPowerUpObject(ProtoUtility::RandomSelectOne(*tivra3PrimeRandom, points));
}

std::vector<int> NarwhalGoalsLogicSO::PropsOf(const std::vector<ColliderRef>& colliders) const {
    std::vector<int> props;
    for (const ColliderRef& c : colliders) {
        if (level->PropOf(c) >= 0) {
            props.push_back(c.index);
        }
    }
    return props;
}

// Gathers what DisableInvalidObjects will hide: interactable things outside the valid area, plus a
// random choice of props beyond the allowed number. With 5 props in view and a maximum of 3, the
// excess is 2. The scan is reused, not repeated, so both parts describe the same view.
void NarwhalGoalsLogicSO::RecordInvalidObjects(RoundInfo& info) {
    info.InvalidObjects.clear();
    for (const ColliderRef& c : invalidColliders) {
        if (level->IsInteractable(c)) {
            info.InvalidObjects.push_back({c.kind, c.index});
        }
    }
    const std::vector<int> interactive = GetAnimatedObjects(false);
    const int excess = int(interactive.size()) - int(config.MaxInteractiveObjects);
    if (excess >= 1) {
        log.push_back("--> Narwhal Random #6");
        for (int prop : ProtoUtility::RandomSelect(*tivra3PrimeRandom, interactive, excess)) {
            info.InvalidObjects.push_back({ColliderKind::Prop, prop});
        }
    }
}

// An obscured object is first nudged aside, and only when that fails does allowFail matter: with
// it the round is refused at once, without it the loop carries on and the result is true. Objects
// already moved stay moved.
bool NarwhalGoalsLogicSO::AreAllObjectsAreVisible(glm::vec3 roundPosition, bool allowFail) {
    // The camera and the distance stand while the round's objects are judged: the aim is worked out once.
    const CastAim aim = AimAt(roundPosition);
    for (int object : GetObjects(roundPosition)) {
        const glm::vec3 centre = level->objects[size_t(object)].Box(level->tilt).Centre();
        if (IsPositionObscured(centre, aim) && !TryRepositionObject(object, aim)) {
            if (allowFail) {
                return false;
            }
        }
    }
    return true;
}

NarwhalGoalsLogicSO::CastAim NarwhalGoalsLogicSO::AimAt(glm::vec3 roundPosition) const {
    const float cd = float(double(config.DefaultCameraDistance));
    // The point lies behind roundPosition, against the camera's forward direction, at the default
    // distance, so it is where a camera looking at the round would stand.
    return {roundPosition - camera.Forward() * cd, cd};
}

bool NarwhalGoalsLogicSO::IsPositionObscured(glm::vec3 position, const CastAim& aim) const {
    const glm::vec3 d = aim.target - position;
    const float length = glm::length(d);
    // The direction is divided by this length, so a zero length has to leave here; it counts as
    // not obscured.
    if (!(length > 0)) {
        return false;
    }
    return level->Raycast({position, d / length}, aim.distance, staticObjectsMask);
}

// Tries seven places 0.2 units from the box centre, 30 degrees apart on a half circle turned to
// the camera's yaw; 90 degrees is straight up. The first one that passes both tests is kept,
// otherwise the object ends where it began.
bool NarwhalGoalsLogicSO::TryRepositionObject(int object, const CastAim& aim) {
    HiddenObject& o = level->objects[size_t(object)];
    const glm::vec3 c = o.Box(level->tilt).Centre();
    // The box centre and the object's position differ, so the gap is added back when the new
    // centre is turned into a position.
    const glm::vec3 offset = o.position - c;
    const glm::vec3 home = o.position;
    for (int angle = 0; angle <= 180; angle += 30) {
        const float a = float(angle) * kDegToRad;
        const glm::vec3 v = RotateYaw({0.2f * tivra::exact::Cos(a), 0.2f * tivra::exact::Sin(a), 0}, camera.yaw);
        if (IsPositionObscured(c + v, aim)) {
            continue;
        }
        o.position = c + v + offset;
        // As the game has always judged it: a move that takes the object out of the current view counts.
        if (!IsSpriteVisible(o.Box(level->tilt))) {
            return true;
        }
        // Undoes the trial move, so a rejected place leaves no trace when the angles run out.
        o.position = home;
    }
    return false;
}

// Passing false reuses the latest scan, whatever position it was made at; a new one at the rig is
// made only if none has been made since the last reset. The overload taking a position scans every
// time.
std::vector<int> NarwhalGoalsLogicSO::GetObjects(bool scanCurrentView) {
    if (scanCurrentView || !scanned) {
        GetAllVisibleColliders(rig());
    }
    std::vector<int> objects;
    for (const ColliderRef& c : validColliders) {
        if (level->ObjectOf(c) >= 0) {
            objects.push_back(c.index);
        }
    }
    return objects;
}

std::vector<int> NarwhalGoalsLogicSO::GetAnimatedObjects(bool scanCurrentView) {
    if (scanCurrentView || !scanned) {
        GetAllVisibleColliders(rig());
    }
    return PropsOf(validColliders);
}

std::vector<int> NarwhalGoalsLogicSO::GetObjects(glm::vec3 position) {
    GetAllVisibleColliders(position);
    std::vector<int> objects;
    for (const ColliderRef& c : validColliders) {
        if (level->ObjectOf(c) >= 0) {
            objects.push_back(c.index);
        }
    }
    return objects;
}

bool NarwhalGoalsLogicSO::IsSpriteVisible(const SpriteBox& sprite) const {
    if (!areasBuilt) {
        return false;
    }
    // A copy is moved to the rig, so the stored area keeps the position of the latest scan.
    Trapezoid at = validArea;
    at.Position = rig();
    return TrapezoidUtilities::IsSpriteInTrapezoid(at, sprite, camera, true);
}

void NarwhalGoalsLogicSO::DisableInvalidObjects(const RoundInfo& info) {
    for (const LevelThing& thing : info.InvalidObjects) {
        if (hide) {
            hide(thing);
        }
    }
}

// A goal counts as missed only if nothing at all was found for it; one with a partial count is
// skipped. The output is cleared first, so it is empty whenever the result is false.
bool NarwhalGoalsLogicSO::GetMissedGoalObjects(const GoalList& currentGoals, std::vector<int>& objects) {
    objects.clear();
    std::vector<int> ids;
    for (const GoalPtr& g : currentGoals) {
        if (g->CompletedCount == 0) {
            ids.push_back(g->GoalInfo.Id);
        }
    }
    if (ids.empty()) {
        return false;
    }
    GetAllVisibleColliders(rig());
    std::vector<ColliderRef> all = validColliders;
    // Both lists are searched, so a missed object just outside the valid area is reported too.
    all.insert(all.end(), invalidColliders.begin(), invalidColliders.end());
    for (const ColliderRef& c : all) {
        const int object = level->ObjectOf(c);
        if (object >= 0 &&
            std::find(ids.begin(), ids.end(), level->objects[size_t(object)].ObjectInfo.Id) != ids.end()) {
            objects.push_back(object);
        }
    }
    return !objects.empty();
}

// ---- The path modes ----

void MeanderBaseGoalsLogicSO::CalculateViewAreas() {
    GoalsLogicSO::CalculateViewAreas();
    goalArea = TrapezoidUtilities::CalculateTrapezoidFromBounds(areas->MeanderGoalBounds, rig(), camera);
}

void MeanderBaseGoalsLogicSO::GenerateObjectives() {
    // Goals come first because they may spawn objects of their own; power-ups then choose among
    // the points still free.
    GenerateGoals();
    SpawnPowerups(bool(config.AllwaysSpawnPowerup));
}

// Unlike the round mode, this searches the full extents and centres the box on p itself, without
// the centre offset.
std::vector<int> MeanderBaseGoalsLogicSO::GetSpawnPositions(glm::vec3 p) const {
    std::vector<int> points;
    for (const ColliderRef& c : Overlap(p, validArea.ExtentsMax(), spawnPositionMask)) {
        if (c.kind == ColliderKind::SpawnPoint && !level->spawnPoints[size_t(c.index)].IsOccupied()) {
            points.push_back(c.index);
        }
    }
    return points;
}

// The area comes by value, so it can be moved to p here without disturbing the stored one. Nothing
// is remembered between calls, in contrast to the round mode's scan.
std::vector<ColliderRef> MeanderBaseGoalsLogicSO::GetValidInteractables(glm::vec3 p, Trapezoid v) const {
    std::vector<ColliderRef> result;
    v.Position = p;
    for (const ColliderRef& c : Overlap(p - v.CenterOffset, detectionArea.ExtentsMax(), ~0u)) {
        if (level->IsInteractable(c) &&
            TrapezoidUtilities::IsSpriteInTrapezoid(v, level->RendererOf(c), camera, true)) {
            result.push_back(c);
        }
    }
    return result;
}

std::vector<int> MeanderBaseGoalsLogicSO::GetObjects(glm::vec3 position) {
    std::vector<int> objects;
    for (const ColliderRef& c : GetValidInteractables(position, goalArea)) {
        if (level->ObjectOf(c) >= 0) {
            objects.push_back(c.index);
        }
    }
    return objects;
}

std::vector<int> MeanderBaseGoalsLogicSO::PropsAt(glm::vec3 position) {
    std::vector<int> props;
    for (const ColliderRef& c : GetValidInteractables(position, goalArea)) {
        if (level->PropOf(c) >= 0) {
            props.push_back(c.index);
        }
    }
    return props;
}

std::vector<int> MeanderBaseGoalsLogicSO::GetVisibleGoalObjectsAtPosition(glm::vec3 p) {
    std::vector<int> objects;
    for (int object : GetObjects(p)) {
        if (level->objects[size_t(object)].ObjectInfo.Id >= 0) {
            objects.push_back(object);
        }
    }
    return objects;
}

bool MeanderBaseGoalsLogicSO::IsSpriteVisible(const SpriteBox& sprite) const {
    if (!areasBuilt) {
        return false;
    }
    Trapezoid at = validArea;
    at.Position = rig();
    return TrapezoidUtilities::IsSpriteInTrapezoid(at, sprite, camera, true);
}

// Walks the path in steps of 1 / PowerupRate and places at most one power-up at each stop. A rate
// of 0.25 on a path of length 10 stops at 4 and 8; the start itself is not a stop.
void MeanderBaseGoalsLogicSO::SpawnPowerups(bool allwaysSpawn) {
    const float step = float(1.0 / double(config.PowerupRate));
    glm::vec3 previous = meanderCamera.GetPosition(0);
    for (float d = step; d < meanderCamera.TotalDistance; d += step) {
        const glm::vec3 p = meanderCamera.GetPosition(d);
        log.push_back("--> Meander Random #2");
        if (!allwaysSpawn && !ProtoUtility::RandomRoll(*tivra3PrimeRandom, double(config.PowerupChancePerRound))) {
            continue;
        }
        std::vector<int> points = GetSpawnPositions(p);
        if (points.empty()) {
            continue;
        }
        auto distance = [&](int point) {
            const glm::vec3 d = level->spawnPoints[size_t(point)].position - previous;
            return glm::dot(d, d);
        };
        // The point farthest from the last power-up is tried first, which spreads them out.
        // Squared distances give the same order as real ones, and the stable sort keeps ties in
        // scan order.
        tivra::StableSort(points, [&](int a, int b) { return distance(a) > distance(b); });
        for (int point : points) {
            if (builder->SpawnPowerUpObject(point)) {
                previous = level->spawnPoints[size_t(point)].position;
                break;
            }
        }
    }
}

// Lays goals along the path with shrinking gaps. With an initial rate of 0.1, a maximum of 0.2 and
// an increase of 0.25, the gap of 10 shrinks to 7.5 before its first use, then to 5.625, then
// stops at 5, so goals stand at 0, 7.5, 13.125 and 18.125.
void MeanderGoalsLogicSO::GenerateGoals() {
    float gap = float(1.0 / double(config.InitialGoalRate));
    float distance = 0;
    Goals.clear();
    std::vector<int> recent;
    const float minimumGap = float(1.0 / double(config.MaximumGoalRate));
    const float increase = float(double(config.GoalIncreaseRate));
    for (int n = 0; n < int(config.TotalGoals); ++n) {
        const glm::vec3 p = meanderCamera.GetPosition(distance);
        std::vector<int> candidates;
        for (int object : GetVisibleGoalObjectsAtPosition(p)) {
            if (std::find(recent.begin(), recent.end(), level->objects[size_t(object)].ObjectInfo.Id) == recent.end()) {
                candidates.push_back(object);
            }
        }
        int object = -1;
        if (!candidates.empty()) {
            log.push_back("--> Mander Random #1");
            object = ProtoUtility::RandomSelectOne(*tivra3PrimeRandom, candidates);
        } else if (!SpawnMissingHiddenObject(p, recent, object)) {
            continue;
        }
        const HiddenObjectInfo& kind = level->objects[size_t(object)].ObjectInfo;
        Goals.push_back({NewGoal(kind), distance, false});
        // Drops the oldest id, so a kind can return once PREVIOUS_GOALS other goals have been laid
        // after it.
        if (int(recent.size()) >= PREVIOUS_GOALS) {
            recent.erase(recent.begin());
        }
        recent.push_back(kind.Id);
        gap = std::max(gap * (1 - increase), minimumGap);
        distance += gap;
    }
}

bool MeanderGoalsLogicSO::SpawnMissingHiddenObject(glm::vec3 p, const std::vector<int>& previousGoalIDs, int& object) {
    const std::vector<int> points = GetSpawnPositions(p);
    if (points.empty()) {
        return false;
    }
    std::vector<HiddenObjectInfo> kinds;
    for (const HiddenObjectInfo& k : builder->Kinds().HiddenObjects) {
        if (std::find(previousGoalIDs.begin(), previousGoalIDs.end(), k.Id) == previousGoalIDs.end()) {
            kinds.push_back(k);
        }
    }
    for (int point : points) {
        if (builder->SpawnHiddenObject(point, kinds, object)) {
            return true;
        }
    }
    return false;
}

MeanderGoalsLogicSO::~MeanderGoalsLogicSO() {
    Deinitialize();
}

void MeanderGoalsLogicSO::Initialize(GoalsGenerator& generator) {
    MeanderBaseGoalsLogicSO::Initialize(generator);
    Deinitialize();
    distanceToken = meanderCamera.Camera().ElapsedDistance.OnValueChanged.Add(
        [this](double elapsedDistance) { OnCameraMove(elapsedDistance); });
    // Reset so that the last-goal callback can fire again in the new game.
    lastVisibleGoalTriggered = false;
}

void MeanderGoalsLogicSO::Deinitialize() {
    if (distanceToken >= 0) {
        meanderCamera.Camera().ElapsedDistance.OnValueChanged.Remove(distanceToken);
        distanceToken = -1;
    }
}

// Announces goals as the camera advances, EARLY_SPAWN_OFFSET ahead of their distance. One change
// of distance releases one goal at most; if two are due together, the second waits for the next
// change.
void MeanderGoalsLogicSO::OnCameraMove(double elapsed) {
    if (Goals.empty()) {
        return;
    }
    for (MeanderGoal& g : Goals) {
        if (!g.Triggered && double(g.AtDistance) <= elapsed + double(EARLY_SPAWN_OFFSET)) {
            g.Triggered = true;
            if (newGoalReady) {
                newGoalReady(g.Goal);
            }
            break;
        }
    }
    if (lastVisibleGoalTriggered) {
        return;
    }
    const MeanderGoal* last = &Goals.front();
    for (const MeanderGoal& g : Goals) {
        if (g.AtDistance > last->AtDistance) {
            last = &g;
        }
    }
    // Fires once, as soon as the stopping distance would carry the camera to the farthest goal:
    // with that goal at 50 and a stopping distance of 5, from 45 onwards.
    if (elapsed + double(meanderCamera.StoppingDistance()) >= double(last->AtDistance)) {
        lastVisibleGoalTriggered = true;
        if (lastGoalOnScreen) {
            lastGoalOnScreen(last->Goal);
        }
    }
}

// Counts the objects of each kind along the stretch that can be covered in the given time, then
// makes up shortfalls. A total of 200 is sampled every 2 units, from 2 to 200.
void MeanderTwoGoalsLogicSO::GenerateGoals() {
    const float total = meanderCamera.MinimumCoverableDistance(int(config.Time));
    const float step = total / 100;
    std::vector<int> seen;
    std::vector<std::pair<HiddenObjectInfo, int>> counts;
    float d = 0;
    for (int i = 0; i < 100; ++i) {
        d += step;
        for (int object : GetVisibleGoalObjectsAtPosition(meanderCamera.GetPosition(d))) {
            // Neighbouring samples overlap, so an object is counted only the first time it is
            // seen.
            if (std::find(seen.begin(), seen.end(), object) != seen.end()) {
                continue;
            }
            seen.push_back(object);
            const HiddenObjectInfo& kind = level->objects[size_t(object)].ObjectInfo;
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first.Id == kind.Id; });
            if (it == counts.end()) {
                counts.push_back({kind, 1});
            } else {
                it->second += 1;
            }
        }
    }
    const int required = int(config.GoalCollectTimes);
    std::vector<HiddenObjectInfo> valid;
    for (auto it = counts.begin(); it != counts.end();) {
        if (it->second >= required) {
            valid.push_back(it->first);
            // Kinds with enough objects leave counts, so what remains is exactly the kinds that
            // still fall short.
            it = counts.erase(it);
        } else {
            ++it;
        }
    }
    const int missing = int(config.TotalGoals) - int(valid.size());
    for (int n = 0; n < missing; ++n) {
        HiddenObjectInfo kind;
        int needed = required;
        if (!counts.empty()) {
            kind = counts.front().first;
            // Kinds already partly present are completed first: with 5 required and 3 seen, 2 more
            // are spawned. Only when none are left is a new kind drawn, and that one needs the
            // full number.
            needed = required - counts.front().second;
            counts.erase(counts.begin());
        } else {
            std::vector<HiddenObjectInfo> others;
            for (const HiddenObjectInfo& k : builder->Kinds().HiddenObjects) {
                if (!HasId(valid, k.Id)) {
                    others.push_back(k);
                }
            }
            if (others.empty()) {
                break;
            }
            kind = ProtoUtility::RandomSelectOne(*tivra3PrimeRandom, others);
        }
        for (int i = 0; i < needed; ++i) {
            SpawnMissingHiddenObject(kind, total, 100);
        }
        valid.push_back(kind);
    }
    Goals.clear();
    for (const HiddenObjectInfo& k : ProtoUtility::RandomSelect(*tivra3PrimeRandom, valid, int(config.TotalGoals))) {
        Goals.push_back(NewGoal(k));
    }
}

// Each attempt picks a random distance and tries the free points in view there, stopping at the
// first that takes the kind. False means that no attempt found a place.
bool MeanderTwoGoalsLogicSO::SpawnMissingHiddenObject(const HiddenObjectInfo& info, float total, int attempts) {
    for (int a = 0; a < attempts; ++a) {
        const float d = ProtoUtility::RandomFloat(*tivra3PrimeRandom, 0, total);
        for (int point : GetSpawnPositions(meanderCamera.GetPosition(d))) {
            int object = -1;
            if (builder->SpawnHiddenObject(point, info, object)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace Tivra3PrimeHiddenObject
