#pragma once
// The table's tooltips: the shared hint bubble (games/common/ui/tool_tip.h) in the table's colours, a rounded
// violet frame with a cyan rim and a round close cross, over an arrow that alone turns for a tip pointing up. The
// shared HintFXManager hands them out of its pool; nothing in the game opens one yet, the pair stands ready on the
// canvas for what will.

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimePool {

// One bubble under `parent`: the template of the tooltips' pool.
tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent);

}  // namespace Tivra3PrimePool
