#pragma once
// The streak of light across a completed line: spawned from the pools at the line's first card and turned along the
// line (its own stroke runs upwards; the board's cells are wider than high, so a diagonal is turned to its last
// card rather than by a fixed 45 degrees), it sweeps across the line's cards, fades, and goes back to its pool by
// itself.

#include <vector>

#include "engine/core/object.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/prefab.h"

namespace tivra {
class LineRenderer;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

// Which way a completed line runs, from its first card.
enum class EBuenaVFXDirection { None = 0, Vertical = 1, Horizontal = 2, MainDiagonal = 3, SecondDiagonal = 4 };

// The direction of a line of a board of side n from its first two cells; None for cells that make no line.
EBuenaVFXDirection LineDirection(const std::vector<int>& cells, int n);

class BuenaLineVFX : public TivProto::PoolObject {
public:
    float AliveTimeInSeconds = 1;
    float timeAccum = 0;
    // The stroke's length, from the first card's centre to the last's, in the board's units.
    float length = 1;
    tivra::Ref<tivra::LineRenderer> stroke;

    // The template the boards spawn it from.
    static const TivProto::PrefabPtr& Template();

protected:
    void OnCreate() override;

private:
    void OnSpawnStart();
    void OnTick(float dt);
    void Draw();
};

}  // namespace Tivra3PrimeLoteria
