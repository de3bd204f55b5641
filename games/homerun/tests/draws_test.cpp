// The seeded draws of a game's set-up, in their order: the batter's hand ("CFGRB"), the pigeons (their number,
// then each one's jitter and side), the billboard bag and the powerup list; then each offer's slot. Looks draw apart.

#include <set>

#include "engine/render3d/mesh_renderer.h"
#include "games/homerun/presentation/figure.h"
#include "games/homerun/tests/rules_fixture.h"

namespace Tivra3PrimeBaseball::testing {
namespace {

TEST_F(DerbyTest, TheSetUpDrawsInItsOrder) {
    Configure(Record({{"CFGPIGEONMINNUM", 2}, {"CFGPIGEONMAXNUM", 2}}), Record({}), 99);
    Begin();
    Tivra3PrimeAPI::Tivra3PrimeRandom same(99);
    // Two pigeons: x = (90 - 12) / 3 = 26, jitter in -6..5, a lead of 10.
    EXPECT_EQ(same.GetNextRange(2, 3), 2);
    for (int i = 1; i <= 2; ++i) {
        const int jitter = same.GetNextRange(-6, 6);
        EXPECT_EQ(Store().GetDouble("pigeon" + std::to_string(i) + "_time", 0), 26.0 * i + jitter + 10);
        const int side = same.GetNextRange(0, 2);
        EXPECT_EQ(loop->Environment().GetPigeons().All()[size_t(i - 1)]->origin.x, side == 0 ? -40 : 40);
    }
    // The bag of 30 sets: every key once, the first shown at once.
    std::vector<std::string> keys = loop->Billboards().Sets();
    ASSERT_EQ(keys.size(), 30u);
    std::vector<std::string> working = keys, bag;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int idx = same.GetNextRange(0, int(working.size()));
        bag.push_back(working[size_t(idx)]);
        working.erase(working.begin() + idx);
    }
    EXPECT_EQ(loop->Billboards().LastSet(), bag[0]);
    // The list of 43 kinds: the first kind takes its weight plus one of the 101 draws.
    std::string list;
    for (int i = 0; i < 43; ++i) {
        int r = same.GetNextRange(0, 101);
        int k = 0;
        while ((r -= 25) >= 1) {
            ++k;
        }
        list.push_back(char('0' + k));
    }
    EXPECT_EQ(loop->Powerups().PowerupList(), list);
    EXPECT_EQ(random->GetNext(), same.GetNext());
}

TEST_F(DerbyTest, TheBagShowsEverySetOnceAndNeverRepeatsAcrossItsEdge) {
    Configure(Record({{"CFGPIGEONMAXNUM", 0}}), Record({}), 5);
    Begin();
    BillboardManager& b = loop->Billboards();
    for (int bag = 0; bag < 6; ++bag) {
        std::set<std::string> seen;
        std::string previous = b.LastSet();
        for (int i = 0; i < 30; ++i) {
            if (bag > 0 || i > 0) {
                b.SpawnNextSet(true);
            }
            if (i == 0 && bag > 0) {
                EXPECT_NE(b.LastSet(), previous) << "bag " << bag;
            }
            seen.insert(b.LastSet());
            previous = b.LastSet();
        }
        EXPECT_EQ(seen.size(), 30u);
    }
}

TEST_F(DerbyTest, OffersFollowTheListAndItsLimits) {
    // Only time bonuses in the list; the game allows three of them.
    Configure(Record({{"CFGHOMERUNPWRCHANCE", 0},
                      {"CFGLOADEDPWRCHANCE", 0},
                      {"CFGSCOREMULTPWRCHANCE", 0},
                      {"CFGPOWERUPLISTLENGTH", 4},
                      {"CFGPIGEONMAXNUM", 0}}));
    Begin();
    PowerupManager& p = loop->Powerups();
    // The first kind takes its weight plus one of the draws: a weight of 0 still leaves it one in 26.
    for (char digit : p.PowerupList()) {
        EXPECT_TRUE(digit == '0' || digit == '3') << p.PowerupList();
    }
    Store().SetString("powerup_list", "3333");
    for (int collected = 0; collected < 3; ++collected) {
        ASSERT_NE(p.GeneratePowerup(), nullptr);
        Store().SetInt("time_bonus_pwr_collected", collected + 1);
    }
    EXPECT_EQ(p.GeneratePowerup(), nullptr);
    // An empty list offers nothing, whatever its configured length.
    Configure(Record({{"CFGPOWERUPLISTLENGTH", 0}, {"CFGPIGEONMAXNUM", 0}}));
    Begin();
    EXPECT_EQ(loop->Powerups().PowerupList(), "");
    EXPECT_EQ(loop->Powerups().GeneratePowerup(), nullptr);
}

TEST_F(DerbyTest, TheOfferComesOnEveryFifthFlip) {
    Configure(Record({{"CFGPIGEONMAXNUM", 0}}));
    Begin();
    PowerupManager& p = loop->Powerups();
    for (int flip = 1; flip <= 4; ++flip) {
        p.OnNewRound();
        EXPECT_EQ(p.ActivePowerup(), nullptr) << flip;
    }
    p.OnNewRound();
    ASSERT_NE(p.ActivePowerup(), nullptr);
    EXPECT_EQ(Store().GetInt("powerup_position", -1), p.ActivePowerup()->billboardSlot);
    EXPECT_EQ(Store().GetInt("pitches_till_powerup", 0), 5);
}

// A batter whose look changes while he fades in takes the fade's alpha at once, the new material with it.
TEST_F(DerbyTest, ABatterWhoseMaterialChangesDuringHisFadeShowsTheFadesAlpha) {
    Configure(Record({{"CFGPIGEONMAXNUM", 0}}));
    Begin();
    Actor* batter = loop->Environment().Batter();
    ASSERT_NE(batter, nullptr);
    Figure figure(scene->CreateObject("Field"), ActorKind::Batter, FigureLook{}, batter->id);
    ASSERT_TRUE(StepUntil([&] {
        figure.Pose(*batter, 0);
        return batter->m_fadeTimer && batter->m_fadeAlpha > 0.2f && batter->m_fadeAlpha < 0.8f;
    }));
    tivra::LitMaterialPtr other = tivra::LitMaterial::Make(tivra::Color(0.2f, 0.4f, 0.6f, 1), 0.5f);
    figure.Root()->GetComponentsInChildren<tivra::MeshRenderer>(true).front()->material = other;
    figure.Pose(*batter, 0);
    EXPECT_TRUE(figure.Root()->ActiveSelf());
    EXPECT_FLOAT_EQ(other->baseColor.a, batter->m_fadeAlpha);
}

// The flip between pitches: the boards turn together until the first one's rotation passes its half-turn (w below
// 0), where the next set shows, the powerup round is counted once and the boards stand just past the half-turn; near
// the full turn (w below -0.99) they stand square again and the flip ends. A set held back by the game is not shown.
TEST_F(DerbyTest, TheFlipShowsTheNextSetAtItsHalfTurnAndEndsSquare) {
    Configure(Record({{"CFGPIGEONMAXNUM", 0}}));
    Begin();
    BillboardManager& b = loop->Billboards();
    int rounds = 0;
    b.onNewRound = [&rounds] { ++rounds; };
    auto shown = [&b] {
        std::string ids;
        for (BillboardSlot& slot : b.Billboards()) {
            ids += (slot.hasBillboard ? slot.SafeContentID() : "-") + ",";
        }
        return ids;
    };
    auto idsOf = [&](const std::string& set) {
        std::string ids;
        const std::vector<std::string> pieces = SplitCommas(Store().GetString(set, ""));
        for (size_t i = 0; i < b.Billboards().size(); ++i) {
            ids += (i < pieces.size() ? pieces[i] : "-") + ",";
        }
        return ids;
    };
    for (const bool heldBack : {false, true}) {
        const std::string before = shown();
        b.SetIgnoreNextSet(heldBack);
        b.SpawnNextSet(false);
        ASSERT_TRUE(b.Flipping());
        const std::string next = idsOf(b.LastSet());
        ASSERT_NE(next, before) << "the bag never shows one set twice running";
        rounds = 0;
        // 540 degrees a second at 60 frames: 9 degrees a frame, so the half-turn falls on the 20th (180 exactly, which
        // single precision may put either side) or the 21st.
        int frame = 0;
        for (; frame < 40 && b.Billboards()[0].flipRotation.w >= 0; ++frame) {
            EXPECT_EQ(shown(), before) << frame;
            b.UpdateState(1 / 60.0f);
        }
        EXPECT_NEAR(frame, 20.5, 0.5);
        EXPECT_EQ(rounds, 1) << "the round is counted at the half-turn";
        EXPECT_EQ(shown(), heldBack ? before : next) << heldBack;
        EXPECT_FALSE(b.IgnoreNextSet());
        const tivra::Quat past = tivra::AngleAxis(181, {1, 0, 0});
        for (BillboardSlot& slot : b.Billboards()) {
            EXPECT_NEAR(slot.flipRotation.w, past.w, 1e-6f);
            EXPECT_NEAR(slot.flipRotation.x, past.x, 1e-6f);
        }
        // From 181 degrees to past 343.8 (w = -0.99): 19 frames.
        for (frame = 0; frame < 40 && b.Flipping(); ++frame) {
            b.UpdateState(1 / 60.0f);
        }
        EXPECT_EQ(frame, 19);
        EXPECT_EQ(rounds, 1) << "once a flip";
        for (BillboardSlot& slot : b.Billboards()) {
            EXPECT_EQ(slot.flipRotation, tivra::Quat(1, 0, 0, 0));
        }
        b.UpdateState(1 / 60.0f);
        EXPECT_EQ(b.Billboards()[0].flipRotation, tivra::Quat(1, 0, 0, 0)) << "no flip runs: nothing turns";
    }
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::testing

namespace Tivra3PrimeBaseball::testing {
namespace {

// Looks come from the engine's generator: one costume set always gives its own tone and one of its colours, and a
// field without facial-hair pieces never puts one on.
TEST_F(DerbyTest, LooksComeFromTheCostumeSetsAndNeverTouchTheSeededStream) {
    Configure();
    Begin();
    CharacterCustomizationManager& looks = loop->Environment().Customization();
    looks.costumeSets = {{2, {4, 5}}};
    looks.facialHairPieces = 0;
    looks.facialHairChance = 1;
    Tivra3PrimeAPI::Tivra3PrimeRandom before = *random;
    for (const auto& actor : loop->Environment().Actors()) {
        looks.GenerateCharacter(*actor);
        EXPECT_EQ(actor->skinTone, 2);
        EXPECT_TRUE(actor->hairColor == 4 || actor->hairColor == 5) << actor->hairColor;
        EXPECT_EQ(actor->facialHair, -1);
    }
    EXPECT_EQ(random->GetNext(), before.GetNext());
    // With pieces and a sure chance, every player wears one.
    looks.facialHairPieces = 2;
    for (const auto& actor : loop->Environment().Actors()) {
        looks.GenerateCharacter(*actor);
        EXPECT_TRUE(actor->facialHair == 0 || actor->facialHair == 1);
    }
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::testing
