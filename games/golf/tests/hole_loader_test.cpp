// Loading holes from their bundles: what is fetched and kept between holes, a failed fetch that waits for the retry,
// a bundle without its hole, the start-screen hole's memory reserve, and the bundles a launch asks the loader for.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/golf/course/course_library.h"
#include "games/golf/course/hole_loader.h"
#include "games/golf/flow/golf_game_data.h"
#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf {
namespace {

// Bundles that come at once unless told to fail, or to hold no hole.
class ScriptedBundles : public HoleBundleSource {
public:
    std::vector<std::string> fetched;
    std::map<std::string, int> failuresLeft;
    bool noTemplate = false;

    void LoadBundle(const std::string& name, const Callbacks& callbacks) override {
        fetched.push_back(name);
        if (failuresLeft[name] > 0) {
            --failuresLeft[name];
            callbacks.error("timed out");
            return;
        }
        callbacks.progress(0.5f);
        callbacks.finish();
    }
    const HoleBlueprint* Template(const std::string& bundle, const std::string& asset) override {
        templateAsked = {bundle, asset};
        return noTemplate ? nullptr : FindHoleBlueprint(asset);
    }
    std::pair<std::string, std::string> templateAsked;
};

struct Loading {
    std::shared_ptr<ScriptedBundles> bundles = std::make_shared<ScriptedBundles>();
    HoleLoader loader{bundles};
    std::vector<std::string> errors;
    int begun = 0;
    std::vector<bool> ends;

    Loading() {
        loader.loadingError = [this](const std::string& e) { errors.push_back(e); };
        loader.loadingBegun = [this](const std::string& title, const std::string&, const std::string&) {
            EXPECT_EQ(title, "Downloading");
            ++begun;
        };
        loader.endLoad = [this](const std::string&, double, bool success) { ends.push_back(success); };
    }
    std::unique_ptr<Hole> Load(const char* name, bool startScreen = false) {
        loader.Begin(*FindHoleBlueprint(name), startScreen);
        return loader.Step();
    }
};

TEST(GolfHoleLoading, BundlesAreKeptWhileWantedAndABiomesSceneryIsShared) {
    Loading l;
    auto first = l.Load("Meadowbrook");
    ASSERT_TRUE(first);
    EXPECT_EQ(l.bundles->fetched,
              (std::vector<std::string>{"golftivra3prime_environment_aclassic", "golftivra3prime_a_meadowbrook"}));
    // The template is taken at the path the hole's reference names, from the bundle it names.
    const HoleTuningFull tuning = TuningOf(*FindHoleBlueprint("Meadowbrook"));
    EXPECT_EQ(tuning.assetRef.bundleName, "golftivra3prime_a_meadowbrook");
    EXPECT_EQ(l.bundles->templateAsked,
              (std::pair<std::string, std::string>{tuning.assetRef.bundleName, tuning.assetRef.assetPath}));
    // The conventional bundle name follows the hole's biome, whatever its category.
    HoleTuningFull island = tuning;
    island.category = HoleTuning::EHoleCategory::C_Batch3;
    island.biome = EBiome::Tropical;
    EXPECT_EQ(island.GetTargetBundleName(), "golftivra3prime_b_meadowbrook");
    // The same hole again: nothing fetched, nothing announced.
    const int begun = l.begun;
    ASSERT_TRUE(l.Load("Meadowbrook"));
    EXPECT_EQ(l.bundles->fetched.size(), 2u);
    EXPECT_EQ(l.begun, begun);
    // Another classic hole keeps the scenery and fetches only its own bundle.
    ASSERT_TRUE(l.Load("WillowBend"));
    EXPECT_EQ(l.bundles->fetched.back(), "golftivra3prime_a_willowbend");
    EXPECT_FALSE(l.loader.LoadedBundles().contains("golftivra3prime_a_meadowbrook"));
    EXPECT_TRUE(l.loader.LoadedBundles().contains("golftivra3prime_environment_aclassic"));
    // A tropical hole drops the classic scenery and fetches its own before the hole.
    ASSERT_TRUE(l.Load("PalmCove"));
    const auto& fetched = l.bundles->fetched;
    EXPECT_EQ(fetched[fetched.size() - 2], "golftivra3prime_environment_btropical");
    EXPECT_EQ(fetched.back(), "golftivra3prime_b_palmcove");
    EXPECT_EQ(l.loader.LoadedBundles().size(), 2u);
}

TEST(GolfHoleLoading, AFailedFetchWaitsForTheRetryAndFetchesOnlyWhatIsMissing) {
    Loading l;
    l.bundles->failuresLeft["golftivra3prime_a_meadowbrook"] = 1;
    EXPECT_FALSE(l.Load("Meadowbrook"));
    EXPECT_EQ(l.errors, std::vector<std::string>{"timed out"});
    EXPECT_TRUE(l.loader.WaitingForRetry());
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(l.loader.Step());  // no retry, no hole
    }
    l.loader.OnLoadingRetry();
    auto hole = l.loader.Step();
    ASSERT_TRUE(hole);
    // The scenery came the first time; only the hole's bundle was asked for again.
    EXPECT_EQ(l.bundles->fetched,
              (std::vector<std::string>{"golftivra3prime_environment_aclassic", "golftivra3prime_a_meadowbrook",
                                        "golftivra3prime_a_meadowbrook"}));
}

