// The slots-and-dice rules: the configuration and its mended limits, the scorecard's arithmetic, hands drawn from
// the seed, locks, erases, bonuses and their queue, extra hands, power-ups and both roulettes. Scores are worked
// out by hand; the default multiplier of 10 is in every stored value.

#include <cmath>
#include <set>

#include "engine/ui/ui.h"
#include "games/slotsdice/rules/scoring.h"
#include "games/slotsdice/tests/rules_fixture.h"

namespace Tivra3PrimeSlotsDice::testing {
namespace {

// The configuration.

TEST_F(RulesTest, AStartRecordWithOnlyTheSeedGivesTheStartValuesAndTheKeysDefaults) {
    Start(Record({}), Record({{"HC", "10"}}));
    EXPECT_DOUBLE_EQ(config->GameTime.Get(), 300);
    EXPECT_DOUBLE_EQ(config->PauseTime.Get(), 90);
    EXPECT_EQ(config->RollsPerHand.Get(), 3);
    EXPECT_EQ(config->HandCount.Get(), 0);  // a start key: the join record's is ignored
    EXPECT_FALSE(config->UsePairs.Get());
    EXPECT_EQ(config->ScoreFiveOAKBonus.Get(), 50);
    EXPECT_EQ(config->ExtraHandThreshold.Get(), 500);
    EXPECT_TRUE(config->TimeBonusEnabled.Get());
    EXPECT_EQ(config->ScoreLowerSectionBonus.Get(), 100);
    EXPECT_EQ(config->ScoreFirstFiveOAKBonus.Get(), 0);

    Start(Record({{"TBE", "2"}, {"T", "45.5"}, {"HC", "10"}}));
    EXPECT_FALSE(config->TimeBonusEnabled.Get());  // only 1 is true
    EXPECT_DOUBLE_EQ(config->GameTime.Get(), 45.5);
    EXPECT_EQ(config->HandCount.Get(), 10);
    EXPECT_EQ(config->GetField<DataLockerInt>("DiceChance8"), nullptr);
    EXPECT_TRUE(log.Contains("Unknown field 'DiceChance8'"));
    EXPECT_EQ(config->GetField<DataLockerBool>("DiceChance0"), nullptr);
}

TEST_F(RulesTest, ValuesThatWouldBreakPlayKeepTheirDefaults) {
    Start(Record({{"HC", "10"}, {"EHT", "0"}, {"MSF", "13"}, {"ESFMAX", "13"}, {"NP", "2"}, {"XP", "1"}, {"RH", "9"}}));
    EXPECT_EQ(config->ExtraHandThreshold.Get(), 500);
    EXPECT_EQ(config->MultiplierSelectedFields.Get(), 3);
    EXPECT_EQ(config->ExtraHandsSelectedFieldsMax.Get(), 0);
    EXPECT_EQ(config->MinPowerupsPerHand.Get(), 0);
    EXPECT_EQ(config->MaxPowerupsPerHand.Get(), 1);
    EXPECT_EQ(config->RollsPerHand.Get(), 3);
    Start(Record({{"XP", "16"}, {"EHT", "0"}, {"MSF", "12"}, {"RH", "8"}}));
    EXPECT_EQ(config->MaxPowerupsPerHand.Get(), 1);
    EXPECT_EQ(config->ExtraHandThreshold.Get(), 0);  // no hand limit: the step is never used
    EXPECT_EQ(config->MultiplierSelectedFields.Get(), 12);
    EXPECT_EQ(config->RollsPerHand.Get(), 8);
}

// The scorecard's arithmetic.

TEST(Scoring, CategoriesScoreTheirDiceUnderEachStyle) {
    using S = ScoreType;
    const ScoreValues v;
    struct Case {
        const char* dice;
        S type;
        int custom;
        int quintiro;
        int yatzy;
        bool loop = false;
    };
    const Case cases[] = {
        {"01234", S::SmallRun, 30, 30, 15},   {"01234", S::LargeRun, 40, 40, 0},
        {"01234", S::Sum, 15, 15, 15},        {"12345", S::SmallRun, 30, 30, 0},
        {"12345", S::LargeRun, 40, 40, 20},   {"12345", S::Sum, 20, 20, 20},
        {"01236", S::SmallRun, 30, 30, 15},   {"01236", S::LargeRun, 40, 40, 0},
        {"12346", S::LargeRun, 40, 40, 20},   {"45013", S::SmallRun, 30, 30, 0, true},
        {"45013", S::SmallRun, 0, 0, 0},      {"55555", S::Sixes, 30, 30, 30},
        {"55555", S::Sum, 30, 30, 30},        {"55555", S::ThreeOAK, 30, 30, 18},
        {"55555", S::FourOAK, 30, 30, 24},    {"55555", S::FiveOAK, 100, 100, 100},
        {"55555", S::FullHouse, 25, 0, 0},    {"22211", S::FullHouse, 25, 25, 13},
        {"22211", S::ThreeOAK, 13, 13, 9},    {"22211", S::Threes, 9, 9, 9},
        {"22211", S::Twos, 4, 4, 4},          {"44260", S::ThreeOAK, 19, 19, 15},
        {"44260", S::Fives, 15, 15, 15},      {"44260", S::Ones, 2, 2, 2},
        {"44260", S::FullHouse, 0, 0, 0},     {"55561", S::Sixes, 24, 24, 24},
        {"55561", S::Twos, 4, 4, 4},          {"70000", S::Ones, 4, 4, 4},
        {"70000", S::Sum, 4, 4, 4},           {"55441", S::OnePair, 12, 12, 12},
        {"55441", S::TwoPair, 22, 22, 22},    {"66012", S::OnePair, 12, 12, 12},
        {"66012", S::TwoPair, 0, 0, 0},       {"66662", S::TwoPair, 24, 24, 24},
        {"66666", S::FiveOAK, 100, 100, 100},
    };
    for (const Case& c : cases) {
        Dice dice = DiceOf(c.dice);
        EXPECT_EQ(CategoryScore(c.type, dice, c.loop, ScoringStyle::Custom, v), c.custom)
            << c.dice << " " << Name(c.type);
        EXPECT_EQ(CategoryScore(c.type, dice, c.loop, ScoringStyle::Quintiro, v), c.quintiro)
            << c.dice << " " << Name(c.type);
        EXPECT_EQ(CategoryScore(c.type, dice, c.loop, ScoringStyle::Yatzy, v), c.yatzy)
            << c.dice << " " << Name(c.type);
    }
    EXPECT_EQ(CheckAscending(DiceOf("01236"), 5, false), 15);  // the wild goes above the four
    EXPECT_EQ(CheckAscending(DiceOf("12346"), 5, false), 20);
}

TEST(Results, AFinalScoreIsGradedAgainstTheDayAndTheLifetimeBests) {
    struct Case {
        int score, daily, lifetime;
        ResultType grade;
    };
    const Case cases[] = {{150, 100, 200, ResultType::DailyHigh},
                          {250, 100, 200, ResultType::LifetimeHigh},
                          {50, 100, 200, ResultType::Low},
                          {50, 0, 0, ResultType::Normal},
                          {150, 160, 200, ResultType::Normal}};
    for (const Case& c : cases) {
        EXPECT_EQ(GradeResult(c.score, c.daily, c.lifetime, 100), c.grade) << c.score;
    }
}

TEST(SlotsStyle, ConfiguredNumberReadsAsItsStyleAndAnyOtherAsTheStandard) {
    const std::pair<int, ScoringStyle> cases[] = {{0, ScoringStyle::Yatzy},
                                                  {1, ScoringStyle::Quintiro},
                                                  {2, ScoringStyle::Custom},
                                                  {7, ScoringStyle::Yatzy},
                                                  {-1, ScoringStyle::Yatzy}};
    for (const auto& [value, style] : cases) {
        EXPECT_EQ(ScoringStyleOf(value), style) << value;
    }
}

// Hands.

TEST_F(RulesTest, AHandIsDrawnFromTheSeedInGameOrder) {
    Start(Record({{"PC", "20"}}));
    // The weights of the six faces, the wild's and the power-up's, the last two never drawn.
    EXPECT_EQ(rules->DiceChances(), (std::vector<int>{100, 100, 100, 100, 100, 100, 0, 20}));
    rules->GenerateHand();
    // The same draws by hand: 43 faces over 601 outcomes (one takes 0 to 100), the power-up count, its place.
    Tivra3PrimeAPI::Tivra3PrimeRandom mirror(7);
    std::string expected;
    for (int i = 0; i < 43; ++i) {
        int r = mirror.GetNextRange(int32_t(0), int32_t(601));
        expected.push_back(char('0' + (r <= 100 ? 0 : (r - 1) / 100)));
    }
    if (mirror.GetNextRange(int32_t(0), int32_t(2)) == 1) {
        expected[size_t(mirror.GetNextRange(int32_t(0), int32_t(15)))] = '7';
    }
    EXPECT_EQ(Store().GetString("roll_values", ""), expected);
    EXPECT_EQ(Store().GetInt("remaining_rolls", 0), 3);
    EXPECT_LE(std::count(expected.begin(), expected.end(), '7'), 1);
    EXPECT_EQ(expected.find('7') == std::string::npos || expected.find('7') < 15, true);
    // The roulette's chance draw follows at once.
    EXPECT_EQ(random->GetNext(), (mirror.GetNextRange(int32_t(0), int32_t(100)), mirror.GetNext()));
}

TEST_F(RulesTest, RollsTakeFacesInOrderPastHeldReelsSkipASecondPowerupAndWrapAtTheEnd) {
    Start();
    Store().SetString("starting_rolls", "55555");
    rules->GenerateHand();
    rules->subState = SubState::Ready;
    ASSERT_TRUE(rules->RollPressed());
    EXPECT_EQ(rules->SlotValues(), "55555");
    EXPECT_EQ(Store().GetString("starting_rolls", "x"), "");

    Store().SetString("roll_values", "0123477012" + std::string(33, '3'));
    Store().SetInt("roll_index", 5);
    Store().SetString("slot_locks", "10000");
    rules->subState = SubState::Lock;
    ASSERT_TRUE(rules->RollPressed());
    EXPECT_EQ(rules->SlotValues(), "57012");  // the second '7' of the roll is passed over
    EXPECT_EQ(Store().GetInt("roll_index", 0), 10);
    EXPECT_TRUE(events.Reported("Roll_Button", "successfull", "roll index: 10"));

    Store().SetString("slot_locks", "11111");
    rules->subState = SubState::Lock;
    ASSERT_TRUE(rules->RollPressed());  // every reel held: nothing taken, a roll spent
    EXPECT_EQ(Store().GetInt("roll_index", 0), 10);
    EXPECT_EQ(Store().GetInt("remaining_rolls", 0), 0);

    Store().SetInt("roll_index", 42);
    Store().SetString("slot_locks", "00111");
    rules->subState = SubState::Lock;
    rules->RollPressed();
    EXPECT_EQ(rules->SlotValues().substr(0, 2), "30");  // faces 41, 42, then the string's start

    Store().SetString("roll_values", "7770" + std::string(39, '2'));
    Store().SetInt("roll_index", 0);
    rules->RerollSlot(4);
    EXPECT_EQ(rules->SlotValues()[4], '0');  // a re-spin never gives a power-up face
    EXPECT_EQ(Store().GetInt("roll_index", 0), 4);

    rules->subState = SubState::Roll;
    EXPECT_FALSE(rules->RollPressed());
    EXPECT_TRUE(events.Reported("Roll_Button", "Invalid_Input", "incorrect_state: IngamePlayingRollState"));
}

TEST_F(RulesTest, AHoldTogglesInTheSpinAndTheLockOnlyAndAHoldDuringTheSpinKeepsTheNextRollOffThatReel) {
    Start();
    rules->GenerateHand();
    rules->subState = SubState::Ready;
    EXPECT_FALSE(rules->SlotLockPressed(2));
    EXPECT_TRUE(events.Reported("Slot_2_Lock_Pressed", "Invalid_Input", "incorrect_state: IngamePlayingReadyState"));
    EXPECT_EQ(rules->SlotLocks(), "00000");

    ASSERT_TRUE(rules->RollPressed());
    rules->subState = SubState::Roll;
    ASSERT_TRUE(rules->SlotLockPressed(2));
    EXPECT_TRUE(events.Reported("Slot_2_Lock_Pressed", "Locked", "True"));
    EXPECT_EQ(rules->SlotLocks(), "00100");
    const char kept = rules->SlotValues()[2];
    const int index = Store().GetInt("roll_index", 0);
    rules->subState = SubState::Lock;
    ASSERT_TRUE(rules->RollPressed());
    EXPECT_EQ(rules->SlotValues()[2], kept);
    EXPECT_EQ(Store().GetInt("roll_index", 0), index + 4) << "four free reels take four faces";

    rules->subState = SubState::Lock;
    Store().SetString("slot_locks", "00x00");  // anything but a free mark frees the reel
    ASSERT_TRUE(rules->SlotLockPressed(2));
    EXPECT_EQ(rules->SlotLocks(), "00000");
    EXPECT_TRUE(events.Reported("Slot_2_Lock_Pressed", "Locked", "False"));
}

// Locks and the score.

TEST_F(RulesTest, ALockStoresTheCellTimesTenAndTheRouletteMultiplierAndAddsItOnce) {
    Start();
    Dice("55555");
    EXPECT_EQ(Cell(ScoreType::Sixes), 300);
    Store().SetString("score_multipliers", "211");
    Store().SetInt("score_multiplier_type0", int(ScoreType::Sixes));
    rules->CalculateScore(int(ScoreType::Count));
    EXPECT_EQ(Cell(ScoreType::Sixes), 600);
    Lock(ScoreType::Sixes);
    EXPECT_EQ(rules->Score(), 600);
    EXPECT_EQ(rules->GetMultiplier(int(ScoreType::Sixes)), 1);  // cleared by the lock
    EXPECT_TRUE(events.Reported("ScoreLock_Sixes", "Locked", "600 "));
    // Later previews leave the locked cell alone and add nothing.
    Dice("00000");
    EXPECT_EQ(Cell(ScoreType::Sixes), 600);
    EXPECT_EQ(rules->Score(), 600);

    rules->subState = SubState::Roll;
    EXPECT_FALSE(rules->ScoreLockPressed(int(ScoreType::Ones), false));
    EXPECT_TRUE(events.Reported("ScoreLock_Ones", "Invalid_Input", "incorrect_state: IngamePlayingRollState"));
    EXPECT_FALSE(rules->IsLocked(int(ScoreType::Ones)));

    // A box taken out of scoring keeps its value through previews and a lock, and adds nothing.
    Dice("44441");
    const int sum = Cell(ScoreType::Sum);
    EXPECT_EQ(sum, 220);
    Store().SetString("score_locks_allow", "111111011111111");
    Dice("44012");
    EXPECT_EQ(Cell(ScoreType::Sum), sum);
    rules->subState = SubState::Lock;
    Lock(ScoreType::Sum);
    EXPECT_EQ(Cell(ScoreType::Sum), sum);
    EXPECT_EQ(rules->Score(), 600);
}

TEST_F(RulesTest, AFlatSheetPaysItsValueForLowerCellsAndAnEraseTakesBackOnlyWhatWasAdded) {
    Start(Record({{"FS", "50"}}));
    Dice("22211");
    EXPECT_EQ(Cell(ScoreType::FullHouse), 50);
    EXPECT_EQ(Cell(ScoreType::Threes), 90);
    Lock(ScoreType::FullHouse);
    EXPECT_EQ(rules->Score(), 50);
    Dice("22211");
    Lock(ScoreType::Threes);
    EXPECT_EQ(rules->Score(), 50);  // an upper cell counts in its sub-score only
    Dice("01234");
    ASSERT_TRUE(rules->UnlockScorecard(int(ScoreType::Threes)));
    EXPECT_EQ(rules->Score(), 50);  // it never reached the score, so nothing comes off
    EXPECT_FALSE(rules->IsLocked(int(ScoreType::Threes)));
    ASSERT_TRUE(rules->UnlockScorecard(int(ScoreType::FullHouse)));
    EXPECT_EQ(rules->Score(), 0);
    EXPECT_FALSE(rules->UnlockScorecard(int(ScoreType::FullHouse)));
    EXPECT_TRUE(events.Reported("Score_FullHouse", "Invalid_Input", "already_unlocked"));
    // A score that stands below what an erase takes back stops at 0.
    Dice("22211");
    Lock(ScoreType::FullHouse);
    Store().SetInt("score", 20);
    Dice("01234");
    ASSERT_TRUE(rules->UnlockScorecard(int(ScoreType::FullHouse)));
    EXPECT_EQ(Store().GetInt("score", -1), 0);
}

TEST_F(RulesTest, ASecondFiveOfAKindInAHandPaysFiveHundredOnceOnTheCellItIsLockedInto) {
    Start();
    Dice("55555");
    Lock(ScoreType::FiveOAK);
    EXPECT_EQ(rules->Score(), 1000);
    EXPECT_EQ(config->NumberOf5OAK.Get(), 1);
    ASSERT_FALSE(events.bonuses.empty());
    EXPECT_EQ(events.bonuses.front(), std::make_pair(BonusScoreType::FirstFiveOAK, 0));

    // The next hand: five threes on entering the lock state.
    Store().SetInt("CurrentQuintiroBonusPerHand", 0);
    Store().SetString("slot_values", "22222");
    rules->subState = SubState::Lock;
    rules->AwardScoreBonuses(true);
    rules->CalculateScore(int(ScoreType::Count));
    EXPECT_EQ(Store().GetInt("CurrentQuintiroBonusPerHand", 0), 1);
    EXPECT_EQ(Store().GetString("scorecard_yatzy_bonus", "").substr(2, 1), "1");
    Lock(ScoreType::Threes);
    EXPECT_EQ(rules->Score(), 1000 + 500 + 150);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::MultiFiveOAK), 500);
}

