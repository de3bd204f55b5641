#pragma once
// The coin sheet of the celebrations' shower: the coin pictures of its rows (the top row, the middle rows, the end
// row and the sparse extras above and below them), how many rows beyond those that cover the cabinet, and the
// ranges the sparse rows are drawn from. It hands them to the shower's scroll on the same object, which builds the
// sheet the first time it runs and moves it in, round and out.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {
class CoinShowerScroll;
}

namespace Tivra3PrimeSlotsDice {

class CoinSpawner : public tivra::Component {
public:
    using CoinTemplate = std::function<void(tivra::Ui cell)>;
    CoinTemplate m_middleCoins, m_endCoins, m_topCoins, m_extraCoins;
    int m_additionalColumns = 2;  // middle rows beyond those that cover the area
    int m_upperGroupColumnCount = 1;
    int m_lowerGroupColumnCount = 2;
    // Ranges of the sparse rows: in each the lower bound scales with the coin's width, the upper with its height.
    tivra::Vec2 m_rowMultiplier{0.4f, 0.8f};
    tivra::Vec2 spacingMinMax{0.3f, 1.2f};
    tivra::Vec2 paddingXMinMax{0.0f, 0.8f};
    tivra::Vec2 paddingYMinMax{0.0f, 0.5f};
    // The middle coin's picture size.
    float m_imageWidth = 58, m_imageHeight = 58;

    // Adds the scroll (once) and gives it the sheet's rows.
    Tivra3PrimeCommon::CoinShowerScroll* Initialize();
};

}  // namespace Tivra3PrimeSlotsDice
