/*
 * Carries a bubble through its life: taken from the pool, coloured, flown, hung in a cell and
 * given back. `Bubble` holds the state, while a chain of behaviours around a `DefaultBubble`
 * decides how it moves and what it matches, the outermost link being asked first. Colour changes,
 * bounces and new looks are reported through the callbacks of the shared channel, which may be
 * unset. What a bubble gathers in one life is wiped partly when it is returned and partly when it
 * is next taken, so a new field needs a reset in one of the two.
 */
#include "games/bubbles/rules/bubble.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

// ---- DefaultBubble ----

void DefaultBubble::MoveStarted(glm::vec2 direction) {
    bubble.SetMoveDirection(direction);
}

bool DefaultBubble::Move(float distance, float radius, MoveEndResult& result) {
    return MoveStep(distance, radius, result, 0);
}

// Moves the bubble by `distance`, bouncing off walls on the way. Returns true with the result when
// it meets something that does not bounce; otherwise the bubble has moved on and `result` is
// blank.
bool DefaultBubble::MoveStep(float distance, float radius, MoveEndResult& result, int depth) {
    result = MoveEndResult{};
    // The word `class` is needed because the behaviours have a method named `Bubble`, which hides
    // the type's name here.
    class Bubble& b = bubble;
    const GameGrid& grid = *b.grid;
    const std::vector<CastHit> hits = CircleCastAll(grid.GetFrame(), grid.Targets(), grid.BubbleRadius(), b.position,
                                                    b.moveDirection, radius, std::max(distance, 0.0f));
    for (const CastHit& hit : hits) {
        // The same collider is never met twice in a row: a shot leaving a wall does not bounce off it again.
        if (hit.collider == b.LastColliderHit) {
            continue;
        }
        b.LastColliderHit = hit.collider;
        if (hit.collider.Bounces()) {
            // Announced before the turn, so a listener still sees the incoming direction.
            b.MoveWallHit(hit);
            const glm::vec2 p0 = b.position;
            b.moveDirection = SafeNormalize(Reflect(b.moveDirection, hit.normal));
            b.position = hit.centroid;
            // What is left of the step after the way to the wall: a step of 5 that hits after 3
            // goes on for 2 in the reflected direction. Once `kMaxBouncesPerStep` is reached the
            // leftover is dropped, which bounds the recursion between close walls.
            const float rest = distance - glm::length(p0 - hit.centroid);
            if (rest > 0 && depth < kMaxBouncesPerStep) {
                return MoveStep(rest, radius, result, depth + 1);
            }
            distance = rest > 0 ? 0 : rest;
            break;
        }
        // The bubble's own position is not moved to the hit. It stays where this stretch began,
        // and `GetAttachPosition` measures from there when it looks for a free neighbour.
        result = {hit.collider, hit.centroid, b.moveDirection, 1};
        return true;
    }
    b.position += b.moveDirection * distance;
    return false;
}

void DefaultBubble::MoveWallHit(const CastHit& hit) {
    if (bubble.gameFlowSO && bubble.gameFlowSO->OnWallBounce) {
        bubble.gameFlowSO->OnWallBounce(bubble, hit.centroid);
    }
}

// The shot counts among its matches, so it needs two more of its colour; a group of 2 comes back
// empty and nothing pops.
std::vector<BubbleId> DefaultBubble::GetMatches(GameGrid& grid, CollectedPowerups& collected) {
    std::vector<BubbleId> matches = grid.GetMatchingBubbles(bubble.Id());
    if (matches.size() <= 2) {
        matches.clear();
    }
    // Named with its class so that this version runs even if a derived behaviour overrides it.
    collected = DefaultBubble::GetCollectedPowerups(matches);
    return matches;
}

// Only powerups in cells touching the shot are picked up. A matched bubble further along the group
// pops without giving its powerup.
CollectedPowerups DefaultBubble::GetCollectedPowerups(const std::vector<BubbleId>& matches) {
    CollectedPowerups collected;
    if (matches.empty() || !bubble.grid) {
        return collected;
    }
    const GameGrid& grid = *bubble.grid;
    const Cell shotCell = bubble.GridPosition;
    // A bubble that is not attached has no neighbour function, and the common table serves
    // instead.
    const NeighborTable& table = bubble.getNeighbors ? bubble.getNeighbors(shotCell) : GetNeighbors(shotCell);
    for (BubbleId m : matches) {
        const class Bubble& b = grid.Get(m);
        if (!b.CollectableId) {
            continue;
        }
        for (const Cell& offset : table) {
            if (shotCell + offset == b.GridPosition) {
                collected.push_back({grid.GridToWorld(b.GridPosition), *b.CollectableId});
                break;
            }
        }
    }
    return collected;
}

