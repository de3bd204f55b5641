// The round's analytics: a hole's metrics by how it ended, the putt distance and the cart-path bounces worked by
// hand, the loading events, and a played hole's metrics matching its score.

#include <gtest/gtest.h>

#include <algorithm>

#include "games/golf/course/art_tuning.h"
#include "games/golf/flow/golf_analytics.h"
#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf {
namespace {

// One call of the send hook, kept so that a test can check names, order and fields once the
// analytics have run. The hooks below fill it by position, so the members must stay in the order
// name, fields, generic.
struct Sent {
    std::string name;
    tivra::Value fields;
    bool generic;
};

// The hook holds a reference to the caller's vector, so that vector must outlive the returned
// analytics. The tests declare the vector first, which makes it the later of the two to be
// destroyed.
GameAnalytics Capturing(std::vector<Sent>& sent) {
    GameAnalytics analytics;
    analytics.send = [&sent](const std::string& name, const tivra::Value& fields, bool generic) {
        sent.push_back({name, fields, generic});
    };
    return analytics;
}

// A shot reduced to what the summaries are tested on. The idle moment is given a value first,
// because the position is then written through it.
PlayerShotData RestingAt(Vec3 at, ESurfaceType surface, float feetToPin = 0, bool cartPath = false) {
    PlayerShotData shot;
    shot.ballIdleMoment = BallMoment();
    shot.ballIdleMoment->position = at;
    shot.idleSurface = surface;
    shot.onGreenFeetToPin = feetToPin;
    shot.cartPathBounce = cartPath;
    return shot;
}

TEST(GolfAnalytics, AHolesMetricsFollowHowItEnded) {
    struct Case {
        EGameMode mode;
        EEndgameType end;
        bool completed, inHole;
    };
    // The end type alone does not settle the two flags. A walkoff counts as completed without a
    // holed ball, and CompleteCourse means a holed ball in Hybrid but not in PuttingGreen.
    const Case cases[] = {
        {EGameMode::Standard, EEndgameType::Walkoff, true, false},
        {EGameMode::Standard, EEndgameType::Timeout, false, false},
        {EGameMode::Hybrid, EEndgameType::CompleteCourse, true, true},
        {EGameMode::SpeedGolf, EEndgameType::Abort, false, false},
        {EGameMode::PuttingGreen, EEndgameType::CompleteCourse, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own list and analytics, so the counts of 1 below hold for that case
        // alone.
        std::vector<Sent> sent;
        GameAnalytics analytics = Capturing(sent);
        PlayerHoleData hole;
        hole.par = 4;
        hole.endgameType = c.end;
        // Two shots against the par of 4 set above give 2 - 4 = -2 in "Strokes Under Par", so a
        // negative number there is a good score. Both rest in the rough, which leaves no putt to
        // measure.
        hole.shots = {RestingAt(Vec3(30, 0, 40), ESurfaceType::Rough), RestingAt(Vec3(5, 0, 5), ESurfaceType::Rough)};
        analytics.RecordHoleSummary(c.mode, "Meadowbrook", Vec3(0), hole);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "Golf Hole Metrics");
        EXPECT_TRUE(sent[0].generic);
        const tivra::Value& f = sent[0].fields;
        EXPECT_EQ(f["Completed Course"].AsBool(), c.completed) << int(c.end);
        EXPECT_EQ(f["Ball In Hole"].AsBool(), c.inHole) << int(c.end);
        EXPECT_EQ(f["Strokes Count"].AsInt(), 2);
        EXPECT_EQ(f["Strokes Under Par"].AsInt(), -2);
        EXPECT_TRUE(f["Putt Distance"].IsNull());  // no shot rested on the green
        ASSERT_EQ(analytics.GetAchievementStats().size(), 1u);
        // The missing putt distance is null in the sent event but 0 in the achievement stats, so a
        // reader of the stats cannot tell it from a real 0.
        EXPECT_EQ(analytics.GetAchievementStats()[0]->Fields()["PuttDistance"].AsInt(), 0);
        EXPECT_EQ(analytics.GetAchievementStats()[0]->Fields()["CompletedCourse"].AsBool(), c.completed);
    }
}

TEST(GolfAnalytics, ThePuttDistanceAndTheCartPathBouncesAreCountedByHand) {
    // The first shot on the green rests 18 inches beyond the cup's edge: 1 foot.
    const float edge = GameTuning::kHoleRadius + 18 / 39.37008f;
    PlayerHoleData hole;
    hole.par = 3;
    hole.endgameType = EEndgameType::CompleteCourse;
    // Each of the three shots hit the cart path, and each is counted once by where it came to
    // rest: fairway 1, green 1, hole 1, other 0. The last one also lies on the green, but it
    // finished the hole and so goes under the hole instead.
    hole.shots = {RestingAt(Vec3(0, 0, 90), ESurfaceType::Fairway, 0, true),
                  RestingAt(Vec3(edge, 0, 0), ESurfaceType::Green, 1.6f, true),
                  RestingAt(Vec3(0, 0, 0), ESurfaceType::Green, 0.1f, true)};
    // The pin is at the origin. The distance is taken from the cup's edge and from the first shot
    // on the green, not the last: 18 inches are 1.5 feet, given as the whole number 1.
    EXPECT_EQ(GameAnalytics::PuttDistanceFeet(hole, Vec3(0)), 1);
    std::vector<Sent> sent;
    GameAnalytics analytics = Capturing(sent);
    analytics.RecordHoleSummary(EGameMode::Standard, "Willow Bend", Vec3(0), hole);
    // This refers into the vector's first element, so nothing more may be sent while it is in use:
    // a growing vector would move its elements.
    const tivra::Value& f = sent.at(0).fields;
    EXPECT_EQ(f["Putt Distance"].AsInt(), 1);
    EXPECT_EQ(f["Cart Path Bounce Count"].AsInt(), 3);
    EXPECT_EQ(f["Cart Path Bounce To Fairway Count"].AsInt(), 1);
    EXPECT_EQ(f["Cart Path Bounce To Green Count"].AsInt(), 1);
    EXPECT_EQ(f["Cart Path Bounce To Hole Count"].AsInt(), 1);  // the holed last shot
    EXPECT_EQ(f["Cart Path Bounce To Other Count"].AsInt(), 0);
    EXPECT_EQ(f["Hole Name"].AsString(), "Willow Bend");
}

TEST(GolfAnalytics, ALoadFailureIsReportedAndTheCountersCount) {
    std::vector<Sent> sent;
    GameAnalytics analytics = Capturing(sent);
    analytics.RecordFailedLoadHoleBundle("WillowBend", 1.5);
    analytics.RecordRetryLoadHoleBundle("WillowBend");
    analytics.RecordErrorLoadingHoleBundle("WillowBend", "timed out");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, "FailedLoadHoleBundle");
    // The loading events go out with the generic flag off, unlike the hole metrics, which set it.
    EXPECT_FALSE(sent[0].generic);
    EXPECT_EQ(sent[0].fields["Time"].AsDouble(), 1.5);
    EXPECT_EQ(sent[2].fields["Error"].AsString(), "timed out");
    // Both calls raise one counter, which is read back from Data() as 2.
    analytics.RecordHowToPlayScreen();
    analytics.RecordHowToPlayScreen();
    EXPECT_EQ(analytics.Data()["HowToPlay_Opened"].AsInt(), 2);
}

