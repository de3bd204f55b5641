/*
 * Keeps a row of out markers, rebuilt by Init for a given limit and then switched by UpdateUI as
 * outs change.
 */
#include "games/homerun/presentation/outs_ui.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

// The old markers are destroyed first, so calling this again leaves no duplicates; without a
// prefab the row stays empty.
void OutsUI::Init(int outsLimit, int outs) {
    for (auto& marker : m_indicators) {
        if (Tivra3PrimeAppKit::SpriteState* state = marker.TryGet()) {
            tivra::Destroy(&state->Owner());
        }
    }
    m_indicators.clear();
    tivra::SceneObject* parent = m_indicatorParent ? m_indicatorParent.TryGet() : &Owner();
    for (int i = 0; i < outsLimit && m_outIndicatorPrefab; ++i) {
        if (Tivra3PrimeAppKit::SpriteState* state = m_outIndicatorPrefab(tivra::Ui(parent), i)) {
            m_indicators.push_back(tivra::Ref(state));
        }
    }
    UpdateUI(outs);
}

void OutsUI::UpdateUI(int outs) {
    for (int i = 0; i < int(m_indicators.size()); ++i) {
        if (Tivra3PrimeAppKit::SpriteState* state = m_indicators[size_t(i)].TryGet()) {
            // With 2 outs, markers 0 and 1 get state 1 and the rest 0.
            state->nextState = i < outs ? 1 : 0;
        }
    }
}

}  // namespace Tivra3PrimeBaseball
