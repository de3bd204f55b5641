#include <gtest/gtest.h>

#include "framework/replay/replay_touch_indicator.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

class TouchOverlayTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        overlay = scene->CreateObject("Overlay")->AddComponent<ReplayTouchIndicator>();
    }
    ReplayTouchIndicator* overlay = nullptr;
};

TEST_F(TouchOverlayTest, ALiftedFingerFadesOutOverAFifthOfASecond) {
    overlay->Advance(9.9f, {{0, {100, 200}}});
    EXPECT_EQ(overlay->cursors[0].alpha, 1.0f);
    overlay->Advance(10.0f, {});
    overlay->Advance(10.1f, {});
    EXPECT_NEAR(overlay->cursors[0].alpha, 0.5f, 1e-4);
    // The same finger again takes a free cursor while the old one finishes its fade.
    overlay->Advance(10.1f, {{0, {50, 60}}});
    EXPECT_EQ(overlay->touchToCursorMap[1], 1);
    overlay->Advance(10.2f, {{0, {50, 60}}});
    EXPECT_EQ(overlay->cursors[0].alpha, 0.0f);
    EXPECT_FALSE(overlay->cursorInUse[0]);
    EXPECT_EQ(overlay->cursors[1].alpha, 1.0f);
}

TEST_F(TouchOverlayTest, MoreFingersThanCursorsTakeThemOverInTurn) {
    overlay->cursorCount = 3;
    overlay->cursors.clear();
    overlay->Advance(1, {{0, {1, 1}}, {1, {2, 2}}, {2, {3, 3}}, {3, {4, 4}}});
    EXPECT_EQ(overlay->touchToCursorMap[4], 1);  // the fourth finger takes the next busy cursor
    EXPECT_EQ(overlay->cursors[1].position, tivra::Vec2(4, 4));
}

TEST_F(TouchOverlayTest, CursorsAreDrawnIntoTheRecordedFrame) {
    overlay->Advance(1, {{0, {20, 10}}});
    std::vector<uint8_t> frame(64 * 48 * 4, 0);
    overlay->DrawInto(frame, 64, 48);
    // Screen y counts from the bottom, rows from the top: the finger at y 10 lands on row 37.
    const uint8_t* centre = &frame[size_t((37 * 64 + 20) * 4)];
    EXPECT_GT(centre[0], 150);
    EXPECT_EQ(frame[0], 0);
}

}  // namespace
}  // namespace TivProto