TEST_F(RulesTest, TheBarPaysTheUpperBonusWhenFullAndTheFullSheetBonusIsPaidWithoutATimeBonus) {
    Start(Record({{"TBE", "0"}}));
    Store().SetString("slot_values", "01234");
    rules->subState = SubState::Lock;
    rules->PartiallyCompleteSheet({int(ScoreType::Ones)});
    Drain();
    // Twos to Sixes three times each, then the scripted lower cells, all times ten.
    const int sheet = (6 + 9 + 12 + 15 + 18) * 10 + 250 + 300 + 400 + 250 + 220 + 260 + 300;
    EXPECT_EQ(rules->Score(), sheet);
    EXPECT_FALSE(rules->bar.m_isBarComplete);
    Dice("00012");
    Lock(ScoreType::Ones);  // 630 of 630: the bar fills after the lock, then sets the full-sheet bonus
    EXPECT_TRUE(rules->bar.m_isBarComplete);
    EXPECT_TRUE(events.frozen);
    EXPECT_EQ(rules->PendingBonus(BonusScoreType::Time), -1);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::UpperFullSheet), 500);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::FullSheet), 1000);
    EXPECT_EQ(rules->Score(), sheet + 30 + 500 + 1000);
    EXPECT_FALSE(rules->BonusActive());
}

