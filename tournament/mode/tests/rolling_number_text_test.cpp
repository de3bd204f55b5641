// The score's odometer: changed digits roll down into their places while the others stand, numbers lining up from
// the right, and the roll ends on the plain number.

#include "tournament/mode/lobby/rolling_number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/lobby/player_token.h"

namespace TivSuperTournament {
namespace {

struct RollingFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        // Laid out as in a game, so that the score's box has the size its builder gave it.
        tivra::InterfaceSystem::Install();
        tivra::Display::SetSize(540, 1170);
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("RollingTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            tivra::Ui box = canvas.Child("Score");
            box.At({0.5f, 0.5f}, {0, 0}, {200, 40});
            tivra::Label* label = box.Text("").TryGet();
            auto* rolling = box.Object()->AddComponent<RollingNumberText>();
            rolling->Text = tivra::Ref(label);
            rolling->RollHeight = 20;
        });
        scene = &tivra::Engine::Get().Scenes().LoadNow("RollingTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(2, 1.0f / 60);
        rolling = scene->FindComponents<RollingNumberText>().front();
        label = rolling->Text.TryGet();
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("RollingTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    // Where the label draws glyph i's first corner.
    tivra::Vec2 Drawn(size_t i) {
        const tivra::TextLayout& layout = label->Layout();
        tivra::Vec2 corners[4] = {layout.glyphs[i].pen, {}, {}, {}};
        if (label->glyphModifier) {
            label->glyphModifier(i, corners);
        }
        return corners[0];
    }
    tivra::Scene* scene = nullptr;
    RollingNumberText* rolling = nullptr;
    tivra::Label* label = nullptr;
};

TEST_F(RollingFixture, ChangedDigitsRollIntoTheirPlacesAndTheRollEndsOnThePlainNumber) {
    rolling->RollToValue(980);  // the first value stands at once
    EXPECT_EQ(label->Text(), "980");
    EXPECT_FALSE(rolling->Rolling());

    rolling->RollToValue(1200);
    ASSERT_TRUE(rolling->Rolling());
    // The new number, then the old characters of the places that change ("980" under "1,200" from the right: the
    // 9 under the 2 and the 8 under the first 0 slide out; the last 0 stays).
    EXPECT_EQ(label->Text().substr(0, 5), "1,200");
    tivra::Engine::Get().StepFrames(15, 1.0f / 60);  // half of the 0.5 s
    const float p = rolling->CurrentProgress;
    EXPECT_NEAR(p, 0.5f, 0.05f);
    // The last place, 0 over 0, stands in its place; the one before it, 8 -> 0, comes down from above while the 8
    // goes down out of it.
    const tivra::Vec2 place = rolling->Digits[3].LowerLeft;
    EXPECT_FALSE(rolling->Digits[4].IsRolling);
    EXPECT_NEAR(Drawn(4).y, rolling->Digits[4].LowerLeft.y, 0.01f);
    ASSERT_TRUE(rolling->Digits[3].IsRolling);
    EXPECT_EQ(rolling->Digits[3].From, U'8');
    EXPECT_NEAR(Drawn(3).x, place.x, 0.01f);
    EXPECT_NEAR(Drawn(3).y, place.y + 20 * (1 - p), 0.01f);
    const size_t old8 = static_cast<size_t>(rolling->Digits[3].FromChar);
    EXPECT_EQ(label->Text()[old8], '8');
    EXPECT_NEAR(Drawn(old8).x, place.x, 0.01f);
    EXPECT_NEAR(Drawn(old8).y, place.y - 20 * p, 0.01f);
    // A place the old number did not have rolls its digit in with nothing going out.
    EXPECT_TRUE(rolling->Digits[0].IsRolling);
    EXPECT_EQ(rolling->Digits[0].FromChar, -1);

    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    EXPECT_FALSE(rolling->Rolling());
    EXPECT_EQ(label->Text(), "1,200");
    EXPECT_FALSE(label->glyphModifier);
}

TEST_F(RollingFixture, AnInactiveLabelTakesItsNumberAtOnceAndANewRollStartsFromWhereTheLastWasGoing) {
    rolling->RollToValue(5);
    rolling->RollToValue(17);
    tivra::Engine::Get().StepFrames(5, 1.0f / 60);
    rolling->RollToValue(23);
    EXPECT_EQ(rolling->LastStr, "17");
    EXPECT_EQ(label->Text().substr(0, 2), "23");
    rolling->Owner().SetActive(false);
    rolling->RollToValue(40);
    EXPECT_EQ(label->Text(), "40");
    EXPECT_FALSE(rolling->Rolling());
}

// The roll leaves a trail in the log: the places taken, the roll begun and, when traced, each sample's places per
// character, a changing one with where its old and new glyphs stand, a standing one as fixed.
TEST_F(RollingFixture, ARollLogsItsPlacesAndEverySample) {
    tivra::LogCapture log;
    rolling->RollToValue(15);
    EXPECT_TRUE(log.Contains("Init: 15"));
    EXPECT_TRUE(log.Contains("Character[1] X:"));
    EXPECT_TRUE(log.Contains(" c:5"));
    log.Clear();
    rolling->RollToValue(17);
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_TRUE(log.Contains("BeginRoll: 17"));
    EXPECT_FALSE(log.Contains("Sample:")) << "an untraced roll keeps its frames out of the log";
    log.Clear();
    rolling->TraceSamples = true;
    rolling->RollToValue(19);
    EXPECT_TRUE(log.Contains("BeginRoll: 19"));
    EXPECT_TRUE(log.Contains("Sample:0 -- Digit[0] 1->1 Progress: 1 FIXED fromLL:"));
    EXPECT_TRUE(log.Contains(" -- Digit[1] 7->9 Progress: 0 fromLL:"));
    EXPECT_TRUE(log.Contains(" toLL:"));
    rolling->Owner().SetActive(false);
    log.Clear();
    rolling->RollToValue(12);
    EXPECT_TRUE(log.Contains("Snap: 12"));
    EXPECT_EQ(label->Text(), "12");
    EXPECT_EQ(rolling->LastStr, "12");
    rolling->EnsureDigits(1);
    EXPECT_EQ(rolling->Digits.size(), 2u);
    rolling->EnsureDigits(4);
    EXPECT_EQ(rolling->Digits.size(), 4u);
}

// An auto-sized label takes, at each shown number, the largest size in tenths at which the number fits its box
// (never above its first size, and sized from that each time); a number that fits at no size takes the least.
TEST_F(RollingFixture, AnAutoSizedNumberTakesTheLargestSizeThatFitsItsBox) {
    label->style.size = 60;
    label->style.minSize = 10;
    label->style.wrap = false;
    rolling->AutoSize = true;
    const tivra::RectF box = label->Owner().GetComponent<tivra::RectTransform>()->Rect();
    // Whether the shown text fits the box at this size.
    auto fits = [&](float size) {
        const float was = label->style.size;
        label->style.size = size;
        const tivra::Vec2 wanted = label->PreferredSize(0);
        label->style.size = was;
        return wanted.x <= box.width && wanted.y <= box.height;
    };
    std::vector<float> sizes;
    for (const char* text : {"7", "1,234,567,890,123,456", "12"}) {
        rolling->Init(text);
        const float size = rolling->FontSize;
        sizes.push_back(size);
        EXPECT_FLOAT_EQ(label->style.size, size) << text;
        EXPECT_NEAR(size * 10, std::round(size * 10), 1e-3f) << text << ": not a multiple of a tenth";
        EXPECT_LE(size, 60) << text;
        // (Rounded to the nearest tenth, the size may reach past the box by less than a tenth's worth.)
        EXPECT_TRUE(fits(size - 0.1f)) << text;
        EXPECT_TRUE(size == 60 || !fits(size + 0.2f)) << text << ": a larger size would have fitted";
    }
    EXPECT_LT(sizes[1], sizes[0]);
    EXPECT_FLOAT_EQ(sizes[2], sizes[0]) << "sized from the shrunken size rather than the first";
    ASSERT_EQ(box.width, 200) << "the box as built";
    rolling->Init("1,234,567,890,123,456,789,012,345,678,901,234,567,890");
    EXPECT_FLOAT_EQ(rolling->FontSize, 10) << "nothing fits: the least size";
}

// A token's box waiting for its score shows "-" once: every refresh of the waiting token asks again, and each ask
// would lay the dash out and log it anew.
TEST_F(RollingFixture, AScoreBoxThatAlreadyWaitsIsLeftAsItStands) {
    auto* box = rolling->Owner().AddComponent<PlayerTokenScoreBox>();
    box->RollingScore = tivra::Ref(rolling);
    tivra::LogCapture log;
    auto dashes = [&log] {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [](const tivra::LogCapture::Line& line) { return line.text == "Init: -"; });
    };
    box->ShowNoScore();
    box->ShowNoScore();
    EXPECT_EQ(label->Text(), "-");
    EXPECT_EQ(dashes(), 1);
    box->UpdateScore(40);
    box->ShowNoScore();
    EXPECT_EQ(label->Text(), "-");
    EXPECT_EQ(dashes(), 2) << "a box that showed a score waits again";
}

}  // namespace
}  // namespace TivSuperTournament