TEST(GolfHoleLoading, ABundleWithoutItsHoleIsAnErrorThatAwaitsTheRetry) {
    Loading l;
    l.bundles->noTemplate = true;
    EXPECT_FALSE(l.Load("Meadowbrook"));
    EXPECT_EQ(l.ends, std::vector<bool>{false});
    ASSERT_EQ(l.errors.size(), 1u);
    EXPECT_NE(l.errors[0].find("golftivra3prime_a_meadowbrook"), std::string::npos);
    EXPECT_FALSE(l.loader.Step());
    l.bundles->noTemplate = false;
    l.loader.OnLoadingRetry();
    EXPECT_TRUE(l.loader.Step());
    EXPECT_EQ(l.ends, (std::vector<bool>{false, true}));
}

TEST(GolfHoleLoading, TheStartScreenHoleHoldsTenBlocksUntilTheNextLoad) {
    Loading l;
    ASSERT_TRUE(l.Load(kStartScreenHoleName, true));
    for (int frame = 0; frame < 9; ++frame) {
        l.loader.Step();
    }
    EXPECT_EQ(l.loader.ReservedBlocks(), 9);
    l.loader.Step();
    EXPECT_EQ(l.loader.ReservedBlocks(), HoleLoader::kDummyBlockCount);
    l.loader.Step();
    EXPECT_EQ(l.loader.ReservedBlocks(), HoleLoader::kDummyBlockCount);
    ASSERT_TRUE(l.Load("Meadowbrook"));
    EXPECT_EQ(l.loader.ReservedBlocks(), 0);
}

TEST(GolfHoleLoading, TheRoundWaitsInItsLoadingStateForARetriedHole) {
    testing::Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    round.controller = std::make_unique<GameController>(*round.config, round.tunings);
    GameController& c = *round.controller;
    auto bundles = std::make_shared<ScriptedBundles>();
    bundles->failuresLeft["golftivra3prime_a_meadowbrook"] = 1;
    c.UseHoleBundles(bundles);
    std::vector<std::string> errors;
    c.loadingError.Subscribe([&errors](const std::string& e) { errors.push_back(e); });
    c.OnAssetsReady();
    c.StartGame(42, round.startRecord, round.joinRecord);
    EXPECT_EQ(c.State(), EState::LoadingHole);
    EXPECT_EQ(errors.size(), 1u);
    for (int frame = 0; frame < 30; ++frame) {
        c.Update(1.0f / 60, true);
    }
    EXPECT_EQ(c.State(), EState::LoadingHole);
    c.OnLoadingRetry();
    c.Update(1.0f / 60, true);
    EXPECT_NE(c.State(), EState::LoadingHole);
    testing::PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    EXPECT_EQ(c.Result()->score.totalScore, 10932);  // the hand-worked hole, played as ever once it came
}

