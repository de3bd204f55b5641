// The cabinet's bulbs: laid out along the waypoints in proportion to the segments, and the patterns that game
// events start, of which a spin never cuts a celebration short.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/tests/framework_fixture.h"
#include "games/slotsdice/ui/light_strip.h"

namespace Tivra3PrimeSlotsDice::testing {
namespace {

class Lights : public TivProto::testing::FrameworkTest {
protected:
    LightStrip* Make(std::vector<tivra::Vec2> waypoints, int count) {
        return tivra::Instantiate([&] {
            auto* strip = scene->CreateObject("Strip")->AddComponent<LightStrip>();
            strip->m_waypoints = std::move(waypoints);
            strip->m_lightCount = count;
            strip->AuthorPatterns();
            return strip;
        });
    }
};

TEST_F(Lights, LampsSpreadOverTheSegmentsByTheirLengthsAndTheLastSegmentEndsWithOne) {
    LightStrip* strip = Make({{0, 0}, {30, 0}, {30, 10}}, 8);
    strip->Initialise();
    ASSERT_EQ(strip->Lights().size(), 9u);
    auto at = [&](size_t i) {
        return strip->Lights()[i].m_image->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    };
    EXPECT_EQ(at(0), tivra::Vec2(0, 0));
    EXPECT_EQ(at(5), tivra::Vec2(25, 0));
    EXPECT_EQ(at(6), tivra::Vec2(30, 0));
    EXPECT_EQ(at(8), tivra::Vec2(30, 10));
    strip->Initialise();  // once only
    EXPECT_EQ(strip->Lights().size(), 9u);
}

TEST_F(Lights, ASpinStartsOnlyOverAnIdleEffectAndAnEffectPlaysItsPatternsThenTheDefault) {
    LightStrip* strip = Make({{-100, 0}, {100, 0}}, 10);
    strip->m_idleLightPatternChance = 0;
    strip->Initialise();
    strip->SetPattern(PatternEffectType::Yatzy);
    strip->SetPattern(PatternEffectType::Roll);
    EXPECT_EQ(strip->Previous(), PatternEffectType::Yatzy);
    ASSERT_NE(strip->CurrentPattern(), nullptr);
    EXPECT_EQ(strip->CurrentPattern()->m_name, "Jackpot");
    // Jackpot, then Party, then back to the default's marquee.
    bool party = false;
    for (int i = 0; i < 600 && strip->Previous() != PatternEffectType::Default; ++i) {
        strip->Step(1.0f / 60);
        party = party || (strip->CurrentPattern() && strip->CurrentPattern()->m_name == "Party");
    }
    EXPECT_TRUE(party);
    EXPECT_EQ(strip->Previous(), PatternEffectType::Default);
    EXPECT_EQ(strip->CurrentPattern()->m_name, "Marquee");
    // A lamp lit by a full-strip section while it fades.
    bool lit = false;
    for (int i = 0; i < 60; ++i) {
        strip->Step(1.0f / 60);
        lit = lit || strip->Lights()[0].m_colorCount > 0;
    }
    EXPECT_TRUE(lit);
    strip->SetPattern(PatternEffectType::Roll);
    EXPECT_EQ(strip->Previous(), PatternEffectType::Roll);
    // With no idle chance the default never leaves by itself.
    strip->SetPattern(PatternEffectType::Default);
    for (int i = 0; i < 600; ++i) {
        strip->Step(1.0f / 60);
    }
    EXPECT_EQ(strip->Previous(), PatternEffectType::Default);
    EXPECT_EQ(strip->CurrentPatternEffect()->m_name, "Default");
    // Each pattern's end reaches the strip only while it is active.
    strip->Owner().SetActive(false);
    EXPECT_EQ(strip->m_lightPattern[0].OnReset.Count(), 0u);
    strip->Owner().SetActive(true);
    EXPECT_EQ(strip->m_lightPattern[0].OnReset.Count(), 1u);
}

TEST_F(Lights, BackToTheDefaultTheRunningPatternPlaysToItsEndAndTheEffectsNextIsSkipped) {
    LightStrip* strip = Make({{-100, 0}, {100, 0}}, 10);
    strip->m_idleLightPatternChance = 0;
    strip->Initialise();
    strip->SetPattern(PatternEffectType::Yatzy);
    strip->ResetPatternToDefault();
    EXPECT_EQ(strip->CurrentPattern()->m_name, "Jackpot");
    EXPECT_EQ(strip->Previous(), PatternEffectType::Default);
    bool party = false;
    for (int i = 0; i < 600 && strip->CurrentPattern()->m_name == "Jackpot"; ++i) {
        strip->Step(1.0f / 60);
        party = party || strip->CurrentPattern()->m_name == "Party";
    }
    EXPECT_FALSE(party);
    EXPECT_EQ(strip->CurrentPattern()->m_name, "Marquee");
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
