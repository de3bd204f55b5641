#pragma once
// One bubble of the game, wherever it is: in the hopper, loaded in the launcher, flying, attached to the board or
// falling off it. A bubble carries its colour, an optional collectable, its cell while attached, its drawing
// order, its trail, its overlays and projectile effect, and a behaviour chain that decides how it flies and what
// it pops. Bubbles are pooled: the factory makes them ahead and every use takes one and gives it back.
//
// The chain is a stack of decorators over one plain behaviour: `DefaultBubble` is the ordinary bubble, and each
// powerup (and each collectable placed on a board bubble) wraps the bubble's current behaviour once more. The
// outermost decorator that answers a call decides it; the others only forward.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/math.h"
#include "games/bubbles/rules/geometry.h"
#include "games/bubbles/rules/tuning.h"

namespace Tivra3PrimeBubblePopper {

using BubbleId = int;
class Bubble;
class GameGrid;
class Powerup;
struct MoveEndResult;

// The part of the game-flow channel the bubbles and powerups speak through. Every event is optional; listeners
// are set by the board and the match as they are made.
struct GameFlowSO {
    std::function<void(int colorId)> OnColorSpawned;
    std::function<void(int colorId, bool replacedOnHopper)> OnColorRemoved;
    std::function<void(Bubble& bubble, glm::vec2 point)> OnWallBounce;
    // A projectile powerup took over a hopper bubble of another face: the replace animation.
    std::function<void(Bubble& bubble)> OnBubbleReplaced;
    std::function<void(const Powerup& powerup, Bubble& bubble, int level)> OnPowerupActivated;
    // The hopper was loaded for a round, and it turned to another slot (a tap, or on by itself after a shot).
    std::function<void()> OnHopperReload;
    std::function<void()> OnHopperRotate;
    // The bubble's look changed (colour, collectable, powerup, overlays): the view draws it again.
    std::function<void(Bubble& bubble)> onBubbleChanged;
};

// A particle effect a powerup places where it goes off: its picture, tint and size at the placed scale 1, how long
// it lasts and when it starts, how much it swells over its life, and whether it stands behind the board's other
// effects.
struct ParticleEffectTemplate {
    std::string sprite;
    tivra::Color color = tivra::Color::White();
    float scale = 1;
    float lifetime = 0.5f;
    float delay = 0;
    float grow = 0;
    bool behind = false;
};

// A lightning strike's bolt: how long it stands and how often it flickers to a new jag (seconds), and its widths
// at the shot and at the far end.
struct LineEffectTemplate {
    float effectTime = 1;
    float offsetChangeTime = 0.1f;
    float startWidth = 0.22f;
    float endWidth = 0.1f;
};

// What a flight ended against and where.
struct MoveEndResult {
    MoveEndResult() = default;
    MoveEndResult(Collider collidable, glm::vec2 position, glm::vec2 hitDirection, float hitPowerModifier)
        : Collidable(collidable), Position(position), HitPowerModifier(hitPowerModifier), HitDirection(hitDirection) {}
    Collider Collidable;
    glm::vec2 Position{0};
    float HitPowerModifier = 1;
    glm::vec2 HitDirection{0};
};

// The collectables a shot picks up, by the world position they popped at.
using CollectedPowerups = std::vector<std::pair<glm::vec2, int>>;

// ---- The behaviour chain ----

class IBubble {
public:
    virtual ~IBubble() = default;
    virtual int PowerupLevel() const = 0;
    virtual int BombRadius() const = 0;
    // The number of bubbles a lightning strike travels (0: no lightning).
    virtual int LightnigDistance() const = 0;
    virtual int ScoreMultiplier() const = 0;
    virtual class Bubble& Bubble() const = 0;
    virtual void MoveStarted(glm::vec2 direction) = 0;
    // Advances the flying bubble by `distance`; true when the flight ended, with `result` saying where.
    virtual bool Move(float distance, float radius, MoveEndResult& result) = 0;
    virtual void MoveWallHit(const CastHit& hit) = 0;
    // The flight ended: the last chance to change the bubble before it attaches.
    virtual void MoveEnded(const MoveEndResult& result) = 0;
    // The bubbles this shot pops (none: nothing pops) and the collectables it picks up.
    virtual std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collectedPowerups) = 0;
    virtual CollectedPowerups GetCollectedPowerups(const std::vector<BubbleId>& matches) = 0;
    // The powerup this link of the chain stands for; none for the plain bubble and a collectable's mark.
    virtual std::optional<EPowerup> Kind() const { return std::nullopt; }
    // The next inner link; none at the plain bubble.
    virtual const IBubble* Source() const { return nullptr; }
};

