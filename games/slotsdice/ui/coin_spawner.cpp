/*
 * Copies the coin size, row counts, ranges and coin templates into the options of the
 * CoinShowerScroll on the same object, and returns that component to the caller.
 */
#include "games/slotsdice/ui/coin_spawner.h"

#include "engine/scene/scene_object.h"
#include "games/common/ui/coin_shower.h"

namespace Tivra3PrimeSlotsDice {

using Tivra3PrimeCommon::CoinKind;
using Tivra3PrimeCommon::CoinShowerScroll;

CoinShowerScroll* CoinSpawner::Initialize() {
    // An existing scroll is reused, so a repeated call rewrites its options instead of adding a
    // second one.
    auto* scroll = Owner().GetComponent<CoinShowerScroll>();
    if (!scroll) {
        scroll = Owner().AddComponent<CoinShowerScroll>();
    }
    Tivra3PrimeCommon::CoinShowerOptions& o = scroll->options;
    o.coinSize = {m_imageWidth, m_imageHeight};
    o.additionalRows = m_additionalColumns;
    o.upperSparseRows = m_upperGroupColumnCount;
    o.lowerSparseRows = m_lowerGroupColumnCount;
    o.rowMultiplier = m_rowMultiplier;
    o.spacing = spacingMinMax;
    o.paddingX = paddingXMinMax;
    o.paddingY = paddingYMinMax;
    // A row without a picture of its own keeps the shower's gold disc.
    if (m_middleCoins || m_endCoins || m_topCoins || m_extraCoins) {
        // The templates are captured by value: changing the members later has no effect on the
        // scroll until Initialize runs again.
        o.coin = [middle = m_middleCoins, end = m_endCoins, top = m_topCoins, extra = m_extraCoins](tivra::Ui cell,
                                                                                                    CoinKind kind) {
            const CoinTemplate& make = kind == CoinKind::Top     ? top
                                       : kind == CoinKind::End   ? end
                                       : kind == CoinKind::Extra ? extra
                                                                 : middle;
            // Calling an empty std::function throws, so a kind without a template is passed over.
            if (make) {
                make(cell);
            }
        };
    }
    return scroll;
}

}  // namespace Tivra3PrimeSlotsDice
