// The result banner: it opens to the height of the blocks it shows (the sign only for the top result or a banner
// that always shows it) over a quarter second, folds to nothing on a hide, and a hard close resets it at once; the
// interface closes its banners when the world's hub says a round's game starts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/round_start.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_ui.h"

namespace TivSuperTournament {
namespace {

struct BannerFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("BannerTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            SuperTournamentBanner::Build(canvas, "Plain", "MISSED THE CUT", "Below the line.", "", false);
            SuperTournamentBanner::Build(canvas, "Signed", "YOU WON!", "The tournament is yours.", "CHAMPION", true);
        });
        scene = &scenes.LoadNow("BannerTest", tivra::LoadMode::Additive);
        Step(2);
        for (auto* b : scene->FindComponents<SuperTournamentBanner>()) {
            (b->alwaysShowSign ? signed_ : plain) = b;
        }
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("BannerTest");
        Step(2);
        tivra::Engine::Get().Reset();
    }
    static void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    static float Height(tivra::Ref<tivra::SceneObject>& block) { return tivra::PreferredSizeOf(*block, 0).y; }
    static float RootHeight(SuperTournamentBanner& b) {
        return b.Root->GetComponent<tivra::RectTransform>()->sizeDelta.y;
    }
    tivra::Scene* scene = nullptr;
    SuperTournamentBanner* plain = nullptr;
    SuperTournamentBanner* signed_ = nullptr;
};

TEST_F(BannerFixture, OpensToTheBlocksItShowsAndFoldsAwayInAQuarterSecond) {
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(signed_, nullptr);
    // Every banner begins closed.
    for (auto* b : {plain, signed_}) {
        EXPECT_FALSE(b->IsOpen());
        EXPECT_FALSE(b->Root->ActiveSelf());
        EXPECT_EQ(b->FlexHeight(), 0);
    }
    struct Case {
        SuperTournamentBanner* banner;
        int rank;
        bool sign;
    };
    for (const Case& c : {Case{plain, 1, false}, Case{plain, 0, true}, Case{signed_, 1, true}}) {
        SCOPED_TRACE(c.banner->titleText->PlainText() + " rank " + std::to_string(c.rank));
        c.banner->HardClose();
        c.banner->PopulateAndShow({c.rank, 0, false});
        Step(1);
        ASSERT_TRUE(c.banner->IsOpen());
        EXPECT_EQ(c.banner->block_Sign->ActiveSelf(), c.sign);
        EXPECT_EQ(c.banner->obj_GoldGradient->ActiveSelf(), c.rank == 0);
        const float open = Height(c.banner->block_BannerText) + Height(c.banner->block_Spacer) +
                           Height(c.banner->block_SubText) + (c.sign ? Height(c.banner->block_Sign) : 0);
        EXPECT_FLOAT_EQ(c.banner->OpenHeight(), open);
        // Easing in: well under half the way at about half the time, there at a quarter second.
        Step(6);
        EXPECT_GT(c.banner->FlexHeight(), 0);
        EXPECT_LT(c.banner->FlexHeight(), open / 2);
        Step(9);
        EXPECT_FLOAT_EQ(c.banner->FlexHeight(), open);
        EXPECT_FLOAT_EQ(RootHeight(*c.banner), open);
        // A second show while open changes nothing.
        c.banner->PopulateAndShow({0, 0, true});
        Step(2);
        EXPECT_EQ(c.banner->block_Sign->ActiveSelf(), c.sign);
        // A tap's hide folds it to nothing in a quarter second.
        c.banner->Hide();
        EXPECT_FALSE(c.banner->IsOpen());
        Step(4);
        EXPECT_GT(c.banner->FlexHeight(), open / 3) << "folding eases out";
        Step(14);
        EXPECT_EQ(c.banner->FlexHeight(), 0);
    }
}

