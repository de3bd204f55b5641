#pragma once
// The row of out markers: one for each out the game allows, made afresh from the marker's template when the row is
// set up, the first ones as many as the outs made showing their out face.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/sprite_state.h"
#include "games/common/appkit/system_base.h"

namespace Tivra3PrimeBaseball {

class OutsUI : public Tivra3PrimeAppKit::SystemBase {
public:
    // Makes marker `index` under the row; its sprite 0 is the open face, 1 the out.
    std::function<Tivra3PrimeAppKit::SpriteState*(tivra::Ui parent, int index)> m_outIndicatorPrefab;
    tivra::Ref<tivra::SceneObject> m_indicatorParent;
    std::vector<tivra::Ref<Tivra3PrimeAppKit::SpriteState>> m_indicators;

    // The row for a game that ends at `outsLimit` outs, `outs` of them made.
    using Tivra3PrimeAppKit::SystemBase::Init;
    void Init(int outsLimit, int outs);
    void UpdateUI(int outs);
};

}  // namespace Tivra3PrimeBaseball
