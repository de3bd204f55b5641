#pragma once
// The drift of the variable-prize bubbles before and during the reveal: prize bubbles and smaller fillers float in
// a rectangle, push each other apart, bounce off its edges and sink from its top band; a finger taps, throws and
// stirs them and pops the fillers under it, and a popped filler comes back from below after a moment. Only the
// look depends on it: nothing here reaches the server or a score, so it draws from the unseeded generator.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace TivSuperTournament {

struct BubbleFieldTuning {
    float jitterFraction = 0.3f;
    float driftSpeedMin = 15, driftSpeedMax = 40;
    float tapSpeed = 50;
    float speedDecayRate = 2, fillerSpeedDecayRate = 2;
    float bubbleRadius = 55;
    float slideStrength = 0.25f;
    float topThirdDownDriftSpeed = 30;
    float bubbleDragStrength = 1.5f, fieldDragStrength = 0.3f;
    float dragMaxSpeed = 400;
    float fieldDragFalloffRadius = 150;
    int fillerBubbleCount_Mobile = 20, fillerBubbleCount_Desktop = 30;
    float fillerScaleMinPct = 10, fillerScaleMaxPct = 35;
    float fillerInboundSteerSpeed = 60;
    float desktopBubbleScale = 1.2f;
    float prizeScaleMin = 0.8f, prizeScaleMax = 1.4f;
    float fillerRespawnDelayMin = 1, fillerRespawnDelayMax = 2;
    float fillerRespawnSpeed = 200;
    float fillerRespawnAngleMin = -15, fillerRespawnAngleMax = 15;
};

// A rectangle of the field, y up.
struct FieldRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
    bool Contains(tivra::Vec2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
};

class BubbleField {
public:
    static constexpr int kMaxPointers = 5;

    // A bubble as it is registered with the field: where it is, its radius, and whether it is a filler.
    struct Spawned {
        tivra::Vec2 position{0};
        float radius = 0;
        bool filler = false;
    };
    // A registered bubble's place and state as the field works with them.
    struct DriftBubble {
        tivra::Vec2 position{0};
        float scale = 1;  // a respawned filler's new size
        bool filler = false;
        bool popped = false;
    };

    BubbleFieldTuning tuning;
    // Drawn numbers in [0, 1), the engine's unseeded generator unless a test sets its own.
    std::function<float()> random;
    // A bubble is tapped (a filler pops, a prize bubble chimes), or a popped filler comes back at a new place.
    std::function<void(int index)> tapped;
    std::function<void(int index)> respawned;

    // The drift lists, parallel and indexed alike: the prize bubbles first, then the fillers. An entry of
    // `allDriftBubbles` is cleared to none once its bubble is gone.
    std::vector<std::optional<DriftBubble>> allDriftBubbles;
    std::vector<tivra::Vec2> allVelocities;
    std::vector<float> allRadii;
    std::vector<float> allInitialSpeeds;     // the speed each relaxes back to
    std::vector<bool> allInBounds;           // wholly inside the field
    std::vector<float> fillerRespawnTimers;  // a popped filler's wait, one a filler, -1 with none pending
    int prizeCount = 0;
    std::size_t Count() const { return allDriftBubbles.size(); }
    bool isDrifting = false;
    bool fillerRespawnEnabled = false;
    // The reveal's marks: the duel's two bubbles are not thrown, the winner is not moved, the runner-up popping
    // keeps its way.
    int _duelPenult = -1, _duelWin = -1, _poppingPenult = -1, _winBubble = -1;
    tivra::Vec2 fillerRespawnPointA{0}, fillerRespawnPointB{0};
    float aspectScale = 1;  // every bubble is larger on a wide screen

    // Cells of a grid of about a square root of n a side, shuffled, a prize a cell, jittered inside it.
    std::vector<tivra::Vec2> ScatteredPositions(int n, const FieldRect& rect);
    // Registers every bubble in order, each drifting at a speed of its own in a direction of its own.
    void Begin(const std::vector<Spawned>& all, int prizes);
    void Reset();
    void Step(float dt, const FieldRect& rect);
    tivra::Vec2 RandomDriftVelocity();
    tivra::Vec2 VelocityAtSpeed(float speed);
    // A tapped bubble's kick; a duel bubble keeps still.
    void Kick(int index);

    // Touch, in the field's plane; a pointer id picks its slot.
    void PointerDown(int pointerId, tivra::Vec2 at, const FieldRect& rect);
    void PointerUp(int pointerId);
    void BeginDrag(int pointerId);
    void Drag(int pointerId, tivra::Vec2 at, tivra::Vec2 previous, float dt, const FieldRect& rect);
    void EndDrag(int pointerId) { _dragTargetByPointer[Slot(pointerId)] = -1; }
    static int Slot(int pointerId);

private:
    float Range(float lo, float hi) { return lo + (hi - lo) * Draw(); }
    float Draw();
    int PrizeAt(tivra::Vec2 at) const;
    void TapFillersAt(tivra::Vec2 at);
    void Tap(int index);
    void Stir(tivra::Vec2 at, tivra::Vec2 movement, float dt);
    void Respawn(int index);
    bool IsDuel(int index) const { return index == _duelPenult || index == _duelWin; }
    bool Live(std::size_t i) const { return allDriftBubbles[i] && !allDriftBubbles[i]->popped; }

    int _tapTargetByPointer[kMaxPointers] = {-1, -1, -1, -1, -1};
    int _dragTargetByPointer[kMaxPointers] = {-1, -1, -1, -1, -1};
    bool _activePointers[kMaxPointers] = {};
};

}  // namespace TivSuperTournament