// An erased cell that takes the upper sum back under the threshold takes the bonus back with it at once; filling the
// bar again pays it once more, once.
TEST_F(RulesTest, AnEraseUnderTheUpperThresholdTakesItsBonusBackAndARefillPaysItOnce) {
    Start(Record({{"TBE", "0"}}));
    // Four each of Fives, Sixes, Fours and Threes: 200 + 240 + 160 + 120 = 720 of 630.
    for (const auto& [faces, type] : {std::pair{"44441", ScoreType::Fives}, std::pair{"55552", ScoreType::Sixes},
                                      std::pair{"33330", ScoreType::Fours}, std::pair{"22221", ScoreType::Threes}}) {
        Dice(faces);
        Lock(type);
    }
    ASSERT_TRUE(rules->bar.m_isBarComplete);
    const int paid = rules->Score();
    EXPECT_EQ(paid, 720 + 500);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::UpperFullSheet), 500);
    // Erasing the Sixes leaves 480: the bar drops and the 500 go with the cell's 240.
    Dice("01234");
    ASSERT_TRUE(rules->EraseCell(int(ScoreType::Sixes)));
    Drain();
    EXPECT_EQ(rules->subState, SubState::Lock);
    EXPECT_FALSE(rules->bar.m_isBarComplete);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::UpperFullSheet), 0);
    EXPECT_EQ(rules->Score(), 480);
    // Twos four times, 80, bring it to 560: still short, nothing paid.
    Dice("11110");
    Lock(ScoreType::Twos);
    EXPECT_FALSE(rules->bar.m_isBarComplete);
    EXPECT_EQ(rules->Score(), 560);
    // Sixes again, three times, 180: 740, and the bonus once more.
    Dice("55512");
    Lock(ScoreType::Sixes);
    EXPECT_TRUE(rules->bar.m_isBarComplete);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::UpperFullSheet), 500);
    EXPECT_EQ(rules->Score(), 740 + 500);
    Drain();
    EXPECT_EQ(rules->Score(), 740 + 500);
}