TEST(GolfHoleLoading, TheLaunchAsksForTheRecordsBundlesThenTheSharedSkinAndStartScreenOnes) {
    const std::string shared = "golftivra3prime_shared", zw = "golftivra3prime_zw", pn = "golftivra3prime_pn";
    const std::string start = "golftivra3prime_environment_aclassic,golftivra3prime_a_clubhouse";
    struct Case {
        std::vector<std::pair<std::string, tivra::Value>> keys;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"BUNDLES", tivra::Value("a,,b")}, {"SKIN", tivra::Value("ZW")}, {"GM", tivra::Value("STANDARD")}},
         "a,b," + shared + "," + zw + "," + start},
        {{{"BUNDLES", tivra::Value("a,,b")}, {"SKIN", tivra::Value("ZW")}, {"GM", tivra::Value("TURBODRIVE")}},
         "a,b," + shared + "," + zw},
        // Only "GM" lets the start screen be skipped: without it, "SKIPSTART" keeps the start-screen hole.
        {{{"SKIN", tivra::Value("_PN")}, {"SKIPSTART", tivra::Value(1)}}, shared + "," + pn + "," + start},
        {{{"SKIN", tivra::Value("PN")}, {"GM", tivra::Value("PUTTING")}, {"SKIPSTART", tivra::Value("1")}},
         shared + "," + pn},
        {{{"SKIN", tivra::Value("ZW")}, {"GM", tivra::Value("__DAILYPUTT")}}, shared + "," + zw},
        // No skin, or one of neither name: both skins. The start screen's bundles once; the shared one as listed.
        {{{"GM", tivra::Value("STANDARD")}}, shared + "," + zw + "," + pn + "," + start},
        {{{"SKIN", tivra::Value("pn")}, {"BUNDLES", tivra::Value(shared + ",golftivra3prime_a_clubhouse")}},
         shared + ",golftivra3prime_a_clubhouse," + shared + "," + zw + "," + pn +
             ",golftivra3prime_environment_aclassic"},
    };
    GolfGameData game;
    for (size_t i = 0; i < cases.size(); ++i) {
        tivra::Value join = tivra::Value::MakeObject();
        for (const auto& [key, value] : cases[i].keys) {
            join[key] = value;
        }
        game.AppendJoinRecord(join);
        EXPECT_EQ(join["BUNDLES"].StringOr("?"), cases[i].expected) << "case " << i;
    }
    // A list that is no text is the loader's to refuse.
    tivra::Value join = tivra::Value::MakeObject();
    join["BUNDLES"] = tivra::Value(3);
    game.AppendJoinRecord(join);
    EXPECT_EQ(join["BUNDLES"].IntOr(0), 3);

    // What the game makes itself is never fetched; a bundle the record adds of its own is.
    for (const std::string& carried : {shared, zw, pn, std::string("golftivra3prime_environment_btropical"),
                                       std::string("golftivra3prime_a_clubhouse")}) {
        EXPECT_TRUE(game.CarriesBundle(carried)) << carried;
    }
    for (const char* fetched : {"a", "golftivra3prime_scene", "golftivra3prime_b_nowhere"}) {
        EXPECT_FALSE(game.CarriesBundle(fetched)) << fetched;
    }
    for (const HoleTuningFull& hole : MakeCourseTuningLibrary().allHoles) {
        EXPECT_TRUE(game.CarriesBundle(hole.GetTargetBundleName())) << hole.assetName;
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf
