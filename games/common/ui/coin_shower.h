#pragma once
// A celebration of coins: a sheet of coin rows, built once to cover its area, that falls in from above, scrolls
// endlessly while the celebration lasts and then falls out at the bottom. Decorative only: its random spacing comes
// from the engine's unseeded generator.
//
//     auto* shower = layer.Child("Coins").Fill().Add<CoinShowerScroll>();
//     shower->options.coinSize = {64, 64};
//     shower->Run(2.5f);  // in, 2.5 s of loop, out

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

// The rows of the sheet, top to bottom: sparse extra coins, a row of top coins, middle rows, a row of end coins and
// more sparse extras.
enum class CoinKind { Extra, Top, Middle, End };

struct CoinRow {
    CoinKind kind = CoinKind::Middle;
    int count = 0;
    float gap = 0;            // between coins
    float left = 0, top = 0;  // insets of a sparse row, whole points
    float Height(float coin) const { return coin + top; }
};

struct CoinShowerOptions {
    tivra::Vec2 coinSize{64, 64};
    int additionalRows = 2;  // middle rows beyond those that cover the area
    int upperSparseRows = 1, lowerSparseRows = 2;
    // Ranges of the sparse rows. In each the lower bound scales with the coin's width and the upper with its height;
    // `rowMultiplier` scales the count that would fit.
    tivra::Vec2 rowMultiplier{0.4f, 0.8f};
    tivra::Vec2 spacing{0.3f, 1.2f};
    tivra::Vec2 paddingX{0.0f, 0.8f};
    tivra::Vec2 paddingY{0.0f, 0.5f};
    // Builds one coin in its placed cell; empty draws a gold disc with a rim and a shine.
    std::function<void(tivra::Ui cell, CoinKind kind)> coin;
};

// The plan of a sheet over an area (pure, so it can be checked without a scene). `random(min, max)` draws in
// [min, max].
std::vector<CoinRow> PlanCoinSheet(tivra::Vec2 area, const CoinShowerOptions& options,
                                   const std::function<float(float, float)>& random);

class CoinShowerScroll : public tivra::Component {
public:
    enum class Stage { None = 0, MoveFromStart, MoveToEnd, Loop };

    CoinShowerOptions options;
    // The sheet's speed in points a second; its sign is the direction (negative falls).
    float m_scrollOffset = -1100;
    std::function<void()> screenFull;   // the sheet covers the area
    std::function<void()> screenClear;  // the sheet has left

    // The three stage changes, for code that times the shower itself.
    void StartMove();
    void StartMainEffect();
    void EndMove();
    // In, `loopSeconds` of scrolling once the area is covered, then out.
    void Run(float loopSeconds);
    // Hidden at once, ready to run again.
    void Stop();

    Stage CurrentStage() const { return m_currentState; }
    bool Showing() const { return m_currentState != Stage::None; }
    // Where the sheet's first middle row stands relative to the area's top (positive above it): the rows above
    // it stay out of sight while the sheet loops.
    float Offset() const { return offset; }
    float SheetHeight() const { return sheetHeight; }
    float SliceHeight() const { return options.coinSize.y; }
    const std::vector<CoinRow>& Rows() const { return rows; }

protected:
    void OnUpdate() override;

private:
    void Build();
    void Place();

    // The sheet that moves.
    tivra::Ref<tivra::SceneObject> m_parentTransform;
    std::vector<CoinRow> rows;
    Stage m_currentState = Stage::None;
    // Where the sheet started its way in, and where it stands (as Offset()).
    float m_startY = 0;
    float offset = 0;
    float sheetHeight = 0;
    float lead = 0;       // the height of the rows above the first middle row
    float loopLeft = -1;  // Run's loop time; negative while nobody times it
};

}  // namespace Tivra3PrimeCommon
