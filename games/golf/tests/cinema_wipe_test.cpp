// The white wipe's end events: raised once as each fade ends, which the interface waits on to begin the course.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/cinema_wipe.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfCinemaWipe, EachFadeRaisesItsEndOnceAsItEnds) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Wipe");
    CinemaWipe* wipe = CinemaWipe::Build(tivra::Ui::Screen(scene), "CinemaWipe", tivra::Color::White(), 0);
    int to = 0, from = 0;
    wipe->fadeToEnded.Add([&] { ++to; });
    wipe->fadeFromEnded.Add([&] { ++from; });
    wipe->FadeTo(0.6f);
    tivra::Engine::Get().StepFrames(30);
    EXPECT_EQ(to, 0) << "half way";
    tivra::Engine::Get().StepFrames(60);
    EXPECT_EQ(to, 1) << "once, as it covers";
    EXPECT_TRUE(wipe->Covered());
    wipe->FadeFrom(0);
    EXPECT_EQ(from, 1) << "a fade of no length ends at once";
    EXPECT_EQ(to, 1);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
