#include "games/bingo/ui/whack_a_mole_screen.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLoteria {
namespace {

// A mole with its rising part, the sinking's end left to the caller.
struct Hole {
    Hole() {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Moles").CreateObject("Mole");
        mole = root->AddComponent<MoleTarget>();
        up = root->CreateChild("Animated");
        events = up->AddComponent<MuleTarget_AE>();
        up->SetActive(false);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    }
    ~Hole() { tivra::Engine::Get().Reset(); }
    MoleTarget* mole = nullptr;
    tivra::SceneObject* up = nullptr;
    MuleTarget_AE* events = nullptr;
};

TEST(BingoMole, AMoleIsUpForItsTimeSinksAndTakesOneHitAnAppearance) {
    Hole hole;
    MoleTarget& mole = *hole.mole;
    int hits = 0;
    mole.Show(1, EMuleTargetType::Shiny, [&](MoleTarget&) { ++hits; });
    EXPECT_EQ(mole.State(), EMuleTargetState::Shown);
    EXPECT_EQ(mole.Type(), EMuleTargetType::Shiny);
    mole.Tick(0.9f);
    EXPECT_EQ(mole.State(), EMuleTargetState::Shown);
    mole.Tick(0.2f);
    EXPECT_EQ(mole.State(), EMuleTargetState::Hiding);
    // Hit as it sinks, once.
    mole.OnPointerDown();
    mole.OnPointerDown();
    EXPECT_EQ(hits, 1);
    // Its sinking's end, as its rising part reports it, finding the mole above it.
    hole.events->OnHideComplete();
    EXPECT_EQ(mole.State(), EMuleTargetState::Hide);
    mole.OnPointerDown();
    EXPECT_EQ(hits, 1) << "a mole down takes no hits";
    // Shown again, it can be hit again; a sinking that never reports its end is ended after its polls.
    mole.Show(5, EMuleTargetType::Default, [&](MoleTarget&) { ++hits; });
    mole.OnPointerDown();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(mole.State(), EMuleTargetState::Hiding);
    for (int poll = 0; poll < MoleTarget::kHidePolls - 1; ++poll) {
        mole.Tick(MoleTarget::kHidePollSeconds);
    }
    EXPECT_EQ(mole.State(), EMuleTargetState::Hiding);
    mole.Tick(MoleTarget::kHidePollSeconds);
    EXPECT_EQ(mole.State(), EMuleTargetState::Hide);
    // Disabled while up, it is down.
    mole.Show(5, EMuleTargetType::Chili, {});
    mole.Owner().SetActive(false);
    EXPECT_EQ(mole.State(), EMuleTargetState::Hide);
}

TEST(BingoMole, AScreenWithEveryMoleUpStillGivesItsLastPick) {
    Hole hole;
    WhackamuleMinigameScreenBase* screen = hole.mole->Owner().AddComponent<WhackamuleMinigameScreenBase>();
    screen->_moles = {tivra::Ref(hole.mole)};
    EXPECT_EQ(screen->GetRandomMole(), hole.mole);
    hole.mole->Show(5, EMuleTargetType::Default, {});
    EXPECT_EQ(screen->MolesShown(), 1);
    EXPECT_EQ(screen->GetRandomMole(), hole.mole) << "the last pick, all the same";
    screen->_moles.clear();
    EXPECT_EQ(screen->GetRandomMole(), nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
