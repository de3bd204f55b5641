#pragma once
// The tiles a penguin can stand on in water that answer it: the ice blocks of still water, which crack under a
// penguin that lingers and then sink, each answering only the player's own penguin on the frame times of the
// player's own device; and the orcas of moving water, which blow through their blow holes on a cycle of the shared
// clock.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/penguin/world/character_action.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

class GameLogic;

// A tile of a row that answers the local penguin's landing on it.
class TileControllerBase {
public:
    virtual ~TileControllerBase() = default;
    virtual void HandleLocalPlayerMove() {}
};

// An ice block as it is seen and heard: it cracks (once as it is first stood on, again, with a shiver, as it starts
// to give), crumbles and sinks; its glow fades as it goes. Whoever draws the block reads it.
class IceBlockView {
public:
    std::function<void(const std::string&)> emit;
    std::function<void(Tivra3PrimeAPI::Tivra3VibrationType)> vibrate;

    // Whole again, for a block laid out anew.
    void Restore();
    void CrackUp(bool playHaptics);
    void Decay();
    // One frame of the glow's fade once the block decays: 0.6 a second, down to nothing.
    void FadeGlow(float dt);
    // A penguin landed on it: it dips.
    void Bounce() { bounces += 1; }

    int Cracks() const { return cracks; }
    bool Decayed() const { return decayed; }
    float GlowAlpha() const { return glowAlpha; }
    int Bounces() const { return bounces; }

private:
    int cracks = 0;
    int bounces = 0;
    bool decayed = false;
    float glowAlpha = 1;
};

class IceBlockTileController : public TileControllerBase {
public:
    // Seconds after the decay before the block has gone under.
    static constexpr float kDissolveSeconds = 0.5f;

    explicit IceBlockTileController(GameLogic& run) : run(&run) {}

    void Initialize(Vector2Int cell);
    bool IsWalkable() const { return _isWalkable; }
    Vector2Int TilePosition() const { return _tilePosition; }
    // The local penguin has just landed on the block: a sunk block drowns it; a block stood on for the first time
    // starts to crack; one landed on again while it cracks goes straight into its decay.
    void HandleLocalPlayerMove() override;
    // One frame of the block's routine.
    void Update(float dt);
    // How far the block has gone, 0 (whole) to 1 (going under).
    float Decay() const;
    bool IsDecaying() const { return _isDecaying; }
    IceBlockView& View() { return _view; }
    const IceBlockView& View() const { return _view; }

private:
    enum class Stage { None, Crack, Decay, Dissolve, Sunk };
    bool LocalStandsOnIt() const;

    GameLogic* run;
    IceBlockView _view;
    bool _isWalkable = true;
    Vector2Int _tilePosition;
    // The routine's stage, and the seconds left of its dissolve.
    Stage _stateCoroutine = Stage::None;
    float dissolveIn = 0;
    float _currentDecay = 0;
    bool _isDecaying = false;
};

// A floating tile as it is seen and heard: it faces the way the water flows and dips, with its sound, under a
// penguin that lands on it.
class FloatingTileView {
public:
    virtual ~FloatingTileView() = default;
    std::function<void(const std::string&, float pitch)> emit;
    // Its landing's sound; empty: none.
    std::string _bounceSFXKey = "SoundLogBounce";
    // Where a standing penguin stands on it, beyond its cells' own offsets.
    tivra::Vec3 ViewOffset{0};

    // Laid out in water of `speed`: it faces along the flow, turned round for water flowing toward -x.
    virtual void Initialize(double speed);
    // The offset the water's speed would give it; the tiles stand still on their cells.
    void SetSpeedOffset(float offset) { ViewOffset = tivra::Vec3(0); }
    void Bounce();
    int Bounces() const { return bounces; }
    // Degrees about the vertical axis.
    float Rotation() const { return rotation; }

private:
    int bounces = 0;
    float rotation = 0;
};

// An orca as it is seen and heard: the spray of its blow hole, and a blow's sound.
class OrcaTileView : public FloatingTileView {
public:
    // Hidden, idle (no spray) or blowing (spray).
    void SetState(int state) { this->state = state; }
    int State() const { return state; }
    bool SprayShown() const { return state == 2; }
    // One of its blows' sounds, at random.
    void PlayRandomBlowSFX();

private:
    int state = 0;
};

// A tile of moving water that carries a penguin: a log, or an orca.
class MovingWaterTileController : public TileControllerBase {
public:
    explicit MovingWaterTileController(GameLogic& run) : run(&run) {}
    // The tile that starts at ring cell `tileIndex` of its row, `cells` long, in water of `speed`.
    void Initialize(int rowIndex, int tileIndex, int cells, double speed);
    // A landing penguin rides it, and it dips.
    void HandleLocalPlayerMove() override { View().Bounce(); }
    // Where a penguin stands on cell k of the tile: the cell's own offset, mirrored on a tile turned round for
    // water flowing toward -x.
    tivra::Vec3 GetCharacterOffset(int cellIndex) const;
    int RowIndex() const { return rowIndex; }
    int TileIndex() const { return tileIndex; }
    bool Covers(int cell) const { return cell >= tileIndex && cell < tileIndex + int(_characterOffset.size()); }
    virtual FloatingTileView& View() = 0;
    virtual const FloatingTileView& View() const = 0;

protected:
    GameLogic* run;
    // One standing offset a cell; the tiles' cells are even, so none.
    std::vector<tivra::Vec3> _characterOffset;
    double _speed = 0;
    int rowIndex = 0, tileIndex = 0;
};

class WoodLogTileController : public MovingWaterTileController {
public:
    using MovingWaterTileController::MovingWaterTileController;
    FloatingTileView& View() override { return _view; }
    const FloatingTileView& View() const override { return _view; }

private:
    FloatingTileView _view;
};

// An orca on moving water: it idles `OrcaBlowTime` seconds, then blows `OrcaBlowLength` seconds through the blow
// hole on its front cell, on the shared clock shifted by its own whole seconds. A penguin held up in the spray as
// the blow ends is set down, and lands a quarter of a second later.
class OrcaTileController : public MovingWaterTileController {
public:
    enum class EState { Hidden = 0, Idle = 1, Blow = 2 };
    static constexpr float kSetDownDelay = 0.25f;

    using MovingWaterTileController::MovingWaterTileController;

    // The shift of its cycle is the one its row drew for it.
    void Initialize(int rowIndex, int tileIndex, double speed, float localTimeOffset);
    // One frame: idle or blowing by the clock.
    void Update();
    void SetBlowState();
    void SetIdleState();
    void SetHiddenState();

    float LocalTime() const;
    bool IsBlowing() const { return _currentState == EState::Blow; }
    EState State() const { return _currentState; }
    // The blow hole's cell in the row's ring: the orca's front cell in the way it goes.
    Vector2Int BlowHoleTilePosition() const { return blowHoleTilePosition; }
    OrcaTileView& View() override { return _view; }
    const OrcaTileView& View() const override { return _view; }

private:
    OrcaTileView _view;
    double _fullCycleTime = 0, _cycleTime = 0;
    float _localTimeOffset = 0;
    EState _currentState = EState::Hidden;
    Vector2Int blowHoleTilePosition;
};

}  // namespace Tivra3PrimeGlaciby