TEST_F(RulesTest, AnEraseBeforeTheUpperBonusHasShownCallsItOffAndTakesNothingMore) {
    Start(Record({{"TBE", "0"}}));
    for (const auto& [faces, type] : {std::pair{"44441", ScoreType::Fives}, std::pair{"55552", ScoreType::Sixes},
                                      std::pair{"33330", ScoreType::Fours}}) {
        Dice(faces);
        Lock(type);
    }
    // The last of the four fills the bar, but its bonus is still waiting behind a banner when the eraser comes.
    Dice("22221");
    rules->bonusEffectShowing = true;
    Lock(ScoreType::Threes);
    ASSERT_TRUE(rules->bar.m_isBarComplete);
    ASSERT_EQ(rules->PendingBonus(BonusScoreType::UpperFullSheet), 500);
    EXPECT_EQ(rules->Score(), 720);
    Dice("01234");
    ASSERT_TRUE(rules->EraseCell(int(ScoreType::Sixes)));
    rules->bonusEffectShowing = false;
    Drain();
    EXPECT_FALSE(rules->bar.m_isBarComplete);
    EXPECT_EQ(rules->PendingBonus(BonusScoreType::UpperFullSheet), -1);
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::UpperFullSheet), 0);
    EXPECT_EQ(rules->Score(), 480);
}

// The scores screen's sheets: a category counts once locked with points (a lock of 0 earns no check mark), the
// upper sheet's total takes its bonus, and the lower one counts the pair boxes only when they are in play.
TEST_F(RulesTest, TheSheetTotalsCountCategoriesLockedWithPointsAndTheUpperOneTakesItsBonus) {
    for (const bool pairs : {false, true}) {
        Start();
        config->UsePairs.Set(pairs);
        rules->m_multiplierUI.ClearMultipliers();
        Store().SetInt("UpperFullSheet_accumulatedBonusScore", 0);
        Dice("44440");  // four fives and a one
        Lock(ScoreType::Fives);
        Dice("44440");
        Lock(ScoreType::Twos);  // no two: 0 points
        Dice("44440");
        Lock(ScoreType::Sum);
        // A pair of fives, as a lock would leave it.
        Store().SetInt("OnePair_score", 100);
        std::string marks = Store().GetString("score_locks", "");
        marks[size_t(ScoreType::OnePair)] = '1';
        Store().SetString("score_locks", marks);
        int upper = -1, lower = -1;
        EXPECT_EQ(rules->SheetScore(true, &upper), 4 * 5 * 10);
        EXPECT_EQ(upper, 1);
        EXPECT_FALSE(rules->GetSlotFilledState(int(ScoreType::Twos)));
        EXPECT_FALSE(rules->GetSlotFilledState(int(ScoreType::Threes)));
        EXPECT_TRUE(rules->GetSlotFilledState(int(ScoreType::Fives)));
        // Without the pair boxes the pair's points are not on the sheet.
        EXPECT_EQ(rules->SheetScore(false, &lower), 21 * 10 + (pairs ? 5 * 2 * 10 : 0)) << pairs;
        EXPECT_EQ(lower, pairs ? 2 : 1);
        Store().SetInt("UpperFullSheet_accumulatedBonusScore", 500);
        EXPECT_EQ(rules->SheetScore(true), 200 + 500);
        // A lock mark other than 0 and 1 counts whatever the points.
        std::string locks = Store().GetString("score_locks", "");
        locks[size_t(ScoreType::Threes)] = '2';
        Store().SetString("score_locks", locks);
        EXPECT_TRUE(rules->GetSlotFilledState(int(ScoreType::Threes)));
        EXPECT_EQ(rules->SheetScore(true, &upper), 700);
        EXPECT_EQ(upper, 2);
    }
}

