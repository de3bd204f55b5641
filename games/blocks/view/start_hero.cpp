#include "games/blocks/view/start_hero.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/view/palette.h"

namespace Tivra3PrimeTilepath {

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 3;
constexpr float kCell = 36;
constexpr float kGap = 5;

// A cell's centre in the picture, column from the left and row from the bottom.
tivra::Vec2 CellAt(int column, int row) {
    const float width = kColumns * (kCell + kGap) - kGap;
    return {-width / 2 + kCell / 2 + float(column) * (kCell + kGap), float(row) * (kCell + kGap) - kCell};
}

void Cell(tivra::Ui parent, tivra::Vec2 at, const tivra::BoxLook& look) {
    tivra::Ui cell = parent.Child("Cell");
    cell.At({0.5f, 0.5f}, at, {kCell, kCell});
    cell.Box(look)->raycastTarget = false;
}

}  // namespace

StartHero* StartHero::Build(tivra::Ui parent, tivra::Vec2 centre) {
    tivra::Ui root = parent.Child("Hero");
    root.At({0.5f, 0.5f}, centre, {kColumns * (kCell + kGap), 4 * (kCell + kGap)});
    auto* hero = root.Object()->AddComponent<StartHero>();
    // The board's corner: the bottom row full but for the two cells the piece will take, a few blocks above.
    static const int kFilled[kRows][kColumns] = {
        {4, 4, 7, 7, -2, -2, 3},
        {0, 6, -1, -1, -1, -1, 3},
        {-1, 6, -1, -1, -1, -1, -1},
    };
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int colour = kFilled[row][column];
            // -2: the cells under the piece, lit with its shadow.
            const tivra::BoxLook look = colour >= 0    ? Palette::CellLook(colour)
                                        : colour == -2 ? Palette::PreviewLook(1, true)
                                                       : Palette::EmptyCellLook();
            Cell(root, CellAt(column, row), look);
        }
    }
    // The L piece two rows over the gap: its foot would fill the bottom row and clear it.
    tivra::Ui piece = root.Child("Piece");
    piece.At({0.5f, 0.5f}, {0, 0}, {kColumns * (kCell + kGap), 4 * (kCell + kGap)});
    for (auto [column, row] : {std::pair{4, 2}, std::pair{5, 2}, std::pair{4, 3}, std::pair{4, 4}}) {
        Cell(piece, CellAt(column, row) + tivra::Vec2(0, 12), Palette::CellLook(1));
    }
    hero->piece = tivra::Ref<tivra::SceneObject>(piece.Object());
    return hero;
}

void StartHero::OnUpdate() {
    tivra::SceneObject* shown = piece.TryGet();
    auto* rect = shown ? shown->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    age += tivra::Time::DeltaTime();
    const float phase = std::fmod(age, period) / period;
    rect->anchoredPosition = rest + tivra::Vec2(0, amplitude * 0.5f * (1 - std::cos(phase * 6.2831853f)));
}

}  // namespace Tivra3PrimeTilepath
