// The dash's time score on the HUD: it falls by "TS" points a tenth of a second, halves of a tenth going to the
// even one, and stops at 0 however large "TS" is. A round's counters: the penguins as "3/8", the rank as "2nd".

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/ui/hud_widgets.h"

namespace Tivra3PrimeGlaciby {
namespace {

struct PenguinHudTimer : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::SceneObject* o = tivra::Engine::Get().Scenes().CreateScene("Hud").CreateObject("Timer");
        label = o->AddComponent<tivra::Label>();
        timer = o->AddComponent<Timer>();
        timer->_timeLabelTMP = tivra::Ref(label);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    tivra::Label* label = nullptr;
    Timer* timer = nullptr;
};

TEST_F(PenguinHudTimer, TheTimeScoreFallsATenthAtATimeAndStopsAtZero) {
    struct Case {
        int lostPerTenth;
        float seconds;
        const char* shown;
    };
    const Case cases[] = {
        {2, 12.3f, "754"},           // 123 tenths of 2 points
        {1, 12.25f, "878"},          // 122.5 tenths go to the even 122
        {1, 150, "0"},               // past the whole 1000, never below 0
        {2'000'000'000, 0.2f, "0"},  // a huge loss stops at 0 rather than wrapping round
        {0, 40, "1,000"},            // no loss at all
    };
    for (const Case& c : cases) {
        timer->Initialize(1000, c.lostPerTenth);
        EXPECT_EQ(label->PlainText(), "1,000");
        timer->SetRunning(5);
        timer->Show(5 + c.seconds);
        EXPECT_EQ(label->PlainText(), c.shown) << c.lostPerTenth << " a tenth after " << c.seconds << " s";
    }
}

TEST(PenguinHudCounter, EachPatternWritesItsOwnText) {
    using P = UICounterDisplay::EPattern;
    const std::tuple<P, int, int, const char*> cases[] = {
        {P::XofY, 3, 8, "3/8"},
        {P::Xst, 1, 4, "1<size=50%><voffset=15>st"},
        {P::Xst, 22, 30, "22<size=50%><voffset=15>nd"},
        {P::Xst, 112, 200, "112<size=50%><voffset=15>th"},
    };
    for (const auto& [pattern, current, total, text] : cases) {
        EXPECT_EQ(UICounterDisplay::Text(pattern, current, total), text) << current;
    }
    EXPECT_THROW(UICounterDisplay::Text(P(7), 1, 2), std::logic_error) << "a pattern it does not know";
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