// ---- CollectableBehaviour ----

CollectableBehaviour::CollectableBehaviour(std::unique_ptr<IBubble> source, const PowerupDefinition& definition)
    : BubbleDecorator(std::move(source)) {
    // `this->` matters: the parameter of the same name has been moved from and is null by now.
    this->source->Bubble().AttachCollectable(definition);
}

// ---- Overlays ----

void OverlayHandler::Add(int id, unsigned colour, const std::string& sprite, int baseSortingOrder, bool removeOnAttach,
                         std::optional<PowerupEffect> effect, const std::string& materialOverride) {
    // There is one overlay per id. Adding it again changes only sprite and colour; the removal
    // flag, effect and material of the first stay.
    for (BubbleOverlay& o : overlays) {
        if (o.ID == id) {
            o.SetSprite(sprite);
            o.SetColor(colour);
            return;
        }
    }
    BubbleOverlay o;
    o.ID = id;
    o.RemoveOnAttach = removeOnAttach;
    o.sortingOrder = baseSortingOrder + 1;
    o.sprite = sprite;
    o.material = materialOverride;
    o.SetColor(colour);
    o.powerupEffect = effect;
    overlays.push_back(std::move(o));
}

void OverlayHandler::SetColor(unsigned colour) {
    for (BubbleOverlay& o : overlays) {
        o.SetColor(colour);
    }
}

void OverlayHandler::SetSortingOrder(int order) {
    for (BubbleOverlay& o : overlays) {
        o.SetSortingOrder(order);
    }
}

void OverlayHandler::HandleBubbleAttached() {
    // Runs backwards, as an erase shifts the later overlays down and a forward loop would skip the
    // one after it.
    for (size_t i = overlays.size(); i-- > 0;) {
        if (overlays[i].RemoveOnAttach) {
            overlays.erase(overlays.begin() + std::ptrdiff_t(i));
        } else {
            overlays[i].SetSortingOrder(GridConstants::GRID_BUBBLE_SORTING_INDEX + 1);
        }
    }
}

// ---- Bubble ----

void Bubble::SetMoveDirection(glm::vec2 direction) {
    moveDirection = SafeNormalize(direction);
}

void Bubble::SetSortingOrder(int order) {
    sortingOrder = order;
    // Overlays are drawn one step above the bubble's face, so both orders change together.
    overlayHandler.SetSortingOrder(order + 1);
}

// Does not announce the new look; the callers do that once they have finished their other changes.
void Bubble::SetColor(const std::string& sprite, unsigned colour) {
    trailColor = colour;
    trailAlpha = 1;
    Sprite = sprite;
}

void Bubble::OverrideSprite(const std::string& sprite) {
    Sprite = sprite;
    Changed();
}

void Bubble::Changed() {
    if (gameFlowSO && gameFlowSO->onBubbleChanged) {
        gameFlowSO->onBubbleChanged(*this);
    }
}

// Meant for a bubble without a colour: it reports the new colour but no old one as removed, so
// recolouring goes through `OverrideColor` to keep the census right. An unknown id is logged, and
// the bubble still takes the id, with an empty sprite and white.
void Bubble::Initialize(int colorId) {
    const BubbleColor* colour = ConfigSO ? ConfigSO->GetColor(colorId) : nullptr;
    if (!colour) {
        tivra::Log::Error(tivra::Format("No colour with id {0}", colorId));
    }
    ColorId = colorId;
    SetColor(colour ? colour->Sprite : "", colour ? colour->rgb : 0xffffff);
    overlayHandler.SetColor(colour ? colour->rgb : 0xffffff);
    if (gameFlowSO && gameFlowSO->OnColorSpawned) {
        gameFlowSO->OnColorSpawned(colorId);
    }
    defaultTrail.DisableEmmision(true, false);
    SetSortingOrder(GridConstants::DEFAULT_BUBBLE_SORTING_INDEX);
    Changed();
}