// The developer panel's fills: the upper sheet short of its bonus (210) or just at it (630), Ones left open for
// the short perfect card, the pair boxes only when in play; the lower sheet's fixed values (2,200) added with them.
TEST_F(RulesTest, TheDeveloperFillsLockTheCardWithTheirTableOfValues) {
    struct Case {
        DeveloperSheetFill fill;
        bool pairs;
        int upper;
        const char* locks;
        int score;
    };
    const Case cases[] = {
        {DeveloperSheetFill::UnderShootUpperSheet, false, 210, "111111111111100", 210 + 2200},
        {DeveloperSheetFill::PerfectGame, true, 630, "111111111111111", 630 + 2200 + 120 + 220},
        // Ones stays open: its preview of the reels (five ones, 50) counts in the upper sum but not in the score.
        {DeveloperSheetFill::UnderShootPerfectGame, false, 450, "011111111111100", 400 + 2200},
    };
    for (const Case& c : cases) {
        runState = Tivra3PrimeAPI::Tivra3PrimeValueStore();
        Start();
        config->UsePairs.Set(c.pairs);
        rules->m_multiplierUI.ClearMultipliers();
        rules->DeveloperCompleteSheet(c.fill);
        EXPECT_EQ(rules->DeveloperUpperSum(), c.upper) << int(c.fill);
        EXPECT_EQ(Store().GetString("score_locks", ""), c.locks) << int(c.fill);
        EXPECT_EQ(rules->Score(), c.score) << int(c.fill);
        EXPECT_EQ(Cell(ScoreType::LargeRun), 400);
        // The bar pays the upper bonus only for the card that reaches 630.
        Drain();
        EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::UpperFullSheet) > 0, c.upper >= 630) << int(c.fill);
    }
}

TEST_F(RulesTest, TheTimeBonusIsEveryStartedSecondTimesTwoAndOffWithItsSwitch) {
    Start();
    events.timeLeft = 37.2f;
    EXPECT_EQ(rules->CalculateTimeBonus(), 76);
    Start(Record({{"TBE", "0"}}));
    EXPECT_EQ(rules->CalculateTimeBonus(), -1);
}

TEST_F(RulesTest, TheBonusQueueShowsOneBonusAtATimeInTheDisplayOrderAndWaitsForTheEffectShowing) {
    Start();
    rules->m_bonusScoreOrder = {BonusScoreType::MultiFiveOAK, BonusScoreType::Time, BonusScoreType::Powerup};
    rules->SetBonus(BonusScoreType::Powerup, 10, true);
    rules->SetBonus(BonusScoreType::Time, 30, false);
    rules->SetBonus(BonusScoreType::MultiFiveOAK, 0, true);
    rules->SetBonus(BonusScoreType::FullSheet, 100, true);
    for (BonusScoreType type :
         {BonusScoreType::Powerup, BonusScoreType::FullSheet, BonusScoreType::Time, BonusScoreType::MultiFiveOAK}) {
        rules->AwardBonus(type);
    }
    rules->SortBonuses();
    EXPECT_EQ(rules->Queue(), (std::vector<BonusScoreType>{BonusScoreType::MultiFiveOAK, BonusScoreType::Time,
                                                           BonusScoreType::Powerup}));
    EXPECT_TRUE(rules->BonusActive());
    rules->UpdateBonus();
    ASSERT_EQ(events.bonuses.size(), 1u);
    EXPECT_EQ(events.bonuses[0].first, BonusScoreType::MultiFiveOAK);
    // Its shown total takes the five hundred the lock already added.
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::MultiFiveOAK), 500);
    EXPECT_EQ(Store().GetInt(PlayingRules::GetDataLockerLocationForBonusScoreType(BonusScoreType::MultiFiveOAK), 0),
              -1);
    // Nothing more while an effect shows.
    rules->bonusEffectShowing = true;
    rules->UpdateBonus();
    EXPECT_EQ(events.bonuses.size(), 1u);
    rules->bonusEffectShowing = false;
    rules->UpdateBonus();
    rules->UpdateBonus();
    ASSERT_EQ(events.bonuses.size(), 3u);
    EXPECT_EQ(events.bonuses[1], std::make_pair(BonusScoreType::Time, 30));
    EXPECT_EQ(events.bonuses[2], std::make_pair(BonusScoreType::Powerup, 100));
    EXPECT_EQ(rules->Score(), 130);
    // A kind left out of the order is never paid, and keeps nothing waiting.
    EXPECT_TRUE(rules->Queue().empty());
    EXPECT_FALSE(rules->BonusActive());
    EXPECT_EQ(rules->PendingBonus(BonusScoreType::FullSheet), 1000);
    // The time bonus is paid once: set again after it showed, it adds nothing to its total or to the score.
    rules->SetBonus(BonusScoreType::Time, 40, false);
    rules->AwardBonus(BonusScoreType::Time);
    rules->UpdateBonus();
    EXPECT_EQ(rules->AccumulatedBonus(BonusScoreType::Time), 30);
    EXPECT_EQ(rules->Score(), 130);
    EXPECT_EQ(rules->PendingBonus(BonusScoreType::Time), -1);
    EXPECT_EQ(events.bonuses.size(), 3u);
}

TEST_F(RulesTest, WithAHandLimitEachFiveHundredPointsEarnAHand) {
    Start(Record({{"HC", "5"}}));
    EXPECT_EQ(rules->AllowedHands(), 5);
    rules->AddScore(1000);
    EXPECT_EQ(rules->AllowedHands(), 7);
    EXPECT_EQ(events.tierAdvances.back(), 2);
    rules->AddScore(-5000);
    EXPECT_EQ(rules->Score(), 0);  // never below 0
    rules->IncrementPlayedHands();
    EXPECT_FALSE(rules->IsAllowedHandsReached());
}

// Power-ups.

TEST_F(RulesTest, ThePowerupListIsDrawnLazilyOverWeightPlusOneOutcomesAndSkipsCappedKinds) {
    Start();
    EXPECT_EQ(Store().GetString("powerup_list", "none"), "none");
    PowerupType first = rules->CreatePowerup();
    Tivra3PrimeAPI::Tivra3PrimeRandom mirror(7);
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        int r = mirror.GetNextRange(int32_t(0), int32_t(121));
        expected.push_back(r <= 20 ? '1' : r <= 60 ? '2' : r <= 80 ? '3' : '4');
    }
    EXPECT_EQ(Store().GetString("powerup_list", ""), expected);
    EXPECT_EQ(int(first), expected[0] - '0');

    rules->AddPowerup(PowerupType::Eraser);
    EXPECT_EQ(config->PowerupEraserGameCount.Get(), 1);
    for (int i = 0; i < 30; ++i) {
        EXPECT_NE(rules->CreatePowerup(), PowerupType::Eraser);
    }
    rules->AddPowerup(PowerupType::Tip);
    rules->AddPowerup(PowerupType::Wild);
    EXPECT_EQ(Store().GetString("powerup_inventory_types", ""), "324");
    rules->AddPowerup(PowerupType::Tip);  // a full tray pays the power-up bonus instead
    Drain();
    EXPECT_EQ(rules->Score(), 100);
    EXPECT_EQ(config->PowerupTipGameCount.Get(), 1);
    EXPECT_EQ(events.counters.back(), "Powerup_Collect_Tip");
}

TEST_F(RulesTest, TipWildEraserAndExtraChangeWhatTheirTargetsSay) {
    Start();
    rules->AddPowerup(PowerupType::Tip);
    rules->AddPowerup(PowerupType::Wild);
    rules->AddPowerup(PowerupType::Extra);
    Dice("05127");
    Store().SetInt("remaining_rolls", 3);
    EXPECT_FALSE(rules->ActivatePowerup(2));  // no roll spent yet this hand
    EXPECT_TRUE(events.Reported("Powerup_2_Invalid", "Invalid_Input", "powerup button inactive"));
    Store().SetInt("remaining_rolls", 1);
    EXPECT_FALSE(rules->ActivatePowerup(2));
    EXPECT_EQ(rules->RemainingRolls(), 2);
    EXPECT_FALSE(rules->GetPowerupInventoryUsed(2));

    ASSERT_TRUE(rules->ActivatePowerup(0));
    EXPECT_FALSE(rules->ActivatePowerup(1));  // one waits at a time
    EXPECT_TRUE(events.Reported("Powerup_1_Invalid", "Invalid_Input", "cancel button active"));
    rules->CancelPowerup();
    EXPECT_TRUE(rules->GetPowerupInventoryUsed(0));
    ASSERT_TRUE(rules->ActivatePowerup(0));
    EXPECT_FALSE(rules->IsTippable(4));    // a power-up face cannot be tipped
    ASSERT_TRUE(rules->TipSlot(1, true));  // a six tipped up is a one
    EXPECT_EQ(rules->SlotValues(), "00127");
    EXPECT_EQ(rules->SlotLocks()[1], '1');
    EXPECT_TRUE(events.Reported("TipUp_1", "", "from 5 to 0"));
    EXPECT_FALSE(rules->GetPowerupInventoryUsed(0));

    ASSERT_TRUE(rules->ActivatePowerup(1));
    EXPECT_EQ(rules->ReelTapped(4, true, false), PlayingRules::TapResult::WildPlaced);
    EXPECT_EQ(rules->SlotValues(), "00126");
    EXPECT_TRUE(rules->GetPowerupInventoryUsed(0));  // the power-up face under the wild was collected
    EXPECT_EQ(Cell(ScoreType::Ones), 30);

    EXPECT_FALSE(rules->CanActivate(PowerupType::Eraser));  // nothing locked to erase
    EXPECT_EQ(rules->ReelTapped(3, true, false), PlayingRules::TapResult::Held);
    EXPECT_EQ(rules->ReelTapped(3, false, false), PlayingRules::TapResult::Refused);
    EXPECT_TRUE(events.Reported("SlotMachineSlot_3", "Invalid_State", "incorrect_state: IngamePlayingLockState"));
}

// The roulettes.

TEST_F(RulesTest, TheLoopLetsARunWrapUntilTheNextHandAndThePeekOnlyKeepsItsHeldCount) {
    Start();
    PowerupLoop& loop = *rules->m_powerupManager.Get<PowerupLoop>();
    PowerupPeek& peek = *rules->m_powerupManager.Get<PowerupPeek>();
    rules->subState = SubState::Ready;
    EXPECT_FALSE(loop.CanActivate(*rules));
    Dice("45013");  // five, six, one, two, four: a run only when six wraps to one
    EXPECT_EQ(Cell(ScoreType::SmallRun), 0);
    ASSERT_TRUE(loop.CanActivate(*rules));
    const int heldLoops = config->PowerupLoopHeldCount.Get();
    loop.Activate(*rules);
    EXPECT_TRUE(rules->CanLoop());
    EXPECT_EQ(Cell(ScoreType::SmallRun) % 300, 0);
    EXPECT_GE(Cell(ScoreType::SmallRun), 300);
    EXPECT_EQ(config->PowerupLoopHeldCount.Get(), heldLoops);  // the loop moves no held count on activation
    rules->GenerateHand();
    EXPECT_FALSE(rules->CanLoop());

    // The peek: usable outside the lock state, and in it while a roll is left.
    rules->subState = SubState::Ready;
    Store().SetInt("remaining_rolls", 0);
    EXPECT_TRUE(peek.CanActivate(*rules));
    rules->subState = SubState::Lock;
    EXPECT_FALSE(peek.CanActivate(*rules));
    Store().SetInt("remaining_rolls", 1);
    EXPECT_TRUE(peek.CanActivate(*rules));
    const int heldPeeks = config->PowerupPeekHeldCount.Get();
    peek.Activate(*rules);
    EXPECT_EQ(config->PowerupPeekHeldCount.Get(), heldPeeks - 1);
    peek.Deactivate(*rules);
    EXPECT_EQ(config->PowerupPeekHeldCount.Get(), heldPeeks);
}

TEST_F(RulesTest, TheFirstHandAlwaysRunsAMultiplierRouletteOnThreeCellsThatAreNotFiveOfAKind) {
    Start();
    rules->m_multiplierUI.GenerateList();
    rules->GenerateHand();
    EXPECT_TRUE(rules->m_multiplierUI.Running());
    rules->m_multiplierUI.ForceEnd();
    std::vector<int> cells = rules->m_multiplierUI.Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(std::set<int>(cells.begin(), cells.end()).size(), 3u);
    for (int cell : cells) {
        EXPECT_NE(cell, int(ScoreType::FiveOAK));
        EXPECT_LT(cell, 13);
        EXPECT_EQ(rules->GetMultiplier(cell), 2);
    }
    EXPECT_EQ(Store().GetInt("current_multiplier_chance", 0), 50);
    // A hand without one raises the chance by ten; the draw happens every hand.
    Store().SetInt("current_multiplier_chance", -1);
    rules->GenerateHand();
    EXPECT_EQ(Store().GetInt("current_multiplier_chance", 0), 9);
}

TEST_F(RulesTest, TheRoulettesGiveTheirTimerBackEachHandAndTakeTheNextFromTheManagerOnceThereIsOne) {
    Start();
    rules->m_multiplierUI.GenerateList();
    const auto nextHand = [&] {
        Store().SetInt("current_multiplier_chance", 100);  // a roulette every hand
        rules->GenerateHand();
        return rules->m_multiplierUI.m_rouletteTimer;
    };
    const Tivra3PrimeAppKit::SafeTimer* first = nextHand();
    ASSERT_NE(first, nullptr);
    const std::string guid = first->Guid();
    for (int hand = 0; hand < 4; ++hand) {
        const Tivra3PrimeAppKit::SafeTimer* timer = nextHand();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->Guid(), guid) << "the same timer again, its stored start written over, hand " << hand;
    }

    auto* timers = tivra::Ui::Screen(*scene).Object()->AddComponent<Tivra3PrimeAppKit::SafeTimerManager>();
    events.timers = tivra::Ref(timers);
    for (int hand = 0; hand < 4; ++hand) {
        nextHand();
    }
    EXPECT_EQ(timers->Constructed(), 1u);
    EXPECT_EQ(timers->LiveCount(), 1u);
    EXPECT_TRUE(rules->m_multiplierUI.Running());
    rules.reset();
    EXPECT_EQ(timers->LiveCount(), 0u) << "the rules give their timers back as they go";
}

// The roulette runs over the upper row, then the lower card in rows of three, each way round as the record says;
// locked boxes stay in it unless the record leaves them out. With one field the badge starts at the seeded list's
// next place, and ended at once it lands there.
TEST_F(RulesTest, TheMultiplierRouletteRunsOverTheCardRowByRowInTheRecordsOrder) {
    Start();
    ScoreMultiplierUI& roulette = rules->m_multiplierUI;
    roulette.GenerateList();
    roulette.StartMultiplier();
    using Rows = std::vector<std::vector<int>>;
    EXPECT_EQ(roulette.m_scoreFieldsSorted, (Rows{{0, 1, 2, 3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12}}));
    config->MultiplierTopToBottom.Set(false);
    config->MultiplierLeftToRight.Set(false);
    roulette.Initialize();
    EXPECT_EQ(roulette.m_scoreFieldsSorted, (Rows{{12}, {11, 10, 9}, {8, 7, 6}, {5, 4, 3, 2, 1, 0}}));
    EXPECT_TRUE(roulette.Badges().empty());
    Store().SetString("score_locks", "111111000000000");
    Store().SetInt("current_multiplier_chance", 100);
    roulette.StartMultiplier();
    EXPECT_EQ(roulette.m_scoreFields.size(), 13u) << "locked boxes take part";
    roulette.ForceEnd();
    config->MultiplierSkipLocked.Set(true);
    Store().SetInt("current_multiplier_chance", 100);
    roulette.StartMultiplier();
    EXPECT_EQ(roulette.m_scoreFields, (std::vector<int>{12, 11, 10, 9, 8, 7, 6}));
    roulette.ForceEnd();
    const std::vector<int> cells = roulette.Cells();
    ASSERT_EQ(cells.size(), 3u);
    for (int cell : cells) {
        EXPECT_GE(cell, 6);
        EXPECT_NE(cell, int(ScoreType::FiveOAK));
    }
    // One field: its start is the next place of the list.
    config->MultiplierSelectedFields.Set(1);
    const int next = Store().GetInt("score_multiplier_position_index", 0);
    Store().SetInt("score_multiplier_position_" + std::to_string(next), 4);
    Store().SetInt("current_multiplier_chance", 100);
    roulette.StartMultiplier();
    EXPECT_EQ(Store().GetString("multiplier_starts", ""), "4");
    roulette.ForceEnd();
    EXPECT_EQ(roulette.Cells(), (std::vector<int>{8}));
    EXPECT_EQ(Store().GetInt("score_multiplier_type0", -1), 8);
}

// A weight table with nothing to draw gives every box a multiplier of 1; the chance grows only while more boxes are
// open than the record's least.
TEST_F(RulesTest, AnEmptyWeightTableMultipliesNothingAndTheChanceStopsGrowingWithFewBoxesOpen) {
    Start();
    config->MultiplierWeight0.Set(0);
    rules->m_multiplierUI.GenerateList();
    EXPECT_EQ(Store().GetString("score_multiplier_values", ""), std::string(43, '1'));
    EXPECT_EQ(rules->m_multiplierUI.FieldsCount(), 3);
    config->MultiplierMinFields.Set(5);
    const struct {
        const char* locks;
        int after;
    } cases[] = {{"000000111111111", 9}, {"000001111111111", -1}};
    for (const auto& c : cases) {
        Store().SetString("score_locks", c.locks);
        Store().SetInt("current_multiplier_chance", -1);
        rules->m_multiplierUI.StartMultiplier();
        EXPECT_FALSE(rules->m_multiplierUI.Running());
        EXPECT_EQ(Store().GetInt("current_multiplier_chance", 0), c.after) << c.locks;
    }
}

TEST_F(RulesTest, TheExtraHandRouletteMarksOneOrTwoCellsAndAMarkedLockWithPointsAddsAHandAndTime) {
    Start(Record({{"HC", "10"}, {"ESFMIN", "1"}, {"ESFMAX", "2"}}));
    rules->m_multiplierUI.GenerateList();
    rules->m_extraHandsUI.GenerateList();
    rules->GenerateHand();
    rules->m_extraHandsUI.ForceEnd();
    std::vector<int> marked;
    for (int t = 0; t < 15; ++t) {
        if (rules->ShouldGiveExtraHand(t)) {
            marked.push_back(t);
        }
    }
    ASSERT_GE(marked.size(), 1u);
    ASSERT_LE(marked.size(), 2u);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), int(ScoreType::FiveOAK)), 0);
    // A badge a mark the roulette can make, those marked standing on their boxes.
    EXPECT_EQ(rules->m_extraHandsUI.m_badgeInstances.size(), 2u);
    std::vector<int> badges = rules->m_extraHandsUI.Badges();
    std::sort(badges.begin(), badges.end());
    EXPECT_EQ(badges, marked);
    rules->AddScore(5000);
    EXPECT_EQ(rules->AllowedHands(), 10);  // no score steps while the roulette is on
    Dice("01234");
    Lock(ScoreType::Sum, true);
    EXPECT_EQ(rules->AllowedHands(), 11);
    EXPECT_EQ(rules->RemainingExtraHands(), 2);
    EXPECT_FLOAT_EQ(events.addedTime, 10);
    EXPECT_FALSE(rules->ShouldGiveExtraHand(marked[0]));  // cleared with the lock
    EXPECT_TRUE(rules->m_extraHandsUI.Badges().empty()) << "and the badges leave the card";
}

TEST_F(RulesTest, WithoutTheExtraHandRouletteNoBadgeExistsAndNoBoxIsMarked) {
    Start(Record({}));
    rules->m_multiplierUI.GenerateList();
    rules->GenerateHand();
    EXPECT_TRUE(rules->m_extraHandsUI.m_badgeInstances.empty());
    EXPECT_FALSE(rules->m_extraHandsUI.Running());
    for (int t = 0; t < 15; ++t) {
        EXPECT_FALSE(rules->ShouldGiveExtraHand(t)) << t;
    }
}

}  // namespace

// A box is marked for the extra five-of-a-kind bonus only by the dice in play: each roll clears the open boxes'
// marks (a locked box keeps its own), so an erase takes back only the bonus a box was locked with.
TEST_F(RulesTest, EachRollClearsTheOpenBoxesFiveOfAKindMarksSoAnEraseTakesBackOnlyWhatWasPaid) {
    Start();
    Dice("22211");
    Lock(ScoreType::FullHouse);
    const int base = rules->Score();
    ASSERT_GT(base, 0);
    Store().SetString("scorecard_yatzy_bonus", "000001000100000");  // Sixes open, FullHouse locked
    rules->subState = SubState::Lock;
    Store().SetInt("remaining_rolls", 2);
    ASSERT_TRUE(rules->RollPressed());
    EXPECT_EQ(Store().GetString("scorecard_yatzy_bonus", ""), "000000000100000");
    Dice("55552");
    Lock(ScoreType::Sixes);
    EXPECT_EQ(rules->Score(), base + 240);
    Dice("01234");
    ASSERT_TRUE(rules->EraseCell(int(ScoreType::Sixes)));
    EXPECT_EQ(rules->Score(), base);
}

// The upper bar eases at its slowest speed unless that would take longer than its longest; it starts from its floor.
TEST_F(RulesTest, TheUpperBarEasesNoSlowerThanItsLongestTimeAllows) {
    Start();
    rules->SetBarDefaults();
    EXPECT_EQ(rules->bar.m_bonusScoreThreshold, 630);
    EXPECT_EQ(rules->bar.value, 0);
    rules->UpdateBar(1 / 60.0f);
    EXPECT_EQ(rules->bar.m_currentState, BonusBar::BarState::Idle);
    rules->EvaluateBar(0.5f, 315);
    rules->UpdateBar(1 / 60.0f);
    EXPECT_FLOAT_EQ(rules->bar.m_lerpSpeed, rules->bar.m_minSpeed);
    rules->EvaluateBar(1, 630);  // jumps to the last target first
    EXPECT_EQ(rules->bar.value, 0.5f);
    rules->UpdateBar(0.0001f);
    EXPECT_NEAR(rules->bar.m_lerpSpeed, 0.5f / (60 * 0.0001f), 1e-2f);
    for (int i = 0; i < 120 && rules->bar.Updating(); ++i) {
        rules->UpdateBar(1 / 60.0f);
    }
    EXPECT_TRUE(rules->bar.m_isBarComplete);
    EXPECT_EQ(rules->bar.m_previousBonusScore, 630);
}

// One of each kind, by type: the kinds that wait for a target can be cancelled, the extra spin can't; a type no kind
// carries finds the first; an empty slot's type is never usable.
TEST_F(RulesTest, ThePowerupsAreFoundByTypeAndOnlyThoseThatWaitCanBeCancelled) {
    Start();
    const struct {
        PowerupType type;
        bool cancels;
        const char* name;
        const char* word;
    } kinds[] = {{PowerupType::Extra, false, "Extra spin", "EXTRA"},
                 {PowerupType::Tip, true, "Tip a die", "TIP"},
                 {PowerupType::Eraser, true, "Eraser", "ERASE"},
                 {PowerupType::Wild, true, "Wild die", "WILD"}};
    for (const auto& kind : kinds) {
        const Powerup& powerup = rules->GetPowerupRef(kind.type);
        EXPECT_EQ(powerup.m_type, kind.type);
        EXPECT_EQ(powerup.m_canCancel, kind.cancels) << kind.name;
        EXPECT_EQ(powerup.PowerupName(), kind.name);
        EXPECT_EQ(rules->m_powerupManager.PowerupWord(kind.type), kind.word);
        EXPECT_EQ(powerup.Exclaim(), std::string(kind.name) + "!");
    }
    EXPECT_EQ(rules->m_powerupManager.PowerupName(PowerupType::None), "Empty");
    EXPECT_EQ(rules->m_powerupManager.PowerupWord(PowerupType::None), "");
    EXPECT_EQ(&rules->GetPowerupRef(PowerupType(9)), rules->m_powerupManager.m_powerups.front().get());
    rules->subState = SubState::Lock;
    EXPECT_FALSE(rules->CanActivate(PowerupType::None));
    EXPECT_TRUE(rules->CanActivate(PowerupType::Tip));
    EXPECT_FALSE(rules->CanActivate(PowerupType::Eraser)) << "nothing locked to erase";
}

}  // namespace Tivra3PrimeSlotsDice::testing
