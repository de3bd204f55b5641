#pragma once
// The powerups and the decorators they wrap a bubble's behaviour in. Three are projectiles that turn the shot
// bubble itself into the powerup (bomb, lightning, wild), two modify a bubble that keeps its colour (multiplier,
// grease), and the clock acts at once when collected. Applying the same powerup twice wraps twice: the counters add
// up from the inside out, and the outermost projectile decides the flight's end and what pops.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/bubbles/rules/bubble.h"

namespace Tivra3PrimeBubblePopper {

class Hopper;

// ---- Decorators ----

class BombBehaviour : public BubbleDecorator {
public:
    // The blast's flash and the smoke it leaves.
    struct EffectReferences {
        ParticleEffectTemplate BombExplosion;
        ParticleEffectTemplate BombSmoke;
    };
    BombBehaviour(std::unique_ptr<IBubble> source, EffectReferences effectReferences)
        : BubbleDecorator(std::move(source)), effectReferences(std::move(effectReferences)) {}
    int PowerupLevel() const override { return source->PowerupLevel() + 1; }
    int BombRadius() const override { return source->BombRadius() + 1; }
    void MoveEnded(const MoveEndResult&) override {}
    // Every bubble within the blast's radius in cells, and every collectable among them.
    std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collected) override;
    std::optional<EPowerup> Kind() const override { return EPowerup::Bomb; }

private:
    EffectReferences effectReferences;
};

class MultiplierBehaviour : public BubbleDecorator {
public:
    explicit MultiplierBehaviour(std::unique_ptr<IBubble> source) : BubbleDecorator(std::move(source)) {}
    int ScoreMultiplier() const override { return source->ScoreMultiplier() + 1; }
    std::optional<EPowerup> Kind() const override { return EPowerup::Multiplier; }
};

class WildBehaviour : public BubbleDecorator {
public:
    explicit WildBehaviour(std::unique_ptr<IBubble> source) : BubbleDecorator(std::move(source)) {}
    // Takes the colour of the bubble it stopped against, or of the nearest bubble round its cell.
    void MoveEnded(const MoveEndResult& result) override;
    // The group of its new colour, three or more.
    std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collected) override;
    std::optional<EPowerup> Kind() const override { return EPowerup::Wild; }
};

class LightningBehaviour : public BubbleDecorator {
public:
    // The flash where the strike starts and the bolt it draws through what it struck.
    struct EffectReferences {
        ParticleEffectTemplate LightningImpact;
        LineEffectTemplate LightningLine;
    };
    LightningBehaviour(std::unique_ptr<IBubble> source, const GridConfigSO& config, EffectReferences effectReferences)
        : BubbleDecorator(std::move(source)), config(config), effectReferences(std::move(effectReferences)) {}
    int PowerupLevel() const override { return source->PowerupLevel() + 1; }
    int LightnigDistance() const override { return source->LightnigDistance() + config.LightningDistance; }
    // Remembers the column of the bubble it struck.
    void MoveEnded(const MoveEndResult& result) override;
    // A strike up through the board from the shot's cell, one bubble a step.
    std::vector<BubbleId> GetMatches(GameGrid& grid, CollectedPowerups& collected) override;
    std::optional<EPowerup> Kind() const override { return EPowerup::Lightning; }

private:
    const GridConfigSO& config;
    EffectReferences effectReferences;
    std::optional<int> targetColumn;
};

class GreaseBehaviour : public BubbleDecorator {
public:
    GreaseBehaviour(std::unique_ptr<IBubble> source, GameGrid& grid)
        : BubbleDecorator(std::move(source)), gameGrid(grid) {}
    // Past the first contact the shot slides on from cell to cell, upwards first, until nothing is free ahead.
    bool Move(float distance, float radius, MoveEndResult& result) override;
    std::optional<EPowerup> Kind() const override { return EPowerup::Grease; }

private:
    bool Slide(float moveDistance, MoveEndResult& result, int depth);
    GameGrid& gameGrid;
    Cell targetGridPos{};
    glm::vec2 targetWorldPos{0};
};

// ---- Powerups ----

// One position of the hopper's rack, as a powerup sees it.
struct HopperPosition {
    Hopper& hopper;
    GameGrid& grid;
    int index = 0;
    bool IsOccupied() const;
    std::optional<BubbleId> CurrentBubble() const;
    glm::vec2 Position() const;
    bool AttachBubble(BubbleId bubble);
    // Queues a modifier on an empty position; the next bubble placed there takes it.
    void AttachPowerup(Powerup& powerup);
};

class Powerup {
public:
    Powerup(const GridConfigSO& configSO, GameFlowSO& gameFlowSO, EPowerup kind)
        : configSO(configSO), gameFlowSO(gameFlowSO), kind(kind) {}
    virtual ~Powerup() = default;
    EPowerup Kind() const { return kind; }
    // This powerup's definition in the configuration.
    const struct PowerupDefinition* PowerupDefinition() const { return configSO.GetPowerupDefinition(kind); }
    virtual bool CanAttachTo(const HopperPosition&) const { return true; }
    virtual void AttachTo(HopperPosition& position) = 0;
    virtual void AttachTo(Bubble& bubble) = 0;
    // Collected with no room in the inventory.
    virtual void HandleCollected() {}

protected:
    void Activated(Bubble& bubble, int level) const;
    const GridConfigSO& configSO;
    GameFlowSO& gameFlowSO;

private:
    EPowerup kind;
};