// The old colour leaves the census before the new one enters, so recolouring the last bubble of a
// colour clears that colour. A bubble without a colour reports -1, which the census ignores.
void Bubble::OverrideColor(int colorId, bool replacedOnHopper, bool clearProjectileEffect) {
    if (gameFlowSO && gameFlowSO->OnColorRemoved) {
        gameFlowSO->OnColorRemoved(ColorId, replacedOnHopper);
    }
    const BubbleColor* colour = ConfigSO ? ConfigSO->GetColor(colorId) : nullptr;
    if (!colour) {
        tivra::Log::Error(tivra::Format("No colour with id {0}", colorId));
    }
    ColorId = colour ? colour->Id : colorId;
    SetColor(colour ? colour->Sprite : "", colour ? colour->rgb : 0xffffff);
    overlayHandler.SetColor(colour ? colour->rgb : 0xffffff);
    if (clearProjectileEffect) {
        projectileEffect.reset();
    }
    if (gameFlowSO && gameFlowSO->OnColorSpawned) {
        gameFlowSO->OnColorSpawned(ColorId);
    }
    Changed();
}

void Bubble::OverrideEffect(std::optional<PowerupEffect> effect) {
    // The same effect again changes nothing and is not announced.
    if (effect && projectileEffect && projectileEffect->Id == effect->Id) {
        return;
    }
    projectileEffect = effect;
    Changed();
}

// An empty template removes the replacement and leaves the standard trail, switched off until the
// next `MoveStarted`.
void Bubble::OverrideTrail(const std::string& trailTemplate) {
    TrailOverride.reset();
    if (!trailTemplate.empty()) {
        BubbleTrailState replacement;
        replacement.Template = trailTemplate;
        replacement.DisableEmmision(true, false);
        TrailOverride = replacement;
    }
    defaultTrail.DisableEmmision(true, false);
}

// Needs the colour to be set already, because the alternate sprite and the overlay's tint come
// from it. The change is announced by `AddOverlay`.
void Bubble::AttachCollectable(const PowerupDefinition& definition) {
    CollectableId = definition.Id;
    if (const BubbleColor* colour = ConfigSO ? ConfigSO->GetColor(ColorId) : nullptr) {
        Sprite = colour->AlternateSprite;
    }
    AddOverlay(definition.Id, definition.Color.CollectableSprite, false, std::nullopt,
               definition.Color.OverlayMaterialOverride);
}

void Bubble::AddOverlay(int overlayId, const std::string& sprite, bool removeOnAttach,
                        std::optional<PowerupEffect> effect, const std::string& material) {
    const BubbleColor* colour = ConfigSO ? ConfigSO->GetColor(ColorId) : nullptr;
    overlayHandler.Add(overlayId, colour ? colour->rgb : 0xffffff, sprite, sortingOrder, removeOnAttach, effect,
                       material);
    Changed();
}

void Bubble::MoveStarted(glm::vec2 direction) {
    TrailRenderer().sortingOrder = 4;
    TrailRenderer().EnableEmission();
    // Sent through the chain, at whose end `DefaultBubble` stores the direction at length 1.
    Behaviour->MoveStarted(direction);
}

// Walks from the outermost link inwards, so a powerup wrapped twice counts as 2.
int Bubble::Count(EPowerup kind) const {
    int n = 0;
    for (const IBubble* link = Behaviour.get(); link; link = link->Source()) {
        n += link->Kind() == kind ? 1 : 0;
    }
    return n;
}

int Bubble::ChainLength() const {
    int n = 0;
    for (const IBubble* link = Behaviour.get(); link; link = link->Source()) {
        // The innermost link has no source and is left out, so a plain bubble has a length of 0.
        n += link->Source() ? 1 : 0;
    }
    return n;
}