// The ordinary bubble: flies straight, bounces off the side walls, pops its same-colour group of three or more.
class DefaultBubble : public IBubble {
public:
    explicit DefaultBubble(class Bubble& bubble) : bubble(bubble) {}
    int PowerupLevel() const override { return powerupLevel; }
    int BombRadius() const override { return bombRadius; }
    int LightnigDistance() const override { return lightningDistance; }
    int ScoreMultiplier() const override { return scoreMultiplier; }
    class Bubble& Bubble() const override { return bubble; }
    void MoveStarted(glm::vec2 direction) override;
    bool Move(float distance, float radius, MoveEndResult& result) override;
    void MoveWallHit(const CastHit& hit) override;
    void MoveEnded(const MoveEndResult&) override {}
    std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collected) override;
    // The popped collectables touching the shot's cell.
    CollectedPowerups GetCollectedPowerups(const std::vector<BubbleId>& matches) override;

private:
    bool MoveStep(float distance, float radius, MoveEndResult& result, int depth);
    class Bubble& bubble;
    int powerupLevel = 0, bombRadius = 0, scoreMultiplier = 0, lightningDistance = 0;
};

// The base of every decorator: forwards each operation to the behaviour it wraps.
class BubbleDecorator : public IBubble {
public:
    explicit BubbleDecorator(std::unique_ptr<IBubble> source) : source(std::move(source)) {}
    int PowerupLevel() const override { return source->PowerupLevel(); }
    int BombRadius() const override { return source->BombRadius(); }
    int ScoreMultiplier() const override { return source->ScoreMultiplier(); }
    int LightnigDistance() const override { return source->LightnigDistance(); }
    class Bubble& Bubble() const final { return source->Bubble(); }
    void MoveStarted(glm::vec2 direction) override { source->MoveStarted(direction); }
    bool Move(float distance, float radius, MoveEndResult& result) override {
        return source->Move(distance, radius, result);
    }
    void MoveWallHit(const CastHit& hit) override { source->MoveWallHit(hit); }
    void MoveEnded(const MoveEndResult& result) override { source->MoveEnded(result); }
    std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collected) override {
        return source->GetMatches(grid, collected);
    }
    CollectedPowerups GetCollectedPowerups(const std::vector<BubbleId>& matches) override {
        return source->GetCollectedPowerups(matches);
    }
    const IBubble* Source() const final { return source.get(); }

protected:
    std::unique_ptr<IBubble> source;
};

// A board bubble that carries a collectable: making it marks the bubble.
class CollectableBehaviour : public BubbleDecorator {
public:
    CollectableBehaviour(std::unique_ptr<IBubble> source, const PowerupDefinition& definition);
};

// ---- Trails, effects and overlays, as the view draws them ----

// The trail behind a flying bubble.
struct BubbleTrailState {
    std::string Template;  // the look ("" the standard trail)
    int sortingOrder = 4;
    bool emitting = false;
    // Stopped with its points cleared at once, or left to fade by itself away from the bubble.
    bool cleared = true;
    bool detached = false;
    void EnableEmission() { emitting = true; }
    void DisableEmmision(bool clear, bool detach) {
        emitting = false;
        cleared = clear;
        detached = detach;
    }
};

// A powerup's particle effect on a bubble or an overlay.
struct PowerupEffect {
    int Id = 0;
    EPowerup kind = EPowerup::Bomb;
};

// A marker drawn over a bubble or a hopper position: a collectable's icon or a powerup's.
struct BubbleOverlay {
    int ID = 0;
    unsigned colour = 0xffffff;
    std::string sprite;
    int sortingOrder = 0;
    bool RemoveOnAttach = false;
    std::optional<PowerupEffect> powerupEffect;
    std::string material;
    void SetColor(unsigned c) { colour = c; }
    void SetSprite(const std::string& s) { sprite = s; }
    void SetSortingOrder(int order) { sortingOrder = order; }
};

