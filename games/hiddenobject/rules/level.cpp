/*
 * Keeps the level's colliders and hidden objects and fills a square grid with props that hold
 * them. GameGrid draws templates, positions and objects from a single random stream, so the number
 * and order of draws decide the level a seed gives. What it makes goes into Level's arrays and is
 * entered by Join in lists that the overlap and cast queries walk. An entry stays in those lists
 * when its thing goes: each query rebuilds the collider's shape and skips it unless its order
 * number still matches. InitializeSystem must run before Generate or any drawing spawn, since it
 * creates the stream.
 */
#include "games/hiddenobject/rules/level.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/exact_math.h"
#include "engine/core/stable_sort.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeHiddenObject {

using TivProto::ProtoUtility;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// Half the side of a spawn point's cube. RendererOf's 0.3 is twice this, so the two should change
// together.
constexpr float kPointHalf = 0.15f;
// Sprites are flat, but the box tests need some depth: 0.05 each way makes a slab 0.1 thick.
constexpr float kSpriteHalfDepth = 0.05f;

// A box that can lean about the x axis and no other, which is why ToLocal and AabbHalf leave x
// alone.
struct Obb {
    glm::vec3 centre{0};
    glm::vec3 half{0};
    float tilt = 0;  // about x, degrees
};

// Into the box's own frame, where it stands upright.
glm::vec3 ToLocal(const Obb& b, glm::vec3 v) {
    // Expects v relative to the box's centre, or a plain direction. At a tilt of 90 degrees c is 0
    // and s is 1, so the world's (0, 0, 1) becomes (0, 1, 0), the box's own up. A rotation keeps
    // lengths, so distances measured in this frame hold in the world too.
    const float a = b.tilt * kDegToRad;
    const float c = tivra::exact::Cos(a), s = tivra::exact::Sin(a);
    // The box's up is (0, c, s), its depth (0, -s, c).
    return {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
}

// Half size of the upright box that just encloses the leaning one. With half (0.5, 1, 0.05) and a
// tilt of 90 degrees, height and depth trade places: (0.5, 0.05, 1). The absolute values keep the
// sizes positive for tilts of either sign.
glm::vec3 AabbHalf(const Obb& b) {
    const float a = b.tilt * kDegToRad;
    const float c = std::fabs(tivra::exact::Cos(a)), s = std::fabs(tivra::exact::Sin(a));
    return {b.half.x, b.half.y * c + b.half.z * s, b.half.y * s + b.half.z * c};
}

Obb SpriteObb(const SpriteBox& box) {
    return {box.Centre(), {box.size.x * 0.5f, box.size.y * 0.5f, kSpriteHalfDepth}, box.tilt};
}

// Boxes that merely touch count as overlapping, because the comparisons include equality.
bool AabbOverlap(glm::vec3 ca, glm::vec3 ha, glm::vec3 cb, glm::vec3 hb) {
    const glm::vec3 d = glm::abs(ca - cb);
    return d.x <= ha.x + hb.x && d.y <= ha.y + hb.y && d.z <= ha.z + hb.z;
}

// Where the ray enters the box grown by `radius` (0 when it starts inside), or a negative value for a miss.
float SlabEntry(glm::vec3 origin, glm::vec3 dir, glm::vec3 half) {
    // tMin and tMax bound the stretch of ray inside every slab so far. Starting tMin at 0 cuts off
    // what lies behind the origin: a box wholly behind ends with tMax below 0 and misses. Along
    // one axis, origin -5, direction 1 and half size 1 give 4 and 6, so the entry is 4. Results
    // are in lengths of dir, so it must be a unit vector for them to be world distances.
    float tMin = 0, tMax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray running along this pair of faces never crosses them, and dividing by its direction
        // would blow up. It can hit just when it already lies between them, and then this axis
        // sets no limit.
        if (std::fabs(dir[i]) < 1e-9f) {
            if (std::fabs(origin[i]) > half[i]) {
                return -1;
            }
            continue;
        }
        float t0 = (-half[i] - origin[i]) / dir[i];
        float t1 = (half[i] - origin[i]) / dir[i];
        // A negative direction meets the far face first, so the pair is put back in entry, exit
        // order.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) {
            return -1;
        }
    }
    return tMin;
}

}  // namespace