// Turns the shot bubble itself into the powerup.
class ProjectilePowerup : public Powerup {
public:
    ProjectilePowerup(const GridConfigSO& configSO, GameFlowSO& gameFlowSO, EPowerup kind, GameGrid& grid)
        : Powerup(configSO, gameFlowSO, kind), grid(grid) {}
    void AttachTo(HopperPosition& position) override;
    using Powerup::AttachTo;
    // The position's bubble recoloured to the powerup, or a new powerup bubble there when it is empty.
    virtual Bubble& GetOrSpawnBubble(HopperPosition& position);
    virtual bool ShouldTriggerReplaceAnimation(int oldId, int newId) const { return oldId != newId; }

protected:
    GameGrid& grid;
};

// Goes on a bubble that keeps its colour.
class ModifierPowerup : public Powerup {
public:
    using Powerup::Powerup;
    bool CanAttachTo(const HopperPosition& position) const override { return position.IsOccupied(); }
    void AttachTo(HopperPosition& position) override;
    using Powerup::AttachTo;
};

class Bomb : public ProjectilePowerup {
public:
    Bomb(const GridConfigSO& c, GameFlowSO& g, GameGrid& grid) : ProjectilePowerup(c, g, EPowerup::Bomb, grid) {}
    using ProjectilePowerup::AttachTo;
    void AttachTo(Bubble& bubble) override;
    // A warm flash, placed at 1.5 times its size, and grey smoke 1.2 times as wide as the blast's radius in cells,
    // drifting out behind it.
    ParticleEffectTemplate bombExplosion{.sprite = "pop_ring",
                                         .color = tivra::Color(1, 0.8f, 0.4f, 0.9f),
                                         .scale = 1.6f,
                                         .lifetime = 0.5f,
                                         .delay = 0.05f};
    ParticleEffectTemplate bombSmoke{.sprite = "bomb_smoke",
                                     .color = tivra::Color(0.62f, 0.58f, 0.6f, 0.75f),
                                     .lifetime = 0.9f,
                                     .delay = 0.05f,
                                     .grow = 0.35f,
                                     .behind = true};
};

class Lightning : public ProjectilePowerup {
public:
    Lightning(const GridConfigSO& c, GameFlowSO& g, GameGrid& grid)
        : ProjectilePowerup(c, g, EPowerup::Lightning, grid) {}
    using ProjectilePowerup::AttachTo;
    void AttachTo(Bubble& bubble) override;
    // A pale spark where the strike starts, and the bolt.
    ParticleEffectTemplate lightningImpact{
        .sprite = "spark", .color = tivra::Color::Hex(0xbff3ff), .scale = 1.6f, .lifetime = 0.3f};
    LineEffectTemplate lightningLine;
};

class Wild : public ProjectilePowerup {
public:
    Wild(const GridConfigSO& c, GameFlowSO& g, GameGrid& grid) : ProjectilePowerup(c, g, EPowerup::Wild, grid) {}
    using ProjectilePowerup::AttachTo;
    void AttachTo(Bubble& bubble) override;
    // The replace animation plays even over a bubble that already is a wild bubble.
    bool ShouldTriggerReplaceAnimation(int, int) const override { return true; }
};

class ScoreMultiplier : public ModifierPowerup {
public:
    ScoreMultiplier(const GridConfigSO& c, GameFlowSO& g) : ModifierPowerup(c, g, EPowerup::Multiplier) {}
    using ModifierPowerup::AttachTo;
    void AttachTo(Bubble& bubble) override;
};

class Grease : public ModifierPowerup {
public:
    Grease(const GridConfigSO& c, GameFlowSO& g, GameGrid& grid)
        : ModifierPowerup(c, g, EPowerup::Grease), grid(grid) {}
    using ModifierPowerup::AttachTo;
    void AttachTo(Bubble& bubble) override;
    std::string greaseTrail = "trail_grease";

private:
    GameGrid& grid;
};

// Acts at once when collected: seconds back on the game clock.
class Clock : public Powerup {
public:
    Clock(const GridConfigSO& c, GameFlowSO& g, std::function<void(double seconds)> onTimePenalty,
          std::function<double()> bonus)
        : Powerup(c, g, EPowerup::Clock), onTimePenalty(std::move(onTimePenalty)), bonus(bonus) {}
    bool CanAttachTo(const HopperPosition&) const override { return false; }
    // A clock is never stored nor put on anything.
    void AttachTo(HopperPosition&) override;
    void AttachTo(Bubble&) override;
    void HandleCollected() override;

private:
    std::function<void(double)> onTimePenalty;
    std::function<double()> bonus;
};

// The game's six powerups, one component each.
class PowerupSet {
public:
    PowerupSet(const GridConfigSO& config, GameFlowSO& gameFlow, GameGrid& grid,
               std::function<void(double seconds)> onTimePenalty, std::function<double()> clockBonus);
    Powerup& For(EPowerup kind) { return *powerups[size_t(int(kind))]; }
    const Powerup& For(EPowerup kind) const { return *powerups[size_t(int(kind))]; }

private:
    std::vector<std::unique_ptr<Powerup>> powerups;
};

}  // namespace Tivra3PrimeBubblePopper
