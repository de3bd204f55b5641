#pragma once
// The tiles a penguin can stand on in water that answer its landing: the ice blocks of still water, which crack
// under a penguin that lingers and then sink. Each block answers only the player's own penguin, on the frame times
// of the player's own device.

#include <functional>
#include <string>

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

}  // namespace Tivra3PrimeGlaciby
