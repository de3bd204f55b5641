#pragma once
// The level: a square floor of G by G cells of one world unit, covered by rooms, single-cell props and empty
// cells, with spawn points on them and the hidden objects placed on those points. `Level` holds what was built and
// answers the physics questions the game asks of it: overlaps and casts against the colliders of spawn points,
// hidden objects, interactive props and walls, in the order those colliders joined the level. `GameGrid` is the
// seeded builder: the same seed and configuration give the same level, object for object.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/rules/content.h"
#include "games/hiddenobject/rules/game_system.h"
#include "games/hiddenobject/rules/view.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeAPI::Tivra3PrimeRandom;

enum LayerMask : unsigned {
    kInteractableLayer = 1,  // hidden objects and interactive props
    kSpawnPointLayer = 2,
    kStaticLayer = 4,  // walls
};

struct SpawnPosition {
    glm::vec3 position{0};
    int sizes = kSmall;
    int themes = kNatural;
    bool allwaysSpawnObject = false;
    int owner = -1;          // the placed template
    int SpawnedObject = -1;  // the hidden object placed here
    bool occupied = false;
    bool gone = false;         // its level was removed
    int order = -1;            // when its collider joined; -1 once the collider is destroyed
    bool listedEmpty = false;  // in the level's list of empty points
    bool IsOccupied() const { return occupied; }
    // An object placed here: the point records it and its own collider goes.
    void SetOccupied(int placed) {
        SpawnedObject = placed;
        occupied = true;
        order = -1;
    }
};

struct PlacedTemplate {
    // A template of the level's content, the shipped one, which lives as long as the program.
    const GridObject* grid = nullptr;
    glm::vec3 origin{0};
    std::vector<int> spawnPoints;
    int order = -1;           // an interactive prop's collider
    int wallOrder = -1;       // its first wall's
    bool Interacted = false;  // tapped open, for the rest of the game
    bool gone = false;
    SpriteBox Box(float tilt) const;
};

struct HiddenObject {
    HiddenObjectInfo ObjectInfo;
    glm::vec3 position{0};  // the foot of its picture
    float scale = 1;
    int spawnPoint = -1;
    bool active = true;
    bool IsInBubble = false;
    bool enclosed = false;  // still shut inside an interactive prop
    bool colliderEnabled = true;
    bool flashing = false;
    int order = -1;
    int generation = 0;  // the build attempt it belongs to
    SpriteBox Box(float tilt) const { return {position, ObjectInfo.worldSize * scale, tilt}; }
};

enum class ColliderKind { SpawnPoint, HiddenObject, Prop, Wall };

struct ColliderRef {
    ColliderKind kind = ColliderKind::SpawnPoint;
    int index = -1;  // into the level's list of that kind
    int wall = 0;    // a prop's wall
    int order = -1;
};

struct CastHit {
    ColliderRef collider;
    float distance = 0;
};

// What the game is told as the level changes, so that its pictures follow.
struct LevelEvents {
    std::function<void(int object)> objectSpawned;
    std::function<void(int object)> objectDespawned;
    std::function<void(int prop)> propSpawned;
    std::function<void()> levelRemoved;
};

class Level {
public:
    int gridSize = 0;
    float tilt = 55;  // the pictures lean back to face the camera
    std::vector<SpawnPosition> spawnPoints;
    std::vector<PlacedTemplate> props;
    std::vector<HiddenObject> objects;
    // The live hidden objects (power-up objects too), in spawn order.
    std::vector<int> HiddenObjects;
    std::vector<int> emptySpawnPositions;
    std::vector<std::vector<bool>> grid;  // true where a room covers the cell
    LevelEvents events;
    int generation = 0;

    // The colliders that meet an axis-aligned box, in the order they joined.
    std::vector<ColliderRef> OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, unsigned mask) const;
    // A sphere of `radius` swept along the ray; nearest first, ties in join order.
    std::vector<CastHit> SphereCastAll(const Ray& ray, float radius, unsigned mask) const;
    bool Raycast(const Ray& ray, float length, unsigned mask) const;

    // The hidden object or prop a collider belongs to, or -1.
    int ObjectOf(const ColliderRef& c) const { return c.kind == ColliderKind::HiddenObject ? c.index : -1; }
    int PropOf(const ColliderRef& c) const { return c.kind == ColliderKind::Prop ? c.index : -1; }
    // Where the level's hidden object's world box centre is.
    glm::vec3 ColliderCentre(const ColliderRef& c) const;
    SpriteBox RendererOf(const ColliderRef& c) const;
    bool IsInteractable(const ColliderRef& c) const {
        return c.kind == ColliderKind::HiddenObject || c.kind == ColliderKind::Prop;
    }

    // Places a kind on a free point, without a fit test. False when the point is gone or taken.
    bool Place(int point, const HiddenObjectInfo& kind, int& object);
    // Takes an object off the level (found, missed, floated away or hidden): it leaves the list and the colliders.
    void Despawn(int object);
    // A despawned object leaves the list of live ones.
    void HiddenObjectDespawned(int object);
    // An object that a round hides as its flight starts.
    void Deactivate(int object) { Despawn(object); }
    // A replacement on a point that stays taken: a new object, joining the level now.
    int AddReplacement(int point, const HiddenObjectInfo& kind);
    // An object let out of its prop joins the colliders now.
    void EnableCollider(int object);
    int NextOrder() { return ++orderCounter; }
    void Join(ColliderRef collider);
    void Clear();

private:
    int orderCounter = 0;
    // Every collider in the order it joined; an entry whose target has left or joined again since is skipped.
    std::vector<ColliderRef> joined;
    // The same entries, each layer's apart in the same order: a cast against one layer reads only its own.
    std::vector<ColliderRef> joinedInteractable, joinedSpawnPoints, joinedStatic;
    const std::vector<ColliderRef>& JoinedIn(unsigned mask) const;
};

// The seed holder: the generator built from the start record's seed. Nothing draws from it: each consumer (the
// grid, the bubbles, the wandering goals, the swimmers, the flyouts, the camera and goal logics) builds a stream of
// its own from its seed, so that no consumer's draws shift another's and a seed always gives the same level.
class HiddenObjectRandomSO {
public:
    void Initialize(uint32_t seed) { random = std::make_unique<Tivra3PrimeRandom>(seed); }
    Tivra3PrimeRandom* GetRandom() const { return random.get(); }
    // The seed the generator was built with; 0 before it is.
    uint32_t GetSeed() const { return random ? random->GetSeed() : 0; }

private:
    std::unique_ptr<Tivra3PrimeRandom> random;
};

// The level's builder (the grid system).
class GameGrid : public GameSystem {
public:
    int offsetX = 2;
    int offsetY = 1;
    int spawnAttempts = 220;

    GameGrid(Level& level, const PrefabsConfig& content, const ThemeKinds& kinds, const HODataLockerConfig& config,
             const HiddenObjectRandomSO& seedHolder);

    // Starts the grid's own stream from the seed holder's seed, once a game: it runs on across the attempts at a
    // level, so that each is another level of the same seed.
    void InitializeSystem() override;
    // Removes the level.
    void DeinitializeSystem() override { DespawnGrid(); }

    // A whole level: the lone special room, the rooms, then a prop or an empty cell on every free cell.
    void Generate();
    // Removes the level; its listed free points stay listed, and are skipped as gone.
    void DespawnGrid();
    // A random fitting kind from `kinds` on a free point.
    bool SpawnHiddenObject(int point, const std::vector<HiddenObjectInfo>& kinds, int& object);
    // The given kind on a free point, no fit test.
    bool SpawnHiddenObject(int point, const HiddenObjectInfo& kind, int& object);
    void SpawnFillerGoalObjects();
    // Swaps a placed object for a random kind that fits its point.
    bool ReplaceSpawnedObject(int existing, const std::vector<HiddenObjectInfo>& kinds, int& object);
    bool SpawnPowerUpObject(int point);

    const ThemeKinds& Kinds() const { return kinds; }
    Level& GetLevel() { return level; }
    std::vector<std::string> log;

private:
    void PlaceObjects(int count, const std::vector<GridObject>& templates);
    bool TryGetValidPosition(const GridObject& t, bool lone, glm::ivec2& out);
    bool ForceGetValidPosition(const GridObject& t, glm::ivec2& out);
    bool CheckPosition(glm::vec2 size, int x, int z) const;
    void SpawnGridObject(const GridObject& t, glm::ivec2 at);
    void Spawn(const GridObject& t, glm::ivec2 at);
    void FillRemaining();
    int PlaceObject(int point, const HiddenObjectInfo& kind);
    // The configuration's chances, read from the value store once a level rather than once a cell.
    void ReadChances();

    Level& level;
    const PrefabsConfig& content;
    ThemeKinds kinds;
    const HODataLockerConfig& config;
    const HiddenObjectRandomSO& seedHolder;
    std::optional<Tivra3PrimeRandom> random;
    struct Chances {
        double prop = 0, interactive = 0, treasure = 0;
        float hidden = 0, bonus = 0;
    } chances;
};

}  // namespace Tivra3PrimeHiddenObject