// The overlays of one bubble or hopper position, in the order added.
class OverlayHandler {
public:
    // A new overlay above `baseSortingOrder`, or, for an id already shown, only a new sprite and colour.
    void Add(int id, unsigned colour, const std::string& sprite, int baseSortingOrder, bool removeOnAttach,
             std::optional<PowerupEffect> effect, const std::string& materialOverride);
    void SetColor(unsigned colour);
    void SetSortingOrder(int order);
    // The bubble joined the board: removable overlays go, the rest draw one above the board's bubbles.
    void HandleBubbleAttached();
    void ClearAll() { overlays.clear(); }
    const std::vector<BubbleOverlay>& Overlays() const { return overlays; }

private:
    std::vector<BubbleOverlay> overlays;
};

// ---- The bubble ----

// Anything a flying bubble can meet: a board bubble, which never bounces a shot, or a wall of the frame.
class ICollidable {
public:
    virtual ~ICollidable() = default;
    virtual struct Collider Collider() const = 0;
    virtual bool CollisionsBounce() const = 0;
};

// An object of a pool: its hooks, in the order a pool calls them over its life, and the event that gives it back.
template <typename T>
class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;
    virtual void ObjectCreated() = 0;
    virtual void ObjectActivated() = 0;
    virtual void ObjectDeactivated() = 0;
    virtual void ObjectDestroyed() = 0;
    std::function<void(T&)> ReturnObject;
};

class Bubble : public IPoolableObject<Bubble>, public ICollidable {
public:
    // The shared assets, set as the factory makes the bubble.
    GameFlowSO* gameFlowSO = nullptr;
    const GridConfigSO* ConfigSO = nullptr;
    GameGrid* grid = nullptr;

    BubbleId Id() const { return id; }
    // Taken from the pool and not yet returned.
    bool live = false;

    int ColorId = -1;  // -1 uncoloured; a powerup's negative id for a colourless powerup bubble
    std::optional<int> CollectableId;
    // The cell while attached; (0, 0) otherwise.
    Cell GridPosition{};
    // The circle collider, on only while the bubble is attached to the board.
    struct CircleCollider {
        bool enabled = false;
    } circleCollider;
    glm::vec2 position{0};
    float localScale = 1;
    // The unit flight direction.
    glm::vec2 moveDirection{0};
    glm::vec2 MoveDirection() const { return moveDirection; }
    void SetMoveDirection(glm::vec2 direction);
    // The velocity the hit reactions give the bubble.
    glm::vec2 HitVelocity{0};
    struct Collider LastColliderHit{Tivra3PrimeBubblePopper::Collider::None, {}};
    // Set while a greased shot slides on from cell to cell.
    bool isSliding = false;
    // The head of the behaviour chain.
    std::unique_ptr<IBubble> Behaviour;
    // The board's neighbour rule, set while attached.
    std::function<const NeighborTable&(Cell)> getNeighbors;
    const NeighborTable* Neighbors() const { return getNeighbors ? &getNeighbors(GridPosition) : nullptr; }

    // The face's picture and the trail's start colour.
    std::string Sprite;
    unsigned trailColor = 0xffffff;
    float trailAlpha = 0;
    void SetColor(const std::string& sprite, unsigned colour);
    void OverrideSprite(const std::string& sprite);

    BubbleTrailState defaultTrail;
    std::optional<BubbleTrailState> TrailOverride;
    BubbleTrailState& TrailRenderer() { return TrailOverride ? *TrailOverride : defaultTrail; }
    const BubbleTrailState& TrailRenderer() const { return TrailOverride ? *TrailOverride : defaultTrail; }
    std::optional<PowerupEffect> projectileEffect;
    OverlayHandler overlayHandler;

    // The face's drawing order; setting it puts the overlays one above.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);
    // Its collider as the casts meet it: the board bubble in its cell.
    struct Collider Collider() const override { return {Tivra3PrimeBubblePopper::Collider::Bubble, GridPosition}; }
    bool CollisionsBounce() const override { return false; }