TEST_F(BannerFixture, AHardCloseResetsAtOnceAndATieSaysSo) {
    plain->PopulateAndShow({2, 0.5f, true});
    Step(10);
    EXPECT_FALSE(plain->IsOpen()) << "opened before its delay";
    Step(30);
    ASSERT_TRUE(plain->IsOpen());
    EXPECT_EQ(plain->descriptionText->PlainText(), SuperTournamentBanner::TIE_DESCRIPTION);
    plain->HardClose();
    EXPECT_FALSE(plain->IsOpen());
    EXPECT_EQ(plain->FlexHeight(), 0);
    EXPECT_EQ(RootHeight(*plain), 0);
    EXPECT_FALSE(plain->Root->ActiveSelf());
    EXPECT_NEAR(plain->Root->LocalScale().y, 0, 0.01f);
    // Shown again without the tie, the default description is back.
    plain->PopulateAndShow({2, 0, false});
    Step(2);
    EXPECT_EQ(plain->descriptionText->PlainText(), "Below the line.");
    // The debug switches show a rank-1 banner and hide it, each clearing itself.
    signed_->TEST_Banner = true;
    Step(20);
    EXPECT_TRUE(signed_->IsOpen());
    EXPECT_FALSE(signed_->TEST_Banner);
    signed_->TEST_Banner_Close = true;
    Step(1);
    EXPECT_FALSE(signed_->IsOpen());
    EXPECT_FALSE(signed_->TEST_Banner_Close);
}

TEST_F(BannerFixture, ARoundsGameStartingClosesTheInterfacesBanners) {
    tivra::SceneObject* root = scene->CreateObject("Tournament");
    STWorld* world = root->AddComponent<STWorld>();
    SuperTournamentUI* ui = root->AddComponent<SuperTournamentUI>();
    ui->banners = {tivra::Ref(plain), tivra::Ref(signed_)};
    ui->Initialize(*world);
    plain->PopulateAndShow({2, 0, false});
    signed_->PopulateAndShow({1, 0, false});
    Step(20);
    ASSERT_TRUE(plain->IsOpen() && signed_->IsOpen());
    world->delegates.EmitStartPlaying();
    EXPECT_FALSE(plain->IsOpen());
    EXPECT_FALSE(signed_->IsOpen());
    EXPECT_FALSE(ui->ShowQuitWindow());
}

// Each result opens its banner; a paid made cut or tie takes the cash banner, and a scene without one (or a round
// that pays nothing, or the setting off) the plain banner.
TEST_F(BannerFixture, EachResultOpensItsBannerAndAPaidOneItsCashBannerWhereTheSceneHasIt) {
    tivra::SceneObject* root = scene->CreateObject("Tournament");
    SuperTournamentUI* ui = root->AddComponent<SuperTournamentUI>();
    using Type = SuperTournamentUI::ECalloutType;
    ui->banners.assign(8, tivra::Ref(plain));
    struct Case {
        Type type;
        bool paid;
        EBanner banner;
    };
    for (const Case& c :
         {Case{Type::MadeCut, false, EBanner::MadeCutCallout}, Case{Type::MadeCut, true, EBanner::MadeCutCallout_Cash},
          Case{Type::MadeCut_Final, true, EBanner::MadeCutCallout_Final},
          Case{Type::MadeCut_FinalTie, false, EBanner::MadeCutCallout_Tie},
          Case{Type::MadeCut_FinalTie, true, EBanner::MadeCutCallout_Cash_Tie},
          Case{Type::MissedCut, true, EBanner::MissedCutCallout},
          Case{Type::MissedCut_Final, false, EBanner::MissedCutCallout_Final}}) {
        EXPECT_EQ(ui->CalloutBanner(c.type, c.paid), c.banner) << static_cast<int>(c.type) << " paid " << c.paid;
    }
    ui->banners[static_cast<std::size_t>(EBanner::MadeCutCallout_Cash)] = {};
    ui->banners.resize(static_cast<std::size_t>(EBanner::MadeCutCallout_Cash_Tie));
    EXPECT_EQ(ui->CalloutBanner(Type::MadeCut, true), EBanner::MadeCutCallout);
    EXPECT_EQ(ui->CalloutBanner(Type::MadeCut_FinalTie, true), EBanner::MadeCutCallout_Tie);
    // Without a client, or with the setting off, nothing is in the money.
    EXPECT_FALSE(ui->isInTheMoney());
}

}  // namespace
}  // namespace TivSuperTournament