SpriteBox PlacedTemplate::Box(float tilt) const {
    return {origin + grid->spriteFoot, grid->spriteSize, tilt};
}

namespace {

// A collider as it stands now: whether the entry still counts, and its box. The oriented flag
// marks boxes that may lean, whose half size needs AabbHalf before an upright overlap test.
struct ColliderShape {
    bool alive = false;
    bool oriented = false;
    Obb box;
};

}  // namespace

// Worked out afresh at each query, so a state change shows at once without touching the joined
// lists. An entry is alive when its order equals the one its owner holds now; setting the owner's
// order to -1 therefore retires it. The box is filled in for dead entries too. The index must be
// valid for the kind, as nothing here checks it.
static ColliderShape ShapeOf(const Level& level, const ColliderRef& c) {
    ColliderShape s;
    switch (c.kind) {
        case ColliderKind::SpawnPoint: {
            const SpawnPosition& p = level.spawnPoints[size_t(c.index)];
            s.alive = !p.gone && p.order == c.order;
            // Raised by its own half height, so the cube stands on the point instead of being
            // centred on it.
            s.box = {p.position + glm::vec3(0, kPointHalf, 0), glm::vec3(kPointHalf), 0};
            break;
        }
        case ColliderKind::HiddenObject: {
            const HiddenObject& o = level.objects[size_t(c.index)];
            s.alive = o.active && o.colliderEnabled && o.order == c.order;
            s.oriented = true;
            s.box = SpriteObb(o.Box(level.tilt));
            break;
        }
        case ColliderKind::Prop: {
            const PlacedTemplate& p = level.props[size_t(c.index)];
            s.alive = !p.gone && p.order == c.order;
            s.oriented = true;
            s.box = SpriteObb(p.Box(level.tilt));
            break;
        }
        case ColliderKind::Wall: {
            const PlacedTemplate& p = level.props[size_t(c.index)];
            // A prop's walls share one stored number: wall w holds wallOrder + w, from the run
            // that Spawn reserves. A negative wallOrder means the prop has no walls joined.
            s.alive = !p.gone && p.wallOrder >= 0 && c.order == p.wallOrder + c.wall;
            const WallBox& w = p.grid->walls[size_t(c.wall)];
            s.box = {p.origin + w.centre, w.halfSize, 0};
            break;
        }
    }
    return s;
}

static unsigned LayerOf(ColliderKind kind) {
    switch (kind) {
        case ColliderKind::SpawnPoint:
            return kSpawnPointLayer;
        case ColliderKind::Wall:
            return kStaticLayer;
        default:
            return kInteractableLayer;
    }
}

// ---- Level ----

void Level::Clear() {
    // Unlike DespawnGrid, which marks things gone and keeps their indices usable, this empties the
    // arrays. The joined lists must go with them, since their entries index into those arrays, and
    // the order numbers can then start again.
    spawnPoints.clear();
    props.clear();
    objects.clear();
    HiddenObjects.clear();
    emptySpawnPositions.clear();
    grid.clear();
    joined.clear();
    joinedInteractable.clear();
    joinedSpawnPoints.clear();
    joinedStatic.clear();
    orderCounter = 0;
}

// Enters a collider in the full list and in its layer's list, each in joining order. The order
// given here must be the one its owner holds, or ShapeOf will treat the entry as dead.
void Level::Join(ColliderRef c) {
    joined.push_back(c);
    switch (LayerOf(c.kind)) {
        case kInteractableLayer:
            joinedInteractable.push_back(c);
            break;
        case kSpawnPointLayer:
            joinedSpawnPoints.push_back(c);
            break;
        default:
            joinedStatic.push_back(c);
            break;
    }
}

// A shortcut for queries on a single layer. Any combination of layers gets the full list, which is
// why callers still test each entry's layer against the mask.
const std::vector<ColliderRef>& Level::JoinedIn(unsigned mask) const {
    switch (mask) {
        case kInteractableLayer:
            return joinedInteractable;
        case kSpawnPointLayer:
            return joinedSpawnPoints;
        case kStaticLayer:
            return joinedStatic;
        default:
            return joined;
    }
}

glm::vec3 Level::ColliderCentre(const ColliderRef& c) const {
    return ShapeOf(*this, c).box.centre;
}