TEST(GolfAnalytics, APlayedHoleSendsItsLoadingAndMetricsWithItsScore) {
    testing::Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    // The controller is built from the config, so the config has to exist first.
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    round.controller = std::make_unique<GameController>(*round.config, round.tunings);
    GameController& c = *round.controller;
    std::vector<Sent> sent;
    // The hook is set before OnAssetsReady and StartGame, so that events sent during either call
    // are captured too.
    c.Analytics().send = [&sent](const std::string& name, const tivra::Value& fields, bool generic) {
        sent.push_back({name, fields, generic});
    };
    c.OnAssetsReady();
    c.StartGame(42, round.startRecord, round.joinRecord);
    testing::PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    // The exact count matters as much as the names: a retry, a failure or a mode mismatch would
    // add a fourth event.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, "BeginLoadHoleBundle");
    EXPECT_EQ(sent[0].fields["Hole"].AsString(), "Meadowbrook");
    EXPECT_EQ(sent[1].name, "SuccessLoadHoleBundle");
    EXPECT_EQ(sent[2].name, "Golf Hole Metrics");
    // The par 3 in 3 of the round tests.
    EXPECT_EQ(sent[2].fields["Final Score"].AsInt(), 10932);
    // Three strokes on a par 3 give 3 - 3 = 0.
    EXPECT_EQ(sent[2].fields["Strokes Under Par"].AsInt(), 0);
    EXPECT_TRUE(sent[2].fields["Ball In Hole"].AsBool());
    // A distance that is not null shows that a shot of the played hole came to rest on the green.
    EXPECT_FALSE(sent[2].fields["Putt Distance"].IsNull());
    EXPECT_EQ(c.Analytics().GetAchievementStats().size(), 1u);
}

TEST(GolfArt, ColoursAreWrittenAsHexAndTheSuccessRampHoldsItsEnds) {
    // Channels are rounded to the nearest byte: 0.5 x 255 = 127.5 becomes 128, written 80. The
    // alpha of 0.2 is left out of the text.
    EXPECT_EQ(ArtTuning::GetColorHex(tivra::Color(1, 0.5f, 0, 0.2f)), "FF8000");
    EXPECT_EQ(ArtTuning::GetColorHexTMPTag(tivra::Color::Hex(0x7be07a)), "<color #7BE07A>");
    const ArtTuning& art = GameArt();
    // Values beyond either end of the ramp take the colour of that end.
    EXPECT_EQ(art.SuccessColor(-3), art.clrSuccessRange.front());  // far over par
    EXPECT_EQ(art.SuccessColor(9), art.clrSuccessRange.back());
    // A default-built ArtTuning answers white, where the game's own tuning answers from its ramp.
    EXPECT_EQ(ArtTuning().SuccessColor(1), tivra::Color::White());
}

TEST(GolfAnalytics, AStartRecordOfAnotherModeIsReportedByTheScoreValidation) {
    testing::Round round("DAILYPUTT", "_CATA", 1, "4,1", 9);
    // Only the start record is changed, and the config below is built from the join record, so the
    // two now name different modes.
    round.startRecord["GMSR"] = tivra::Value("STANDARD");
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    round.controller = std::make_unique<GameController>(*round.config, round.tunings);
    GameController& c = *round.controller;
    std::vector<Sent> sent;
    c.Analytics().send = [&sent](const std::string& name, const tivra::Value& fields, bool generic) {
        sent.push_back({name, fields, generic});
    };
    c.OnAssetsReady();
    c.StartGame(9, round.startRecord, round.joinRecord);
    testing::PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    // The event is looked up by name because the round sends others as well, and its place among
    // them is not part of the test.
    const auto mismatch =
        std::find_if(sent.begin(), sent.end(), [](const Sent& e) { return e.name == "mismatched_gamemodes"; });
    ASSERT_NE(mismatch, sent.end());
    EXPECT_FALSE(mismatch->generic);
    EXPECT_EQ(mismatch->fields["JRModeStr"].AsString(), "DAILYPUTT");
    EXPECT_EQ(mismatch->fields["SRModeStr"].AsString(), "STANDARD");
    // Each record's mode is reported twice, as its text and as the number of the enum value.
    EXPECT_EQ(mismatch->fields["JRMode"].AsInt(), int(EGameMode::DailyPutt));
    EXPECT_EQ(mismatch->fields["SRMode"].AsInt(), int(EGameMode::Standard));
    // One putt, the modes at odds: the daily putt is held to 3000, which one putt never passes.
    EXPECT_LE(c.Result()->score.totalScore, 3000);
}

TEST(GolfAnalytics, TheMatchSummariesListEveryHoleAndEveryPuttWithWhatIsMissing) {
    std::vector<Sent> sent;
    GameAnalytics analytics = Capturing(sent);
    // The counter and the watch time are recorded before the result, since RecordGameResult is
    // what sends them: the counter inside game_summary, the watch time as an event of its own.
    analytics.IncrementCounter("HowToPlay_Opened");
    analytics.RecordAdvanceH2PWatchTime("tips_wind", 2.5);
    GameAnalytics::MatchFacts facts;
    facts.gameMode = "PUTTING";
    facts.gameModeSR = "PUTTING";
    facts.sequence = {"Meadowbrook.1.0"};
    facts.wind = Vec3(1.234f, 0, -2.5f);
    facts.holeNames = {"Meadowbrook"};
    // Two putts are planned, but the score below holds one shot. Putt 0 is therefore paired with
    // that shot and putt 1 is reported as missing its data.
    facts.puttSequence = {{3, 1, 12, EPuttingGreenDifficulty::Mid}, {5, 2, 30, EPuttingGreenDifficulty::Long}};
    GameScore score;
    score.mode = EGameMode::PuttingGreen;
    score.endgameType = EEndgameType::Timeout;
    score.totalScore = 1500;
    PlayerHoleData hole;
    hole.totalPoints = 1500;
    PlayerShotData putt;
    putt.state = PlayerShotData::EState::Complete;
    putt.shotParams.shotContext = {EShotType::Putt, ESurfaceType::Green};
    putt.puttingGreenHoled = true;
    putt.puttingGreenPoints = 1500;
    hole.shots = {putt};
    score.holes = {hole};
    analytics.RecordGameResult(facts, score);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, "game_summary");
    const tivra::Value& game = sent[0].fields;
    EXPECT_EQ(game["HowToPlay_Opened"].AsInt(), 1) << "the counters travel with it";
    // Each part of the wind is written with two decimals, so 1.234 becomes 1.23 and -2.5 becomes
    // -2.50.
    EXPECT_EQ(game["Wind"].AsString(), "(1.23, 0.00, -2.50)");
    EXPECT_EQ(game["EndgameType"].AsString(), "Timeout");
    EXPECT_EQ(game["Hole_0_NumPutts"].AsInt(), 1);
    // The lie is counted from the surface in the shot's context, which is where the putt was
    // played from.
    EXPECT_EQ(game["Hole_0_LieCount_Green"].AsInt(), 1);
    EXPECT_EQ(game["Hole_0_LieCount_Fairway"].AsInt(), 0);
    EXPECT_EQ(sent[1].name, "puttinggreen_summary");
    const tivra::Value& putts = sent[1].fields;
    // This summary writes its numbers and flags as text, while the counts in game_summary are
    // integers.
    EXPECT_EQ(putts["Putt_0_StartIndex"].AsString(), "3");
    EXPECT_EQ(putts["Putt_0_Holed"].AsString(), "True");
    EXPECT_EQ(putts["Putt_0_ShotState"].AsString(), "Complete");
    EXPECT_EQ(putts["Putt_0_Closeness"].AsString(), "0.00");
    EXPECT_EQ(putts["Putt_1_FlagIndex"].AsString(), "2");
    EXPECT_EQ(putts["Putt_1_MissingShotData"].AsString(), "TRUE") << "the second putt was never struck";
    // The entries follow the planned sequence, so two putts give the indices 0 and 1 and no more.
    EXPECT_FALSE(putts.Has("Putt_2_StartIndex"));
    EXPECT_EQ(sent[2].name, "advancedH2P_watchtime");
    EXPECT_DOUBLE_EQ(sent[2].fields["tips_wind"].AsDouble(), 2.5);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
