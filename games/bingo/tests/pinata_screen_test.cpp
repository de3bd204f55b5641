/*
 * Tests the pinata screen's two halves without drawing a frame: where new pinatas are placed, and
 * how one falls, takes a touch and reports reaching its limit. Time passes only through the steps
 * handed to Tick, so the positions can be worked out by hand.
 */
#include "games/bingo/ui/pinata_screen.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoPinatas, PinatasStandInRowsOfThreeAndOneFallingPastTheFloorStopsAndReportsIt) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Ui canvas = tivra::Ui::Screen(tivra::Engine::Get().Scenes().CreateScene("Pinatas"), "Canvas");
    tivra::Ui field = canvas.Child("Field");
    auto* screen = field.Add<PinataMinigameScreenBase>().TryGet();
    // Three to a row, each in its own column; the fourth opens the next row, 450 design units (225 points) up.
    const float column = screen->spawnWidth / 3;
    // Integer division gives the row and the remainder the column: the fifth position (i = 4)
    // belongs to the middle column of the second row. Heights vary within 150, less than the 225
    // between rows, so rows can't overlap.
    for (int i = 0; i < 6; ++i) {
        const tivra::Vec2 at = screen->GetRandomizedPosition();
        const float left = screen->spawnLeft + column * float(i % 3);
        EXPECT_GE(at.x, left) << i;
        EXPECT_LE(at.x, left + column - 25) << i;
        const float row = screen->spawnBottom + 225 * float(i / 3);
        EXPECT_GE(at.y, row) << i;
        EXPECT_LT(at.y, row + 150) << i;
    }
    // A piñata falls at its speed, turning, and past its floor stops and calls back once.
    tivra::Ui root = field.Child("Pinata");
    root.At({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* pinata = root.Object()->AddComponent<BreakablePinata>();
    pinata->_rectTransform = tivra::Ref(&root.Rect());
    pinata->_rotationRT = tivra::Ref(&root.Child("Spin").Rect());
    int pressed = 0, fell = 0;
    pinata->Initialize({0, 100}, 50, 1, true, [&](BreakablePinata&) { ++pressed; });
    pinata->SetLimit(-10, [&](BreakablePinata&) { ++fell; });
    EXPECT_TRUE(pinata->Running);
    EXPECT_TRUE(pinata->IsShiny);
    pinata->Tick(1);
    EXPECT_FLOAT_EQ(pinata->_rectTransform->anchoredPosition.y, 50);
    pinata->OnPointerDown();
    EXPECT_EQ(pressed, 1);
    // From 100 at speed 50 the first second left it at 50, and 1.5 more take it to -25, past the
    // limit of -10. The extra tick after it shows that the fall isn't reported twice.
    pinata->Tick(1.5f);
    pinata->Tick(1);
    EXPECT_FALSE(pinata->Running);
    EXPECT_EQ(fell, 1);
    pinata->OnPointerDown();
    EXPECT_EQ(pressed, 1) << "a fallen piñata takes no touches";
    // Clears the scene while the counters its callbacks refer to still exist.
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