SpriteBox Level::RendererOf(const ColliderRef& c) const {
    if (c.kind == ColliderKind::HiddenObject) {
        return objects[size_t(c.index)].Box(tilt);
    }
    if (c.kind == ColliderKind::Prop) {
        return props[size_t(c.index)].Box(tilt);
    }
    // Spawn points and walls have no sprite, so they answer with an upright 0.3 square, whatever
    // the wall's real size.
    return {ColliderCentre(c), glm::vec2(0.3f), 0};
}

std::vector<ColliderRef> Level::OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, unsigned mask) const {
    std::vector<ColliderRef> hits;
    for (const ColliderRef& c : JoinedIn(mask)) {
        if ((LayerOf(c.kind) & mask) == 0) {
            continue;
        }
        const ColliderShape s = ShapeOf(*this, c);
        if (!s.alive) {
            continue;
        }
        // A leaning sprite is tested by its enclosing upright box, so it can be reported when the
        // area meets that box but not the sprite itself. The casts below use the exact leaning box
        // instead.
        const glm::vec3 half = s.oriented ? AabbHalf(s.box) : s.box.half;
        if (AabbOverlap(centre, halfExtents, s.box.centre, half)) {
            hits.push_back(c);
        }
    }
    return hits;
}

std::vector<CastHit> Level::SphereCastAll(const Ray& ray, float radius, unsigned mask) const {
    std::vector<CastHit> hits;
    for (const ColliderRef& c : JoinedIn(mask)) {
        if ((LayerOf(c.kind) & mask) == 0) {
            continue;
        }
        const ColliderShape s = ShapeOf(*this, c);
        if (!s.alive) {
            continue;
        }
        const glm::vec3 o = ToLocal(s.box, ray.origin - s.box.centre);
        const glm::vec3 d = ToLocal(s.box, ray.direction);
        // Growing the box by the radius turns the sphere's sweep into a plain ray test. The
        // corners stay square, so close to a corner a hit can come slightly sooner than with a
        // rounded shape.
        const float t = SlabEntry(o, d, s.box.half + glm::vec3(radius));
        if (t >= 0) {
            hits.push_back({c, t});
        }
    }
    // Nearest first. Boxes that the sphere already touches at its start all have distance 0, and
    // the stable sort leaves such ties in joining order, so the result is repeatable.
    tivra::StableSort(hits, [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Tells whether anything on the mask's layers lies within length, ends included. It stops at the
// first hit in joining order, which need not be the nearest. A ray that starts inside a box counts
// as hitting it at 0.
bool Level::Raycast(const Ray& ray, float length, unsigned mask) const {
    for (const ColliderRef& c : JoinedIn(mask)) {
        if ((LayerOf(c.kind) & mask) == 0) {
            continue;
        }
        const ColliderShape s = ShapeOf(*this, c);
        if (!s.alive) {
            continue;
        }
        const float t = SlabEntry(ToLocal(s.box, ray.origin - s.box.centre), ToLocal(s.box, ray.direction), s.box.half);
        if (t >= 0 && t <= length) {
            return true;
        }
    }
    return false;
}

// Puts a copy of the kind on a free point. A bad index, or a point that is gone or occupied, gives
// false with object at -1 and changes nothing. Whether the kind suits the point's sizes and themes
// is for the caller to settle.
bool Level::Place(int point, const HiddenObjectInfo& kind, int& object) {
    object = -1;
    if (point < 0 || point >= int(spawnPoints.size())) {
        return false;
    }
    SpawnPosition& p = spawnPoints[size_t(point)];
    if (p.gone || p.occupied) {
        return false;
    }
    HiddenObject o;
    o.ObjectInfo = kind;
    o.position = p.position;
    o.spawnPoint = point;
    o.generation = generation;
    // The first point of an interactive prop holds its object shut in until the prop opens.
    if (p.owner >= 0) {
        const PlacedTemplate& owner = props[size_t(p.owner)];
        if (owner.grid->interactive && !owner.Interacted && !owner.spawnPoints.empty() &&
            owner.spawnPoints.front() == point) {
            o.enclosed = true;
            o.colliderEnabled = false;
        }
    }
    // An enclosed object gets no order number and is not joined, so no query can meet it until
    // EnableCollider runs.
    o.order = o.colliderEnabled ? NextOrder() : -1;
    objects.push_back(o);
    object = int(objects.size()) - 1;
    if (o.colliderEnabled) {
        Join({ColliderKind::HiddenObject, object, 0, o.order});
    }
    HiddenObjects.push_back(object);
    p.SetOccupied(object);
    // Most points are taken as they are made, before they could be listed empty.
    if (p.listedEmpty) {
        emptySpawnPositions.erase(std::remove(emptySpawnPositions.begin(), emptySpawnPositions.end(), point),
                                  emptySpawnPositions.end());
        p.listedEmpty = false;
    }
    // Raised last, so a listener already finds the object listed, its point occupied and its
    // collider joined.
    if (events.objectSpawned) {
        events.objectSpawned(object);
    }
    return true;
}

// Puts an object on a point that is still marked occupied by the one it replaces, which Place
// would refuse. The point must be valid, as it is not checked. The replacement is never enclosed:
// its collider is joined at once.
int Level::AddReplacement(int point, const HiddenObjectInfo& kind) {
    HiddenObject o;
    o.ObjectInfo = kind;
    o.position = spawnPoints[size_t(point)].position;
    o.spawnPoint = point;
    o.generation = generation;
    o.order = NextOrder();
    objects.push_back(o);
    const int object = int(objects.size()) - 1;
    Join({ColliderKind::HiddenObject, object, 0, o.order});
    HiddenObjects.push_back(object);
    if (events.objectSpawned) {
        events.objectSpawned(object);
    }
    return object;
}

// Joins the collider of an object that was shut in. It takes a new order number, so it comes after
// everything joined so far. Doing nothing when the collider is already enabled keeps the object
// from being joined twice.
void Level::EnableCollider(int object) {
    HiddenObject& o = objects[size_t(object)];
    if (!o.active || o.colliderEnabled) {
        return;
    }
    o.colliderEnabled = true;
    o.order = NextOrder();
    Join({ColliderKind::HiddenObject, object, 0, o.order});
}

void Level::Despawn(int object) {
    if (object < 0 || object >= int(objects.size())) {
        return;
    }
    HiddenObject& o = objects[size_t(object)];
    if (!o.active) {
        return;
    }
    o.active = false;
    // Makes the joined entries stale without searching the lists for them. The object keeps its
    // place in the array, so other indices stay valid, and its spawn point is not freed here.
    o.order = -1;
    o.IsInBubble = false;
    HiddenObjectDespawned(object);
    if (events.objectDespawned) {
        events.objectDespawned(object);
    }
}

void Level::HiddenObjectDespawned(int object) {
    HiddenObjects.erase(std::remove(HiddenObjects.begin(), HiddenObjects.end(), object), HiddenObjects.end());
}

// ---- GameGrid ----

GameGrid::GameGrid(Level& level, const PrefabsConfig& content, const ThemeKinds& kinds,
                   const HODataLockerConfig& config, const HiddenObjectRandomSO& seedHolder)
    : level(level), content(content), kinds(kinds), config(config), seedHolder(seedHolder) {
    // Set here as well as in Generate, so the size can be read before the first level is made.
    level.gridSize = int(config.GridSize);
}

void GameGrid::InitializeSystem() {
    // Calling this again restarts the stream from the holder's seed.
    random.emplace(seedHolder.GetSeed());
}

// Retires the present level without shrinking its arrays: old indices still lead to something,
// marked gone or inactive. What Generate makes next is appended behind them.
void GameGrid::DespawnGrid() {
    for (PlacedTemplate& p : level.props) {
        p.gone = true;
    }
    for (SpawnPosition& s : level.spawnPoints) {
        s.gone = true;
        s.order = -1;
    }
    for (HiddenObject& o : level.objects) {
        o.active = false;
        o.order = -1;
    }
    level.HiddenObjects.clear();
    if (level.events.levelRemoved) {
        level.events.levelRemoved();
    }
}

void GameGrid::Generate() {
    DespawnGrid();
    level.generation += 1;
    // The chances are read once per level, so a changed setting takes effect at the next Generate.
    ReadChances();
    const int g = int(config.GridSize);
    level.gridSize = g;
    level.grid.assign(size_t(g), std::vector<bool>(size_t(g), false));
    level.HiddenObjects.clear();
    if (!content.Specials.empty()) {
        // The order matters: the special takes its place near the middle while the grid is empty,
        // the rooms fit around it, and single cells fill what is left. A different order would
        // also shift every later draw.
        PlaceObjects(1, content.Specials);
    }
    PlaceObjects(int(config.RoomsToPlace), content.Regulars);
    FillRemaining();
}

void GameGrid::ReadChances() {
    chances.prop = double(config.PropDensity);
    chances.interactive = double(config.InteractiveObjectDensity);
    chances.hidden = float(double(config.HiddenObjectDensity));
    chances.bonus = float(double(config.BonusObjectDensity));
    chances.treasure = double(config.InteractiveObjectTreasureChance);
}

// Each of the count picks is a separate weighted draw, so a template can come more than once.
// Random positions are tried up to spawnAttempts times, then the whole grid is scanned. If even
// that finds no room, the pick is dropped and the level has one template fewer.
void GameGrid::PlaceObjects(int count, const std::vector<GridObject>& templates) {
    std::vector<int> indices;
    for (int i = 0; i < int(templates.size()); ++i) {
        indices.push_back(i);
    }
    for (int n = 0; n < count; ++n) {
        const int pick = ProtoUtility::RandomWeightedSelect(*random, indices,
                                                            [&](int i) { return templates[size_t(i)].spawnWeight; });
        // A list with no positive weight gives nothing to place.
        if (indices.empty() || !(templates[size_t(pick)].spawnWeight > 0)) {
            continue;
        }
        const GridObject& t = templates[size_t(pick)];
        glm::ivec2 at{0};
        bool placed = false;
        for (int attempt = 0; attempt < spawnAttempts && !placed; ++attempt) {
            // A count of 1 asks for a place near the middle. That holds for the special, and
            // equally for the regular rooms when RoomsToPlace is 1.
            placed = TryGetValidPosition(t, count == 1, at);
        }
        if (!placed) {
            placed = ForceGetValidPosition(t, at);
        }
        if (placed) {
            SpawnGridObject(t, at);
        }
    }
}

bool GameGrid::TryGetValidPosition(const GridObject& t, bool lone, glm::ivec2& out) {
    const int g = int(config.GridSize);
    int x = 0, z = 0;
    if (lone) {
        // The corner that centres the template: on a grid of 20 with a width of 5, 10 - 2.5 is cut
        // to 7. The draw then strays from it by up to offsetX.
        const int cx = int(float(g / 2) - t.size.x / 2);
        x = int(ProtoUtility::RandomFloat(*random, float(cx - offsetX), float(cx + offsetX)));
        const int cz = int(float(g / 2) - t.size.y / 2);
        z = int(ProtoUtility::RandomFloat(*random, float(cz - offsetY), float(cz + offsetY)));
    } else {
        // Drawn from 1, so cells with index 0 stay out of the rooms' reach, and cut to a whole
        // cell: 3.8 becomes 3. Both x and z are drawn before the check, so each attempt takes two
        // draws even when it fails.
        x = int(ProtoUtility::RandomFloat(*random, 1, float(g) - t.size.x));
        z = int(ProtoUtility::RandomFloat(*random, 1, float(g) - t.size.y));
    }
    if (!CheckPosition(t.size, x, z)) {
        return false;
    }
    out = {x, z};
    return true;
}

// Takes the first free place, lowest x and then lowest z, without any draw. On a grid of 20 with a
// width of 5, x runs from 1 to 14; at 14 the template covers cells 14 to 18, leaving a free border
// on both sides.
bool GameGrid::ForceGetValidPosition(const GridObject& t, glm::ivec2& out) {
    const int g = int(config.GridSize);
    for (int x = 1; float(x) < float(g) - t.size.x; ++x) {
        for (int z = 1; float(z) < float(g) - t.size.y; ++z) {
            if (CheckPosition(t.size, x, z)) {
                out = {x, z};
                return true;
            }
        }
    }
    return false;
}

bool GameGrid::CheckPosition(glm::vec2 size, int x, int z) const {
    const int g = int(level.grid.size());
    // A fractional size takes up the whole of its last cell: 2.5 covers 3 cells. SpawnGridObject
    // marks cells with the same loop bounds, so what was checked is exactly what gets taken.
    for (int i = 0; float(i) < size.x; ++i) {
        for (int j = 0; float(j) < size.y; ++j) {
            const int cx = x + i, cz = z + j;
            // A cell off the grid can take no room.
            if (cx < 0 || cz < 0 || cx >= g || cz >= g || level.grid[size_t(cx)][size_t(cz)]) {
                return false;
            }
        }
    }
    return true;
}

// The position must have passed CheckPosition, since the cells are written without a bounds test.
void GameGrid::SpawnGridObject(const GridObject& t, glm::ivec2 at) {
    for (int i = 0; float(i) < t.size.x; ++i) {
        for (int j = 0; float(j) < t.size.y; ++j) {
            level.grid[size_t(at.x + i)][size_t(at.y + j)] = true;
        }
    }
    Spawn(t, at);
}

void GameGrid::Spawn(const GridObject& t, glm::ivec2 at) {
    PlacedTemplate placed;
    // A pointer into the content's lists, not a copy, so those templates must stay where they are
    // for as long as the prop is used.
    placed.grid = &t;
    placed.origin = {float(at.x), 0, float(at.y)};
    level.props.push_back(placed);
    const int propIndex = int(level.props.size()) - 1;
    PlacedTemplate& p = level.props.back();
    if (t.interactive) {
        p.order = level.NextOrder();
        level.Join({ColliderKind::Prop, propIndex, 0, p.order});
    }
    if (!t.walls.empty()) {
        // Reserves one number per wall in a row. With three walls and a first number of 7, the
        // loop uses up 8 and 9, and the next collider gets 10. Without it, later colliders would
        // share the walls' numbers.
        p.wallOrder = level.NextOrder();
        for (int w = 1; w < int(t.walls.size()); ++w) {
            level.NextOrder();
        }
        for (int w = 0; w < int(t.walls.size()); ++w) {
            level.Join({ColliderKind::Wall, propIndex, w, p.wallOrder + w});
        }
    }
    // All points are made before any is filled, because Place looks at the owner's first point to
    // decide whether an object is shut in.
    for (const SpawnPointTemplate& st : t.spawnPositions) {
        SpawnPosition s;
        s.position = p.origin + st.local;
        s.sizes = st.sizes;
        s.themes = st.themes;
        s.allwaysSpawnObject = st.allwaysSpawnObject;
        s.owner = propIndex;
        s.order = level.NextOrder();
        level.spawnPoints.push_back(s);
        const int point = int(level.spawnPoints.size()) - 1;
        level.props[size_t(propIndex)].spawnPoints.push_back(point);
        level.Join({ColliderKind::SpawnPoint, point, 0, s.order});
    }
    // Raised before the prop's objects are placed, so listeners hear of the prop ahead of what
    // stands on it.
    if (level.events.propSpawned) {
        level.events.propSpawned(propIndex);
    }
    const std::vector<int> points = level.props[size_t(propIndex)].spawnPoints;
    const float hiddenDensity = chances.hidden;
    const float bonusDensity = chances.bonus;
    for (int point : points) {
        int object = -1;
        if (level.spawnPoints[size_t(point)].allwaysSpawnObject) {
            // Such a point skips the density roll; its one roll just chooses between the bonus and
            // the hidden list.
            const bool treasure = ProtoUtility::RandomRoll(*random, chances.treasure);
            SpawnHiddenObject(point, treasure ? kinds.BonusObjects : kinds.HiddenObjects, object);
            continue;
        }
        // One draw settles all three outcomes. With densities of 0.3 hidden and 0.1 bonus, 0.2
        // gives a hidden object, 0.35 a bonus object, and 0.6 leaves the point empty and listed
        // for later filling.
        const float r = ProtoUtility::RandomFloat(*random, 0, 1);
        if (r <= hiddenDensity + bonusDensity) {
            SpawnHiddenObject(point, r <= hiddenDensity ? kinds.HiddenObjects : kinds.BonusObjects, object);
        } else {
            level.emptySpawnPositions.push_back(point);
            level.spawnPoints[size_t(point)].listedEmpty = true;
        }
    }
}

void GameGrid::FillRemaining() {
    const int g = int(config.GridSize);
    for (int x = 0; x < g; ++x) {
        for (int z = 0; z < g; ++z) {
            if (level.grid[size_t(x)][size_t(z)]) {
                continue;
            }
            if (!ProtoUtility::RandomRoll(*random, chances.prop)) {
                // Even a bare cell spawns a template, so any spawn points it has become part of
                // the level. Spawn leaves the grid unmarked, which does no harm here since each
                // cell is visited once.
                Spawn(content.Empty, {x, z});
                continue;
            }
            const bool interactive = ProtoUtility::RandomRoll(*random, chances.interactive);
            const std::vector<GridObject>& list = interactive ? content.SinglesInteractive : content.SinglesStatic;
            std::vector<int> indices;
            for (int i = 0; i < int(list.size()); ++i) {
                indices.push_back(i);
            }
            const int pick = ProtoUtility::RandomWeightedSelect(*random, indices,
                                                                [&](int i) { return list[size_t(i)].spawnWeight; });
            if (indices.empty() || !(list[size_t(pick)].spawnWeight > 0)) {
                continue;
            }
            Spawn(list[size_t(pick)], {x, z});
        }
    }
}

bool GameGrid::SpawnHiddenObject(int point, const std::vector<HiddenObjectInfo>& list, int& object) {
    object = -1;
    if (point < 0 || point >= int(level.spawnPoints.size())) {
        return false;
    }
    const SpawnPosition& p = level.spawnPoints[size_t(point)];
    if (p.gone || p.occupied) {
        return false;
    }
    // The point is checked before this, so one that is gone or taken costs no draw. The pointers
    // lead into the caller's list, and Place copies the chosen kind.
    const std::vector<const HiddenObjectInfo*> fit = GetValidObjects(list, p.sizes, p.themes);
    if (fit.empty()) {
        return false;
    }
    return level.Place(point, *ProtoUtility::RandomSelectOne(*random, fit), object);
}

// Places exactly the kind given, without a draw and without testing whether it fits the point.
bool GameGrid::SpawnHiddenObject(int point, const HiddenObjectInfo& kind, int& object) {
    return level.Place(point, kind, object);
}

void GameGrid::SpawnFillerGoalObjects() {
    if (kinds.FillerObjects.empty()) {
        return;
    }
    // Copied because Place removes each filled point from the list, which would upset a loop
    // running over it.
    const std::vector<int> points = level.emptySpawnPositions;
    for (int point : points) {
        if (ProtoUtility::RandomRoll(*random, double(config.FillerObjectDensity))) {
            int object = -1;
            SpawnHiddenObject(point, kinds.FillerObjects, object);
        }
    }
}

bool GameGrid::ReplaceSpawnedObject(int existing, const std::vector<HiddenObjectInfo>& list, int& object) {
    object = -1;
    if (existing < 0 || existing >= int(level.objects.size())) {
        return false;
    }
    const int point = level.objects[size_t(existing)].spawnPoint;
    if (point < 0) {
        return false;
    }
    // The old object goes before a new kind is sought. A false result with object at -1 can
    // therefore still mean that the existing one has been removed.
    level.Despawn(existing);
    const SpawnPosition& p = level.spawnPoints[size_t(point)];
    const std::vector<const HiddenObjectInfo*> fit = GetValidObjects(list, p.sizes, p.themes);
    if (fit.empty()) {
        return false;
    }
    object = level.AddReplacement(point, *ProtoUtility::RandomSelectOne(*random, fit));
    return true;
}

bool GameGrid::SpawnPowerUpObject(int point) {
    log.push_back("--> Spawn PowerUps");
    if (point < 0 || point >= int(level.spawnPoints.size())) {
        return false;
    }
    const SpawnPosition& p = level.spawnPoints[size_t(point)];
    if (p.gone || p.occupied) {
        return false;
    }
    const std::vector<const HiddenObjectInfo*> fit = GetValidObjects(content.powerUpObjects, p.sizes, p.themes);
    if (fit.empty()) {
        return false;
    }
    // Power-ups are drawn by spawnWeight, where the list form of SpawnHiddenObject uses
    // RandomSelectOne.
    const HiddenObjectInfo* kind =
        ProtoUtility::RandomWeightedSelect(*random, fit, [](const HiddenObjectInfo* k) { return k->spawnWeight; });
    int object = -1;
    // Kinds that all weigh nothing give a kind of nothing, as they always have.
    return level.Place(point, kind ? *kind : HiddenObjectInfo{}, object);
}

}  // namespace Tivra3PrimeHiddenObject
