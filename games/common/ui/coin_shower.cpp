/*
 * Plans a sheet of coin rows, builds it as child objects and moves it by changing one vertical
 * position. StartMove and StartMainEffect build the sheet when there is none yet; OnUpdate then
 * advances `offset` according to the stage, and Place copies it to the sheet. An offset of 0 puts
 * the first middle row at the area's top, and `lead` converts this to the position of the sheet's
 * own top edge. Run adds a countdown that runs in the loop stage, while EndMove and Stop end the
 * shower from outside.
 */
#include "games/common/ui/coin_shower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeCommon {

using tivra::Color;
using tivra::Vec2;

// An area of 540 by 1170 with 64 point coins gives ceil(8.44) = 9 columns and ceil(18.28) + 2 = 21
// middle rows, 26 rows in all with the default sparse ones. Coin sides below 1 count as 1, which
// keeps the divisions by them finite.
std::vector<CoinRow> PlanCoinSheet(Vec2 area, const CoinShowerOptions& options,
                                   const std::function<float(float, float)>& random) {
    std::vector<CoinRow> rows;
    const float w = std::max(1.0f, options.coinSize.x);
    const float h = std::max(1.0f, options.coinSize.y);
    const int columns = int(std::ceil(std::max(0.0f, area.x) / w));
    auto full = [&](CoinKind kind) { rows.push_back({.kind = kind, .count = columns}); };
    auto sparse = [&] {
        CoinRow row{.kind = CoinKind::Extra};
        row.gap = random(options.spacing.x * w, options.spacing.y * h);
        // With a gap of 19.2 and 64 point coins, 540 points give ceil(6.49) = 7, and the default
        // multipliers draw between 2.8 and 5.6, so 3 to 6 coins stand in the row.
        const float fit = std::ceil(std::max(0.0f, area.x) / (row.gap + w));
        row.count = int(std::ceil(random(fit * options.rowMultiplier.x, fit * options.rowMultiplier.y)));
        row.left = std::trunc(random(options.paddingX.x * w, options.paddingX.y * h));
        row.top = std::trunc(random(options.paddingY.x * w, options.paddingY.y * h));
        rows.push_back(row);
    };
    for (int i = 0; i < options.upperSparseRows; ++i) {
        sparse();
    }
    full(CoinKind::Top);
    const int middle = int(std::ceil(std::max(0.0f, area.y) / h)) + std::max(0, options.additionalRows);
    for (int i = 0; i < middle; ++i) {
        full(CoinKind::Middle);
    }
    full(CoinKind::End);
    for (int i = 0; i < options.lowerSparseRows; ++i) {
        sparse();
    }
    return rows;
}

namespace {

void GoldCoin(tivra::Ui cell, CoinKind kind) {
    // The extras are a little paler, as if further away.
    const float fade = kind == CoinKind::Extra ? 0.75f : 1.0f;
    const Vec2 size = cell.Rect().sizeDelta;
    const float d = std::min(size.x, size.y) * 0.86f;
    tivra::Ui disc = cell.Child("Coin");
    disc.At({0.5f, 0.5f}, {0, 0}, {d, d});
    disc.Box({.top = Color::Hex(0xffe27a).WithAlpha(fade),
              .bottom = Color::Hex(0xd48a0c).WithAlpha(fade),
              .radius = d / 2,
              .borderWidth = 3,
              .border = Color::Hex(0x9a5b00).WithAlpha(fade),
              .gloss = 0.35f})
        ->raycastTarget = false;
    tivra::Ui face = disc.Child("Face");
    face.At({0.5f, 0.5f}, {0, 0}, {d * 0.58f, d * 0.58f});
    face.Box({.top = Color::Hex(0xf5b82e).WithAlpha(fade),
              .bottom = Color::Hex(0xffe9a0).WithAlpha(fade),
              .radius = d * 0.29f})
        ->raycastTarget = false;
}

}  // namespace

