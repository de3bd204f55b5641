// The screens' canvas on each shape of screen: a squat portrait screen keeps a phone's column, no smaller than nine
// tenths; a phone, a taller one and a landscape screen keep the canvas's own blend.

#include "tournament/mode/tournament_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TivSuperTournament {
namespace {

TEST(TournamentLayout, ASquatPortraitScreenKeepsAPhonesColumnNoSmallerThanNineTenths) {
    const tivra::Vec2 reference{540, 1170};
    struct Case {
        tivra::Vec2 screen;
        float scale;   // the interface's drawn size
        float height;  // the canvas's height in its own units, where it changes
    };
    auto scaleFor = [&](tivra::Vec2 screen, float match) {
        const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
        return std::exp2(lw + (lh - lw) * match);
    };
    for (const Case& c : {Case{{810, 1080}, 1080.0f / 1170, 1170}, Case{{720, 960}, 0.9f, 960 / 0.9f},
                          Case{{540, 1170}, 1, 1170}, Case{{540, 1260}, scaleFor({540, 1260}, 0.5f), 0},
                          Case{{1170, 540}, 1, 0}, Case{{960, 720}, scaleFor({960, 720}, 0.5f), 0}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const float match = TournamentLayout::ColumnMatch(c.screen, reference, 0.5f);
        const float scale = scaleFor(c.screen, match);
        EXPECT_NEAR(scale, c.scale, 1e-4f);
        if (c.height > 0) {
            EXPECT_NEAR(c.screen.y / scale, c.height, 0.5f);
            EXPECT_GE(c.screen.x / scale, 540 - 0.5f) << "the column fits across";
        }
    }
}

}  // namespace
}  // namespace TivSuperTournament
