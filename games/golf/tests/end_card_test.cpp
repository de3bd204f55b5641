// Golf's end card: it waits for the best scores before anything counts, its rows count eased in and out, and its
// tally ticks while a count runs, each gap 0.05 s give or take the presentation stream's jitter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/end_card.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {
namespace {

int Shown(const tivra::Label& label) {
    std::string digits;
    for (char c : label.Text()) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

TEST(GolfEndCard, TheCardWaitsForTheBestScoresThenCountsEachRowEasedInAndOut) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);  // no host: the best scores never come
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("EndCard");
    EndScreenLayout layout;
    layout.rows = {{"Par", "", 10000}, {"Drive", "", 240}};
    Tivra3PrimeCommon::EndScreen* card =
        Tivra3PrimeCommon::EndScreen::Build(tivra::Ui::Screen(scene), EndCardOptions(layout, false));
    card->SetRow(0, 10000);
    card->SetRow(1, 240);
    card->SetFinal(10240);
    card->Show();
    const auto step = [](int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); };
    step(4 * 60);
    const tivra::SceneObject* row = card->values[0]->Owner().Parent();
    EXPECT_FALSE(row->ActiveInHierarchy()) << "nothing shows while the best scores are on their way";
    EXPECT_EQ(Shown(*card->values[0]), 0);
    // The 5 s allowance, then the first row starts once the card has stood 0.65 s.
    int frames = 0;
    while (Shown(*card->values[0]) <= 0 && frames < 4 * 60) {
        step(1);
        ++frames;
    }
    EXPECT_TRUE(row->ActiveInHierarchy());
    EXPECT_GT(frames, 60) << "the rows waited for the best scores and then the card's first pause";
    // A quarter of the way through its 1.5 s, an eased count has shown far less than a quarter of the row.
    step(22);
    const int quarter = Shown(*card->values[0]);
    EXPECT_GT(quarter, 0);
    EXPECT_LT(quarter, 2000) << "an even count would be near 2,500";
    step(6 * 60);
    EXPECT_EQ(card->values[0]->Text(), "10,000");
    EXPECT_EQ(card->finalValue->Text(), "10,240");
    EXPECT_EQ(card->dailyBest->Text(), "???");
    EXPECT_FALSE(card->Counting());
    tivra::Engine::Get().Reset();
}

TEST(GolfEndCard, TheTallyTicksWhileACountRunsEachGapJitteredByTheStreamsDraw) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tally");
    auto* tally = scene.CreateObject("Tally")->AddComponent<EndCardTally>();
    int ticks = 0;
    std::vector<float> draws;
    float draw = 0.5f;
    tally->play = [&] { ++ticks; };
    EXPECT_FALSE(tally->MaybePlayTallySound(1.0)) << "no stream yet: no tick";
    tally->draw01 = [&] {
        draws.push_back(draw);
        return draw;
    };
    // Each tick sets the next 0.05 s on, less or more by half the jitter's spread at a draw of 0 or 1.
    draw = 0;
    EXPECT_TRUE(tally->MaybePlayTallySound(1.0));
    EXPECT_NEAR(tally->NextSoundTime(), 1.0 + 0.05 - 0.01, 1e-6);
    EXPECT_FALSE(tally->MaybePlayTallySound(1.03)) << "too soon";
    draw = 1;
    EXPECT_TRUE(tally->MaybePlayTallySound(1.045));
    EXPECT_NEAR(tally->NextSoundTime(), 1.045 + 0.05 + 0.01, 1e-6);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(draws.size(), 2u) << "one draw a tick, none for a tick refused";
    // Offered every 25 ms over a second, it ticks about every 50 ms.
    draw = 0.5f;
    ticks = 0;
    for (int i = 1; i <= 40; ++i) {
        tally->MaybePlayTallySound(2.0 + 0.025 * i);
    }
    EXPECT_GE(ticks, 13);
    EXPECT_LE(ticks, 21);
    // The counts share it: it runs while any has not ended, and ending one twice ends it once.
    auto first = tally->Begin();
    auto second = tally->Begin();
    EXPECT_EQ(tally->Running(), 2);
    first();
    first();
    EXPECT_EQ(tally->Running(), 1);
    second();
    EXPECT_EQ(tally->Running(), 0);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