// The outermost of these three kinds wins; links of another kind are passed over.
std::optional<EPowerup> Bubble::Projectile() const {
    for (const IBubble* link = Behaviour.get(); link; link = link->Source()) {
        const std::optional<EPowerup> kind = link->Kind();
        if (kind == EPowerup::Bomb || kind == EPowerup::Lightning || kind == EPowerup::Wild) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<EPowerup> Bubble::OutermostPowerup() const {
    for (const IBubble* link = Behaviour.get(); link; link = link->Source()) {
        if (link->Kind()) {
            return link->Kind();
        }
    }
    return std::nullopt;
}

void Bubble::AttachToGrid(Cell cell, std::function<const NeighborTable&(Cell)> neighborsFunc) {
    getNeighbors = std::move(neighborsFunc);
    GridPosition = cell;
    circleCollider.enabled = true;
    // A hanging bubble has no direction; a new flight has to set one through `MoveStarted`.
    moveDirection = {0, 0};
    overlayHandler.HandleBubbleAttached();
    SetSortingOrder(GridConstants::GRID_BUBBLE_SORTING_INDEX);
    TrailRenderer().sortingOrder = GridConstants::GRID_BUBBLE_SORTING_INDEX - 1;
    // A replacement trail leaves the bubble and fades by itself; the standard one is cleared at once.
    const bool replaced = TrailOverride.has_value();
    TrailRenderer().DisableEmmision(!replaced, replaced);
    // Dropped only after it was told to stop; before that the call would reach the standard trail.
    TrailOverride.reset();
}

void Bubble::DetachFromGrid() {
    getNeighbors = nullptr;
    // {0, 0} can also be a real cell, so it does not tell whether a bubble is attached.
    GridPosition = {0, 0};
    circleCollider.enabled = false;
}

void Bubble::ObjectCreated() {
    ColorId = -1;
}

void Bubble::ObjectActivated() {
    live = true;
    // A fresh chain throws away every powerup wrapped around the bubble in its last life.
    Behaviour = std::make_unique<DefaultBubble>(*this);
    // Forgotten so that the first wall of a new flight counts, even if it was the last one hit
    // before.
    LastColliderHit = {};
    circleCollider.enabled = false;
    ColorId = -1;
    defaultTrail = BubbleTrailState{};
    // No face, and a trail of no colour.
    Sprite.clear();
    trailAlpha = 0;
    projectileEffect.reset();
    TrailOverride.reset();
    HitVelocity = {0, 0};
    moveDirection = {0, 0};
    isSliding = false;
    sortingOrder = GridConstants::DEFAULT_BUBBLE_SORTING_INDEX;
}

// Does not report the colour as removed, so a bubble from the board has to leave the census
// through `DetachFromGrid` first. The behaviour chain and projectile effect stay until the next
// activation.
void Bubble::ObjectDeactivated() {
    live = false;
    CollectableId.reset();
    DetachFromGrid();
    HitVelocity = {0, 0};
    overlayHandler.ClearAll();
}

void Bubble::ObjectDestroyed() {
    ColorId = -1;
    CollectableId.reset();
}

// ---- BubbleFactory ----

BubbleFactory::BubbleFactory(GameFlowSO& gameFlow, const GridConfigSO& config, GameGrid& grid)
    : gameFlow(gameFlow), config(config), grid(grid) {}

BubbleFactory::~BubbleFactory() {
    for (auto& b : bubbles) {
        b->ObjectDestroyed();
    }
}

// All are taken before the first is returned; returning each at once would hand out the same
// bubble every time.
void BubbleFactory::WarmUp() {
    std::vector<Bubble*> taken;
    taken.reserve(kWarmUpCount);
    for (int i = 0; i < kWarmUpCount; ++i) {
        taken.push_back(&Take());
    }
    // Given back last first, so that the next takes hand them out in the order they were made.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        ReturnToPool(**it);
    }
}

// Hands out the bubble returned last, or makes a new one when the pool is empty. Bubbles are held
// by pointer, so references to them stay valid while the list grows.
Bubble& BubbleFactory::Take() {
    Bubble* b;
    if (!pool.empty()) {
        b = bubbles[size_t(pool.back())].get();
        pool.pop_back();
    } else {
        auto made = std::make_unique<Bubble>();
        made->gameFlowSO = &gameFlow;
        made->ConfigSO = &config;
        made->grid = &grid;
        made->ReturnObject = [this](Bubble& returned) { ReturnToPool(returned); };
        // Set before the bubble is added, so the id equals its index in `bubbles`, which is how
        // the pool finds it again.
        made->id = BubbleId(bubbles.size());
        made->ObjectCreated();
        b = made.get();
        bubbles.push_back(std::move(made));
    }
    b->ObjectActivated();
    return *b;
}

Bubble& BubbleFactory::SpawnBubble(glm::vec2 worldPos, float localScale) {
    Bubble& b = Take();
    // Place and scale are set on each take, because activation leaves those of the last life.
    b.position = worldPos;
    b.localScale = localScale;
    return b;
}

// Copies place, scale and sprite only. The clone has no colour and no powerups, so the census does
// not count it.
Bubble& BubbleFactory::CloneBubble(const Bubble& bubble) {
    Bubble& clone = SpawnBubble(bubble.position, bubble.localScale);
    clone.Sprite = bubble.Sprite;
    return clone;
}

void BubbleFactory::ReturnToPool(Bubble& bubble) {
    // A second return is ignored; otherwise the id would be in the pool twice and two takers would
    // share one bubble.
    if (!bubble.live) {
        return;
    }
    bubble.ObjectDeactivated();
    pool.push_back(bubble.Id());
}

}  // namespace Tivra3PrimeBubblePopper