void CoinShowerScroll::Build() {
    tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>();
    const Vec2 area = rect && rect->laidOut ? rect->Size() : Vec2{540, 1170};
    // The guard hands back the first bound when a range is empty or reversed, as can happen when
    // the coin is wider than it is high.
    rows =
        PlanCoinSheet(area, options, [](float a, float b) { return a < b ? tivra::UnseededRandom::Range(a, b) : a; });
    tivra::Ui sheetUi = tivra::Ui(&Owner()).Child("Sheet");
    m_parentTransform = tivra::Ref<tivra::SceneObject>(sheetUi.Object());
    const Vec2 coin = options.coinSize;
    float y = 0;
    for (const CoinRow& row : rows) {
        tivra::Ui line = sheetUi.Child("Row");
        line.At({0, 1}, {0, -y}, {area.x, row.Height(coin.y)});
        line.Rect().pivot = {0, 1};
        for (int c = 0; c < row.count; ++c) {
            tivra::Ui cell = line.Child("Cell");
            cell.At({0, 1}, {row.left + float(c) * (coin.x + row.gap), -row.top}, coin);
            cell.Rect().pivot = {0, 1};
            if (options.coin) {
                options.coin(cell, row.kind);
            } else {
                GoldCoin(cell, row.kind);
            }
        }
        y += row.Height(coin.y);
    }
    sheetHeight = y;
    // With 64 point coins, one sparse row with a top inset of 10 and the row of top coins give 74
    // + 64 = 138.
    lead = 0;
    for (const CoinRow& row : rows) {
        if (row.kind == CoinKind::Middle) {
            break;
        }
        lead += row.Height(coin.y);
    }
    sheetUi.At({0.5f, 1}, {0, 0}, {area.x, sheetHeight});
    sheetUi.Rect().pivot = {0.5f, 1};
    sheetUi.Object()->SetActive(false);
}

void CoinShowerScroll::Place() {
    if (tivra::SceneObject* s = m_parentTransform.TryGet()) {
        s->SetActive(m_currentState != Stage::None);
        if (auto* rect = s->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, offset + lead};
        }
    }
}

// Once Place adds `lead`, the start becomes exactly sheetHeight for a falling sheet and
// -sheetHeight for a rising one.
void CoinShowerScroll::StartMove() {
    if (!m_parentTransform) {
        Build();
    }
    // The sheet starts wholly above the area, its bottom row at the top edge.
    m_startY = m_scrollOffset <= 0 ? sheetHeight - lead : -sheetHeight - lead;
    offset = m_startY;
    m_currentState = Stage::MoveFromStart;
    Place();
}

void CoinShowerScroll::StartMainEffect() {
    if (!m_parentTransform) {
        Build();
    }
    m_currentState = Stage::Loop;
    offset = 0;
    Place();
}

// Leaving during the way in is allowed: the sheet goes on from where it stands and screenFull is
// not called. A hidden sheet stays hidden.
void CoinShowerScroll::EndMove() {
    if (m_currentState != Stage::None) {
        m_currentState = Stage::MoveToEnd;
    }
}

void CoinShowerScroll::Run(float loopSeconds) {
    StartMove();
    // A negative time would mean no countdown, so it becomes 0, which ends the loop on its first
    // frame.
    loopLeft = std::max(0.0f, loopSeconds);
}

void CoinShowerScroll::Stop() {
    m_currentState = Stage::None;
    loopLeft = -1;
    Place();
}

void CoinShowerScroll::OnUpdate() {
    if (m_currentState == Stage::None) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    const float step = m_scrollOffset * dt;
    switch (m_currentState) {
        case Stage::MoveFromStart:
            offset += step;
            if (m_scrollOffset <= 0 ? offset <= 0 : offset >= 0) {
                m_currentState = Stage::Loop;
                // The overshoot is dropped and the stage is set before the callback, so a callback
                // that calls EndMove or Stop has the last word.
                offset = 0;
                if (screenFull) {
                    screenFull();
                }
            }
            break;
        // The remainder keeps the sign of the movement: at -50 a step of -22 gives -72, which
        // becomes -8 with 64 point rows.
        case Stage::Loop:
            // Whole slices at a time, so the uniform middle rows scroll without a seam.
            offset = std::fmod(offset + step, SliceHeight());
            if (loopLeft >= 0) {
                loopLeft -= dt;
                if (loopLeft <= 0) {
                    loopLeft = -1;
                    m_currentState = Stage::MoveToEnd;
                }
            }
            break;
        case Stage::MoveToEnd: {
            offset += step;
            tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>();
            const float area = rect && rect->laidOut ? rect->Size().y : 1170;
            // Falling, the sheet is gone once its top edge is below the area's foot; rising, once
            // its bottom edge is above the area's top.
            if (m_scrollOffset <= 0 ? offset + lead < -area : offset + lead > sheetHeight) {
                m_currentState = Stage::None;
                if (screenClear) {
                    screenClear();
                }
            }
            break;
        }
        case Stage::None:
            break;
    }
    Place();
}

}  // namespace Tivra3PrimeCommon