    // Gives a fresh bubble its colour: the census counts it once.
    void Initialize(int colorId);
    // Moves the bubble's count from its old colour to the new one.
    void OverrideColor(int colorId, bool replacedOnHopper, bool clearProjectileEffect);
    void OverrideEffect(std::optional<PowerupEffect> effect);
    // Puts a replacement trail beside the standard one (none: only the standard one again).
    void OverrideTrail(const std::string& trailTemplate);
    void AttachCollectable(const PowerupDefinition& definition);
    void AddOverlay(int id, const std::string& sprite, bool removeOnAttach, std::optional<PowerupEffect> effect,
                    const std::string& material);
    void ToggleOutline(bool) {}

    // The flight, through the behaviour chain.
    void MoveStarted(glm::vec2 direction);
    bool Move(float distance, float radius, MoveEndResult& result) { return Behaviour->Move(distance, radius, result); }
    void MoveWallHit(const CastHit& hit) { Behaviour->MoveWallHit(hit); }
    void MoveEnded(const MoveEndResult& result) { Behaviour->MoveEnded(result); }
    std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collected) {
        return Behaviour->GetMatches(grid, collected);
    }
    // Wraps the behaviour in one more decorator, made from the current one.
    template <typename Decorator, typename... Args>
    Decorator& Wrap(Args&&... args) {
        auto decorator = std::make_unique<Decorator>(std::move(Behaviour), std::forward<Args>(args)...);
        Decorator& made = *decorator;
        Behaviour = std::move(decorator);
        return made;
    }
    // How many links of the chain are this powerup, and how many links it has above the plain bubble.
    int Count(EPowerup kind) const;
    int ChainLength() const;
    // The outermost projectile powerup (bomb, lightning or wild), which decides the flight's end and what pops.
    std::optional<EPowerup> Projectile() const;
    // The powerup put on last, if any.
    std::optional<EPowerup> OutermostPowerup() const;
    int ScoreMultiplier() const { return Behaviour ? Behaviour->ScoreMultiplier() : 0; }
    int BombRadius() const { return Behaviour ? Behaviour->BombRadius() : 0; }
    int PowerupLevel() const { return Behaviour ? Behaviour->PowerupLevel() : 0; }
    int LightnigDistance() const { return Behaviour ? Behaviour->LightnigDistance() : 0; }

    void AttachToGrid(Cell cell, std::function<const NeighborTable&(Cell)> neighborsFunc);
    void DetachFromGrid();

    // The pool's hooks.
    void ObjectCreated() override;
    void ObjectActivated() override;
    void ObjectDeactivated() override;
    void ObjectDestroyed() override;

private:
    friend class BubbleFactory;
    void Changed();
    BubbleId id = -1;
    int sortingOrder = GridConstants::DEFAULT_BUBBLE_SORTING_INDEX;
};

// The pool of bubbles. It makes its bubbles ahead as the scene starts and hands the same ones out again: a bubble
// given back keeps its place and is the next one taken (the last given back first).
class BubbleFactory {
public:
    static constexpr int kWarmUpCount = 128;

    BubbleFactory(GameFlowSO& gameFlow, const GridConfigSO& config, GameGrid& grid);
    BubbleFactory(const BubbleFactory&) = delete;
    BubbleFactory& operator=(const BubbleFactory&) = delete;
    ~BubbleFactory();

    // Takes `kWarmUpCount` bubbles, making them as needed, and gives them all back.
    void WarmUp();
    Bubble& SpawnBubble(glm::vec2 worldPos, float localScale);
    Bubble& SpawnBubble(glm::vec2 worldPos) { return SpawnBubble(worldPos, 1); }
    // A bubble at the other's place and scale; its colour stays unset.
    Bubble& CloneBubble(const Bubble& bubble);
    void ReturnToPool(Bubble& bubble);

    Bubble& At(BubbleId id) { return *bubbles[size_t(id)]; }
    const Bubble& At(BubbleId id) const { return *bubbles[size_t(id)]; }
    int Created() const { return int(bubbles.size()); }
    int Pooled() const { return int(pool.size()); }
    int Active() const { return Created() - Pooled(); }

private:
    Bubble& Take();
    GameFlowSO& gameFlow;
    const GridConfigSO& config;
    GameGrid& grid;
    std::vector<std::unique_ptr<Bubble>> bubbles;
    std::vector<BubbleId> pool;
};

}  // namespace Tivra3PrimeBubblePopper
