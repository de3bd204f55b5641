// Whole rounds of the rules with no scene: shots flown to the board, quotas, row drops, the end of each mode and
// the faults that used to slip through.

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "games/bubbles/tests/rules_fixture.h"
#include "games/bubbles/world/board_view.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using MatchTest = RulesFixture;

TEST_F(MatchTest, AStandardBoardClearedByOneShotScoresByHand) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, 0);
    PlaceBubble({5, top}, 0);
    LoadColor(0);
    std::vector<GameEndReason> ends;
    match->events.ended = [&](GameEndReason r) { ends.push_back(r); };
    // Straight up under the pair: the shot joins them and the three reds pop.
    ShootAt({4, top - 1});
    ASSERT_EQ(ends, std::vector<GameEndReason>{GameEndReason::Finish});
    const RoundScore& r = match->GetScore().GetRoundScore();
    // 10 + 20 + 30 = 60 for the shot; its clear counts every colour cleared (3 of 3): ceil(0.3 x 60) = 18.
    EXPECT_EQ(match->GetScore().PointsDisplayAfterGameOver().FinalShot, 60);
    EXPECT_EQ(r.BaseScore, 60);
    EXPECT_EQ(r.ColorClearCombo, 0) << "one colour cleared by the shot takes the first combo value, 0";
    EXPECT_EQ(r.ColorClearBonus, 18);
    EXPECT_EQ(match->GetScore().GetScore().TotalScore(), 78);
    EXPECT_EQ(B().ClearedColorsCount(), 3);
    ASSERT_EQ(match->GetScore().subScores.size(), 3u);
    EXPECT_EQ(match->GetScore().stats[0].value, "3 / 3");
    EXPECT_EQ(clock.stopped, 1);
}

// "SKIN" picks the partner skin only by its own two spellings; the first read holds for the whole game, as does the
// mode's, and only the standard and beginner modes draw on the shared stream.
TEST_F(MatchTest, TheSkinAndTheModeAreReadOnceFromTheirTexts) {
    const struct {
        const char* join;
        ESkin skin;
    } skins[] = {{R"({"SKIN":"PN"})", ESkin::PN},
                 {R"({"SKIN":"_PN"})", ESkin::PN},
                 {R"({"SKIN":"ZW"})", ESkin::ZW},
                 {R"({"SKIN":"_ZW"})", ESkin::ZW},
                 {R"({"SKIN":"pn"})", ESkin::ZW},
                 {R"({"SKIN":"XX"})", ESkin::ZW},
                 {"{}", ESkin::ZW}};
    for (const auto& c : skins) {
        Configure(c.join);
        EXPECT_EQ(settings->Skin(), c.skin) << c.join;
    }
    Configure(R"({"SKIN":"PN","GM":"PUZZLE"})");
    ASSERT_EQ(settings->Skin(), ESkin::PN);
    ASSERT_EQ(settings->GameMode(), EGameMode::Puzzle);
    EXPECT_EQ(settings->SeedVersion(), 1);
    settings->SkinStr.Set("ZW");
    settings->ModeString.Set("BEGINNER");
    EXPECT_EQ(settings->Skin(), ESkin::PN) << "kept from the first read";
    EXPECT_EQ(settings->GameMode(), EGameMode::Puzzle) << "kept from the first read";
    Configure(R"({"GM":"BEGINNER"})");
    EXPECT_EQ(settings->SeedVersion(), 0);
}

// Each "GM" plays its own kind of mode; anything else plays the standard one. Sudden death and the puzzle family
// draw quotas past the hopper's load.
TEST_F(MatchTest, EachModeTextMakesItsModeObjectAsTheRoundStarts) {
    struct Case {
        const char* text;
        bool (*kind)(const GameMode*);
        bool unlimitedQuota;
    };
    const Case cases[] = {
        {"STANDARD", [](const GameMode* m) { return typeid(*m) == typeid(StandardMode); }, false},
        {"turbodaily", [](const GameMode* m) { return typeid(*m) == typeid(StandardMode); }, false},
        {"BEGINNER", [](const GameMode* m) { return dynamic_cast<const BeginnerMode*>(m) != nullptr; }, false},
        {"TIME", [](const GameMode* m) { return dynamic_cast<const TimeMode*>(m) != nullptr; }, false},
        {"BLITZ", [](const GameMode* m) { return dynamic_cast<const BlitzMode*>(m) != nullptr; }, false},
        {"SUDDEN", [](const GameMode* m) { return dynamic_cast<const SuddenDeathMode*>(m) != nullptr; }, true},
        {"PUZZLE", [](const GameMode* m) { return typeid(*m) == typeid(PuzzleMode); }, true},
        {"DAILY", [](const GameMode* m) { return dynamic_cast<const DailyMode*>(m) != nullptr; }, true},
        {"TURBODAILY", [](const GameMode* m) { return dynamic_cast<const TurboDailyMode*>(m) != nullptr; }, true},
    };
    for (const Case& c : cases) {
        Configure(std::string(R"({"GM":")") + c.text + R"("})");
        MakeMatch();
        EXPECT_EQ(match->CurrentGameMode(), nullptr) << c.text;
        StartRound();
        const GameMode* made = match->CurrentGameMode();
        ASSERT_NE(made, nullptr) << c.text;
        EXPECT_TRUE(c.kind(made)) << c.text;
        EXPECT_EQ(match->UnlimitedQuota(), c.unlimitedQuota) << c.text;
        EXPECT_EQ(match->Round(), 1) << c.text;
    }
}

TEST_F(MatchTest, AShotThatPopsNothingAttachesAndTheQuotaCountsOnlyPoppingShots) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({2, top}, 1);
    PlaceBubble({3, top}, 1);
    PlaceBubble({7, top}, 2);
    LoadColor(0);
    ShootAt({7, top - 1});
    EXPECT_EQ(B().Store().size(), 4u) << "the red stuck under the green";
    EXPECT_EQ(match->RoundQuotaCounter(), 0);
    EXPECT_TRUE(match->IsInputAllowed());
    LoadColor(1);
    ShootAt({2, top - 1});
    EXPECT_EQ(match->RoundQuotaCounter(), 1);
    EXPECT_EQ(match->GetScore().GetRoundScore().BaseScore, 60);
}

TEST_F(MatchTest, AFailedQuotaPushesRowsGrowingWithClearedColours) {
    Configure(R"({"GM":"STANDARD","C":4})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    // Empty the hopper without popping anything: every shot sticks under the board.
    const int rowsBefore = Top();
    int shots = 0;
    std::vector<std::pair<int, float>> pushes;
    match->events.rowsPushed = [&](int rows, float t) { pushes.push_back({rows, t}); };
    while (!match->GetHopper().IsHopperEmpty() && shots < 20) {
        // A colour no board bubble has, on the far right where nothing waits.
        LoadColor(3);
        const std::optional<BubbleId> id = match->CurrentBubble(true);
        ASSERT_TRUE(id);
        B().OverrideColor(*id, shots % 2 == 0 ? 3 : 2, false);
        const Cell lowest = B().GetLowestOccupiedPosition();
        ShootAt({shots % 10, lowest.y - 1});
        shots += 1;
        match->Tick(1);
        if (match->EndReason() != GameEndReason::None) {
            break;
        }
    }
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(pushes[0].first, 1 + B().ClearedColorsCount() - 0) << "RDB 1 plus each colour cleared so far";
    EXPECT_GT(Top(), rowsBefore);
}

// A round's quota is drawn among those its load can meet, unless the mode's quota is unlimited (sudden death and
// the puzzle family), which may draw one beyond the load.
TEST_F(MatchTest, ARoundsQuotaFitsItsLoadUnlessTheModesQuotaIsUnlimited) {
    for (const auto& [mode, expected] : std::vector<std::pair<std::string, std::set<int>>>{
             {"STANDARD", {3}}, {"SUDDEN", {3, 5}}, {"PUZZLE", {3, 5}}}) {
        Configure(R"({"GM":")" + mode + R"(","C":4})");
        MakeMatch();
        StartRound();
        auto& config = const_cast<GridConfigSO&>(match->Config());
        config.HopperSlots = {{4, 1}};
        config.Quotas = {{3, 1}, {5, 1}};
        auto* standard = dynamic_cast<StandardMode*>(match->CurrentGameMode());
        ASSERT_TRUE(standard) << mode;
        std::set<int> quotas;
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(standard->PrepareRound(), 4) << mode;
            quotas.insert(match->RoundQuota());
        }
        EXPECT_EQ(quotas, expected) << mode;
    }
}

TEST_F(MatchTest, RowDropsGrowByOneForEachColourCleared) {
    Configure(R"({"GM":"STANDARD","C":4})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    EXPECT_EQ(match->CalculateDrop(), 1);
    B().ClearAllRemainingColors();
    EXPECT_EQ(match->CalculateDrop(), 1 + 4);
    Configure(R"({"GM":"STANDARD","C":4})", R"({"SRMIN":3,"SRMAX":3,"RDI":0,"RDB":2})");
    MakeMatch();
    StartRound();
    B().ClearAllRemainingColors();
    EXPECT_EQ(match->CalculateDrop(), 2);
}

TEST_F(MatchTest, ATimeoutWhileABubbleFliesEndsTheGameWhenItLandsAfterItsPointsCount) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, 0);
    PlaceBubble({5, top}, 0);
    PlaceBubble({8, top}, 1);
    LoadColor(0);
    const glm::vec2 target = B().GridToWorld({4, top - 1});
    ASSERT_TRUE(match->Fire({target.x, target.y - 6}, {0, 1}));
    match->Timeout();
    EXPECT_EQ(match->EndReason(), GameEndReason::Timeout);
    EXPECT_EQ(clock.stopped, 0) << "the game waits for the shot";
    for (int i = 0; i < 120 && match->IsBubbleMoving(); ++i) {
        match->Tick(1.0f / 60);
    }
    EXPECT_EQ(clock.stopped, 1);
    EXPECT_EQ(match->GetScore().PointsDisplayAfterGameOver().FinalShot, 60);
    EXPECT_EQ(match->GetScore().GetRoundScore().BaseScore, 60);
}

TEST_F(MatchTest, ACollectedClockGivesItsSecondsOnceInEveryRound) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"R":3,"CPTB":10})");
    MakeMatch();
    std::vector<std::string> announced;
    match->events.appliedAtOnce = [&](const std::string& text) { announced.push_back(text); };
    for (int round = 1; round <= 3; ++round) {
        StartRound();
        ClearBoard();
        const int top = Top();
        PlaceBubble({4, top}, 0);
        PlaceBubble({5, top}, 0);
        PlaceBubble({8, top}, 1);
        Collectable(*B().TryGetBubble({4, top}), *match->Config().GetPowerupDefinition(EPowerup::Clock));
        LoadColor(0);
        clock.remaining = 100;
        ShootAt({4, top - 1});
        EXPECT_DOUBLE_EQ(clock.remaining, 110) << "round " << round;
        // Announced by its name in its colour as it acts, never stored.
        EXPECT_EQ(announced, std::vector<std::string>(size_t(round), "<color=#FFFFFF>CLOCK</color>"));
        match->Abort();
    }
}

TEST_F(MatchTest, AShotCollectsOnlyTheCollectablesTouchingIt) {
    const int top = StartOnATopRowOfFive();
    const PowerupDefinition& bomb = *match->Config().GetPowerupDefinition(EPowerup::Bomb);
    Collectable(*B().TryGetBubble({0, top}), bomb);  // far from the shot
    Collectable(*B().TryGetBubble({4, top}), bomb);  // beside it
    LoadColor(0);
    ShootAt({4, top - 1});
    int stored = 0;
    for (const auto& slot : match->Inventory()) {
        stored += slot ? 1 : 0;
    }
    EXPECT_EQ(stored, 1);
}

TEST_F(MatchTest, AStartStockDrawnFromZeroWeightsLeavesItsSlotsEmpty) {
    GameModeTuningSO tuning = ShippedModeTuning();
    tuning.PowerupSpawnWeights.defaultValues = {{EPowerup::Bomb, 0},   {EPowerup::Multiplier, 0},
                                                {EPowerup::Wild, 0},   {EPowerup::Lightning, 0},
                                                {EPowerup::Grease, 0}, {EPowerup::Clock, 0}};
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"IPSC":1})");
    match = std::make_unique<Match>(*settings, tuning, Frame{}, 7, clock);
    StartRound();
    for (const auto& slot : match->Inventory()) {
        EXPECT_FALSE(slot);
    }
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"IPSC":0.5})");
    MakeMatch();
    StartRound();
    EXPECT_TRUE(match->Inventory()[0] && match->Inventory()[1]);
    EXPECT_FALSE(match->Inventory()[2] || match->Inventory()[3]);
    // The share's whole part only (0.3 of four slots is one), and a share past one fills them all.
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"IPSC":0.3})");
    MakeMatch();
    StartRound();
    EXPECT_TRUE(match->Inventory()[0]);
    EXPECT_FALSE(match->Inventory()[1] || match->Inventory()[2] || match->Inventory()[3]);
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"IPSC":2})");
    MakeMatch();
    StartRound();
    for (const auto& slot : match->Inventory()) {
        EXPECT_TRUE(slot);
    }
}

// The run-time configuration numbers the colours by their place and the powerups from -99 with the mode's spawn
// weights and limits, and a colour without a picture of its own for a collectable or a panel shows its face.
TEST_F(MatchTest, TheRunTimeConfigurationNumbersItsColoursAndPowerupsAndFillsMissingPictures) {
    Configure(R"({"GM":"TIME"})");
    GridConfigSO config;
    BubbleColor plain;
    plain.Sprite = "face";
    BubbleColor own = plain;
    own.AlternateSprite = "carrying";
    own.UiSprite = "panel";
    config.bubbleColors = {plain, own};
    for (EPowerup kind : {EPowerup::Bomb, EPowerup::Wild, EPowerup::Clock, EPowerup::Grease}) {
        PowerupDefinition d;
        d.Powerup = kind;
        d.Color.Sprite = "icon";
        config.powerupDefinitions.push_back(d);
    }
    config.boardHeight = 12;
    config.powerupSlotCount = 3;
    config.dataLockerSO = settings.get();
    config.modeTuningSO = &ShippedModeTuning();
    config.OnJoinRecordReady();
    ASSERT_EQ(config.BubbleColors.size(), 2u);
    EXPECT_EQ(config.BubbleColors[1].Id, 1);
    EXPECT_EQ(config.BubbleColors[0].AlternateSprite, "face");
    EXPECT_EQ(config.BubbleColors[0].UiSprite, "face");
    EXPECT_EQ(config.BubbleColors[1].AlternateSprite, "carrying");
    EXPECT_EQ(config.BubbleColors[1].UiSprite, "panel");
    ASSERT_EQ(config.PowerupDefinitions.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(config.PowerupDefinitions[size_t(i)].Id, i - 99);
        EXPECT_EQ(config.PowerupDefinitions[size_t(i)].Color.Id, i - 99);
        EXPECT_EQ(config.PowerupDefinitions[size_t(i)].Color.UiSprite, "icon");
    }
    EXPECT_EQ(config.GetColor(-97), &config.PowerupDefinitions[2].Color);
    EXPECT_EQ(config.GetPowerupDefinition(EPowerup::Clock)->MaxSpawns, 3) << "the time mode's own limit";
    EXPECT_EQ(config.GetPowerupDefinition(EPowerup::Bomb)->MaxSpawns, 2) << "the default";
    EXPECT_EQ(config.BoardHeight, 12);
    EXPECT_EQ(config.PowerupSlotCount, 3);
    EXPECT_EQ(config.HopperMaxColors[1].Value.Get(), ShippedModeTuning().HopperMaxColors.defaultValues[1].Key)
        << "raised for the standard and beginner modes only";
}

TEST_F(MatchTest, TheStandardHopperColourCountIsRaisedInTheGamesCopyOnly) {
    Configure(R"({"GM":"STANDARD"})");
    const GameModeTuningSO& tuning = ShippedModeTuning();
    const int authored = tuning.HopperMaxColors.defaultValues[1].Key;
    ASSERT_NE(authored, 5);
    for (int i = 0; i < 2; ++i) {
        const GridConfigSO config = BuildGridConfig(*settings, tuning);
        EXPECT_EQ(config.HopperMaxColors[1].Value.Get(), 5);
    }
    EXPECT_EQ(tuning.HopperMaxColors.defaultValues[1].Key, authored) << "later launches see the tables as authored";
    Configure(R"({"GM":"BLITZ"})");
    EXPECT_EQ(BuildGridConfig(*settings, tuning).HopperMaxColors[1].Value.Get(), authored);
}

TEST_F(MatchTest, TheModesWeightedLoadsColourCountsAndQuotasAreKeptInTheValueStore) {
    Configure(R"({"GM":"BLITZ"})");
    const GameModeTuningSO& tuning = ShippedModeTuning();
    const GridConfigSO config = BuildGridConfig(*settings, tuning);
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store = TivProto::datalocker::Store();
    ASSERT_NE(store, nullptr);
    const struct {
        const char* name;
        const std::vector<WeightedInt>& authored;
        const std::vector<DatalockedWeightedInt>& running;
    } lists[] = {{"loads", tuning.HopperSlots.GetValues(EGameMode::Blitz), config.HopperSlots},
                 {"colour counts", tuning.HopperMaxColors.GetValues(EGameMode::Blitz), config.HopperMaxColors},
                 {"quotas", tuning.Quotas.GetValues(EGameMode::Blitz), config.Quotas}};
    std::set<int32_t> slots;
    for (const auto& list : lists) {
        ASSERT_EQ(list.running.size(), list.authored.size()) << list.name;
        ASSERT_FALSE(list.running.empty()) << list.name;
        for (size_t i = 0; i < list.running.size(); ++i) {
            const DatalockedWeightedInt& entry = list.running[i];
            EXPECT_EQ(store->GetInt(entry.Value.slot, -1), list.authored[i].Key) << list.name << " " << i;
            EXPECT_EQ(store->GetDouble(entry.Weight.slot, -1), double(list.authored[i].Value)) << list.name << " " << i;
            slots.insert(entry.Value.slot);
            slots.insert(entry.Weight.slot);
        }
    }
    EXPECT_EQ(slots.size(), 2 * (lists[0].running.size() + lists[1].running.size() + lists[2].running.size()))
        << "each value and weight has a slot of its own";
}

TEST_F(MatchTest, APuzzleClearedWithTheLastBubbleFinishesAndDailyScoresItsShareAlone) {
    for (const char* mode : {"PUZZLE", "DAILY"}) {
        Configure(tivra::Format(R"({{"GM":"{0}","C":3}})", mode), R"({"SRMIN":3,"SRMAX":3})");
        MakeMatch();
        StartRound();
        ClearBoard();
        const int top = Top();
        PlaceBubble({4, top}, 0);
        PlaceBubble({5, top}, 0);
        // Fire the hopper down to one bubble, each shot sticking at the side away from the reds.
        while (match->GetHopper().OccupiedCount() > 1) {
            LoadColor(1);
            const Cell lowest = B().GetLowestOccupiedPosition();
            ShootAt({9, std::min(lowest.y, top) - 1});
            match->Tick(1);
            ASSERT_EQ(match->EndReason(), GameEndReason::None);
        }
        // The blues hang in column 9: the last red clears the reds but not them, so play on to a clear instead.
        ClearBoard();
        PlaceBubble({4, top}, 0);
        PlaceBubble({5, top}, 0);
        LoadColor(0);
        clock.remaining = 42.34;
        ShootAt({4, top - 1});
        EXPECT_EQ(match->EndReason(), GameEndReason::Finish) << mode;
        const RoundScore& r = match->GetScore().GetRoundScore();
        EXPECT_EQ(r.BaseScore, 100000) << mode;
        if (std::string(mode) == "PUZZLE") {
            EXPECT_EQ(r.TimeBonus, 4230) << "423 tenths at 100 a second";
            EXPECT_EQ(r.UnusedItemsScore, 0);
            EXPECT_EQ(match->GetScore().GetScore().TotalScore(), 104230);
        } else {
            // The daily end adds nothing to the share: every player who clears it scores the same.
            EXPECT_EQ(r.TimeBonus, 0);
            EXPECT_EQ(match->GetScore().GetScore().TotalScore(), 100000);
        }
    }
}

TEST_F(MatchTest, APuzzleClearedEarlyPaysForEveryItemLeftAPowerupBubbleByItsLevel) {
    // Half the slots stocked before play; a hopper bubble carrying three bombs counts 3, every other bubble 1.
    Configure(R"({"GM":"PUZZLE","C":3,"PP":100})", R"({"SRMIN":3,"SRMAX":3,"IPSC":0.5})");
    MakeMatch();
    StartRound();
    int stocked = 0;
    for (const auto& slot : match->Inventory()) {
        stocked += slot ? 1 : 0;
    }
    ASSERT_GT(stocked, 0);
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, 0);
    PlaceBubble({5, top}, 0);
    LoadColor(0);
    const std::optional<BubbleId> current = match->CurrentBubble(true);
    ASSERT_TRUE(current);
    std::vector<BubbleId> others;
    for (BubbleId h : match->GetHopper().GetAllBubbles()) {
        if (h != *current) {
            others.push_back(h);
        }
    }
    ASSERT_GE(others.size(), 2u);
    for (int i = 0; i < 3; ++i) {
        Apply(others.front(), EPowerup::Bomb);
    }
    ASSERT_EQ(B().Get(others.front()).PowerupLevel(), 3);
    const int overflowBefore = match->GetScore().GetRoundScore().PowerupOverflowCount;
    ShootAt({4, top - 1});
    ASSERT_EQ(match->EndReason(), GameEndReason::Finish);
    const int leftover = overflowBefore + (int(others.size()) - 1) + 3 + stocked;
    const RoundScore& r = match->GetScore().GetRoundScore();
    EXPECT_EQ(r.PowerupOverflowCount, leftover);
    EXPECT_EQ(r.UnusedItemsScore, leftover * 100);
    EXPECT_EQ(match->GetScore().PointsDisplayAfterGameOver().RemainingPowerups, leftover * 100);
}

// A puzzle game that ends any way but a cleared board earns no time bonus; a turbo-daily game keeps its remaining
// time for the bonus on every end but a timeout.
TEST_F(MatchTest, ThePuzzleFamilysTimeBonusOnATimeoutAndOnRunningOutOfBubbles) {
    struct Case {
        const char* mode;
        bool timeout;
        int bonus;
    };
    for (const Case& c : std::vector<Case>{
             {"PUZZLE", true, 0}, {"PUZZLE", false, 0}, {"TURBODAILY", true, 0}, {"TURBODAILY", false, 4200}}) {
        const std::string name = tivra::Format("{0} {1}", c.mode, c.timeout ? "timed out" : "out of bubbles");
        Configure(tivra::Format(R"({{"GM":"{0}","C":3}})", c.mode), R"({"SRMIN":3,"SRMAX":3})");
        MakeMatch();
        StartRound();
        ClearBoard();
        const int top = Top();
        PlaceBubble({4, top}, 0);
        PlaceBubble({5, top}, 0);
        clock.remaining = 42;
        if (c.timeout) {
            match->Timeout();
        } else {
            // One bubble left in the rack, shot where it pops nothing.
            Hopper& hopper = match->GetHopper();
            for (int i = 0; i < hopper.SlotCount(); ++i) {
                if (i != hopper.PositionIndex()) {
                    hopper.DetachBubble(i);
                }
            }
            LoadColor(1);
            ShootAt({9, top});
            match->Tick(1);
        }
        EXPECT_EQ(match->EndReason(), c.timeout ? GameEndReason::Timeout : GameEndReason::OutOfBubbles) << name;
        EXPECT_EQ(match->GetScore().GetRoundScore().TimeBonus, c.bonus) << name;
    }
}

TEST_F(MatchTest, ThreeRoundsSumIntoTheGameScore) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3,"R":3})");
    MakeMatch();
    int expected = 0;
    for (int round = 1; round <= 3; ++round) {
        StartRound();
        EXPECT_EQ(match->Round(), round);
        ClearBoard();
        const int top = Top();
        for (int x = 0; x < round + 1; ++x) {
            PlaceBubble({x, top}, 0);
        }
        PlaceBubble({8, top}, 1);
        LoadColor(0);
        ShootAt({0, top - 1});
        // round + 2 bubbles popped: 10 + 20 + ... ; then aborted with nothing more.
        expected += ScoreTracker::CalculatePoints(10, round + 2, 50000);
        match->Abort();
        EXPECT_EQ(match->GetScore().GetRoundScore().TotalScore(), ScoreTracker::CalculatePoints(10, round + 2, 50000));
    }
    EXPECT_EQ(match->GetScore().GetScore().TotalScore(), expected);
    EXPECT_EQ(expected, 60 + 100 + 150);
}

TEST_F(MatchTest, TouchingBouncingWallsCannotTradeBouncesForEver) {
    // Two side walls with no room between them: each bounce is of no length, and only the cap ends the step.
    const Frame closed{0.0f, 0.0f, 100.0f};
    const std::vector<glm::vec2> path = AimPath(closed, {}, 0.5f, {0, 0}, {1, 1}, 0.3f, 50.0f);
    EXPECT_LE(int(path.size()), kMaxBouncesPerStep + 3);
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    const GridConfigSO config = BuildGridConfig(*settings, ShippedModeTuning());
    GameGrid board(config, *settings, closed);
    const BubbleId id = board.NewBubble({0, 0});
    board.Get(id).moveDirection = SafeNormalize({1, 1});
    MoveEndResult result;
    int bounces = 0;
    board.events.wallBounce = [&](glm::vec2) { bounces += 1; };
    EXPECT_FALSE(board.Move(id, 1.0f, 0.3f, result));
    EXPECT_LE(bounces, kMaxBouncesPerStep + 1);
    EXPECT_GE(bounces, 2);
}

TEST_F(MatchTest, BlitzDropsRowsOnAnIntervalThatShrinksToItsCapAndWaitsForAFlyingShot) {
    Configure(R"({"GM":"BLITZ","C":4})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    std::vector<double> drops;
    match->events.rowsPushed = [&](int, float) { drops.push_back(clock.remaining); };

    // A drop that falls due while a shot flies waits for it to land.
    clock.remaining = 296;
    const Cell lowest = B().GetLowestOccupiedPosition();
    const glm::vec2 target = B().GridToWorld({0, lowest.y - 1});
    ASSERT_TRUE(match->Fire({target.x, target.y - 6}, {0, 1}));
    clock.remaining = 294.9;
    int flyingTicks = 0;
    for (; flyingTicks < 600 && match->IsBubbleMoving(); ++flyingTicks) {
        ASSERT_TRUE(drops.empty()) << "no drop while the shot flies";
        match->Tick(1.0f / 60);
    }
    ASSERT_GT(flyingTicks, 1);
    ASSERT_EQ(match->EndReason(), GameEndReason::None);
    match->Tick(1.0f / 60);
    ASSERT_EQ(drops.size(), 1u) << "the drop comes once the shot has landed";

    // From then on the clock runs down by a step that lines up with no interval. The board is emptied after each
    // drop so that it never overflows.
    const double step = 0.0123;
    const double firstDrop = drops[0];
    while (clock.remaining > 110) {
        clock.remaining -= step;
        const size_t before = drops.size();
        match->Tick(float(step));
        if (drops.size() != before) {
            ClearBoard();
        }
        ASSERT_EQ(match->EndReason(), GameEndReason::None);
    }
    ASSERT_GT(drops.size(), 60u);
    // The interval set at a drop: 5 s, shortened by 0.5 s every 15 s of play, never under 1 s.
    for (size_t i = 1; i < drops.size(); ++i) {
        const double at = drops[i - 1], played = 300 - at;
        const double sinceChange = std::fmod(played, 15);
        if (i == 1 || sinceChange < 0.2 || sinceChange > 14.8) {
            continue;  // at a change the interval can be the one before or after it
        }
        const double interval = std::max(5 - 0.5 * std::floor(played / 15), 1.0);
        SCOPED_TRACE(at);
        EXPECT_GE(drops[i - 1] - drops[i], interval - 1e-6);
        EXPECT_LE(drops[i - 1] - drops[i], interval + step + 1e-6);
    }
    EXPECT_NEAR(drops[drops.size() - 2] - drops.back(), 1.0, step + 1e-6);
    EXPECT_LT(firstDrop, 295);
}

TEST_F(MatchTest, ATapOnTheRacksHubTurnsItToTheNextBubbleAndATapOnASlotToThatSlot) {
    Configure(R"({"GM": "STANDARD"})");
    MakeMatch();
    StartRound();
    const Hopper& h = match->GetHopper();
    const int n = h.SlotCount();
    ASSERT_GE(n, 3);
    struct Case {
        glm::vec2 offset;  // from the rack's centre, in slot distances
        int turns;         // slots on from the active one
    };
    // The hub, a touch off it, and each side slot's own place (the second slot stands left of the top one).
    for (const Case& c : {Case{{0, 0}, 1}, Case{{0.2f, -0.3f}, 1}, Case{{0, 1}, 0}}) {
        const int start = h.PositionIndex();
        match->TapHopperSlot(h.TapTarget(h.centre + c.offset * h.distance));
        EXPECT_EQ(h.PositionIndex(), (start + c.turns) % n) << c.offset.x << ", " << c.offset.y;
    }
    const int start = h.PositionIndex();
    const int side = (start + 2) % n;
    match->TapHopperSlot(h.TapTarget(h.SlotPosition(side)));
    EXPECT_EQ(h.PositionIndex(), side);
}

// The shot gathers speed from its launch speed up to its cap, each frame's speed moving it that frame.
TEST_F(MatchTest, AShotGathersSpeedUpToItsCap) {
    Configure(R"({"GM": "STANDARD"})");
    MakeMatch();
    StartRound();
    ClearBoard();
    GridConfigSO config = match->Config();
    config.BubbleMoveSpeed = 10;
    config.BubbleAcceleration = 30;
    config.BubbleSpeedCap = 12;
    const glm::vec2 from = B().GridToWorld({4, Top() - 8});
    const BubbleId id = B().NewBubble(from);
    B().Initialize(id, 0);
    B().Get(id).MoveStarted({0, 1});
    BubbleMover mover;
    mover.OnBubbleShot(id, config);
    MoveEndResult result;
    ASSERT_FALSE(mover.Update(B(), config, 0.05f, result));
    EXPECT_NEAR(mover.moveSpeed, 11.5f, 1e-5);
    EXPECT_NEAR(B().Get(id).position.y - from.y, 0.575f, 1e-5);
    ASSERT_FALSE(mover.Update(B(), config, 0.05f, result));
    EXPECT_NEAR(mover.moveSpeed, 12, 1e-5) << "capped";
    EXPECT_NEAR(B().Get(id).position.y - from.y, 1.175f, 1e-5);
    EXPECT_FALSE(mover.Update(B(), config, 0, result)) << "a paused frame moves nothing";
    EXPECT_NEAR(B().Get(id).position.y - from.y, 1.175f, 1e-5);
    B().Free(id);
}

// The roll table counts the rounds by how many colours each drew (its weighted lists held in the value store, as
// the game holds them): never more than its largest colour count, every
// round counted once, and the same seed gives the same table.
TEST_F(MatchTest, TheHopperRollTableCountsEveryRoundByItsDistinctColours) {
    GridConfigSO config;
    config.HopperSlots = {{6, 1}, {10, 1}};
    config.HopperMaxColors = {{2, 1}, {3, 1}};
    Tivra3PrimeRandom random(7), again(7);
    const std::array<int, 6> table = Hopper::PrintRollTable(random, config, {0, 1, 2, 3});
    EXPECT_EQ(table[0] + table[1] + table[2], 100000);
    EXPECT_GT(table[1], table[0]) << "two colours on six slots or more rarely come out as one";
    EXPECT_GT(table[2], 0);
    EXPECT_EQ(table[3] + table[4] + table[5], 0);
    EXPECT_EQ(Hopper::PrintRollTable(again, config, {0, 1, 2, 3}), table);
}

// The rack tells of every turn to another slot, its own turn after a shot too, and of nothing else.
TEST_F(MatchTest, TheRackTellsOfEachTurnToAnotherSlot) {
    Configure(R"({"GM": "STANDARD"})");
    MakeMatch();
    int turns = 0, reloads = 0;
    match->events.hopperRotated = [&] { turns += 1; };
    match->events.hopperReloaded = [&] { reloads += 1; };
    StartRound();
    EXPECT_EQ(reloads, 1) << "the round's first load";
    EXPECT_EQ(turns, 0) << "a load starts at the first slot without turning";
    Hopper& h = match->GetHopper();
    ASSERT_GE(h.SlotCount(), 3);
    match->TapHopperSlot(h.PositionIndex());
    EXPECT_EQ(turns, 0) << "a tap on the active slot";
    match->TapHopperSlot(h.PositionIndex() + 1);
    EXPECT_EQ(turns, 1);
    ClearBoard();
    PlaceBubble({4, Top()}, 2);
    LoadColor(0);
    ShootAt({4, Top() - 1});
    EXPECT_EQ(turns, 2) << "on to the next bubble by itself after the shot";
    EXPECT_EQ(h.GetCurrentPosition(B()).index, h.PositionIndex());
    EXPECT_EQ(h.GetClosestPosition(B(), h.SlotPosition(0)).index, 0);
}

TEST_F(MatchTest, ABigHopperStandsInTwoRingsWhereNoBubbleCoversItsNeighbour) {
    struct Case {
        const char* mode;
        bool twoRings;
    };
    for (const Case& c : {Case{"STANDARD", false}, Case{"PUZZLE", true}}) {
        Configure(tivra::Format(R"({{"GM": "{0}"}})", c.mode), R"({"SRMIN": 2, "SRMAX": 2})");
        MakeMatch();
        StartRound();
        const Hopper& h = match->GetHopper();
        const int n = h.SlotCount();
        ASSERT_GT(n, 0) << c.mode;
        EXPECT_EQ(n > BoardView::kOneRingSlots, c.twoRings) << c.mode << " has " << n << " slots";
        std::vector<glm::vec2> at;
        std::vector<float> size;
        for (int i = 0; i < n; ++i) {
            const BoardView::RackSlot look = BoardView::RackSlotLook(h, i);
            const float angle = 6.28318531f * float(i) / float(n);
            at.push_back(glm::vec2(-std::sin(angle), std::cos(angle)) * look.radius);
            size.push_back(i == h.PositionIndex() ? 0.95f : look.scale);
            if (i == h.PositionIndex()) {
                EXPECT_FLOAT_EQ(look.radius, h.distance) << "the loaded bubble stands under the launcher";
            }
        }
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (i == h.PositionIndex() || j == h.PositionIndex()) {
                    continue;
                }
                const float gap = glm::length(at[size_t(i)] - at[size_t(j)]);
                EXPECT_GE(gap + 1e-4f, (size[size_t(i)] + size[size_t(j)]) / 2) << c.mode << " " << i << " " << j;
            }
        }
        if (c.twoRings) {
            EXPECT_GE(BoardView::RackSlotLook(h, (h.PositionIndex() + 2) % n).scale, 0.5f) << "readable";
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper

namespace Tivra3PrimeBubblePopper {
namespace {

// A mode's powerup value comes from its own entries, any of them, before the defaults; a value found nowhere is 0;
// a mode's weighted table is its own entry's or the defaults'; a popup not shown in game is never offered.
TEST(BubblesModeTuning, ModesTakeTheirOwnEntriesBeforeTheDefaults) {
    using M = EGameMode;
    using P = EPowerup;
    GameModeTuningSO tuning;
    tuning.PowerupSpawnWeights = {.defaultValues = {{P::Bomb, 1}, {P::Wild, 3}},
                                  .modeValues = {{M::Standard, {{P::Bomb, 2}}}}};
    tuning.PowerupMaxSpawns = {.modeValues = {{M::Blitz, {{P::Bomb, 1}}}, {M::Blitz, {{P::Clock, 4}}}}};
    EXPECT_FLOAT_EQ(tuning.PowerupSpawnWeights.GetValue(M::Standard, P::Wild), 3);
    EXPECT_FLOAT_EQ(tuning.PowerupSpawnWeights.GetValue(M::Standard, P::Bomb), 2);
    EXPECT_FLOAT_EQ(tuning.PowerupSpawnWeights.GetValue(M::Puzzle, P::Grease), 0);
    EXPECT_EQ(tuning.PowerupMaxSpawns.GetValue(M::Blitz, P::Clock), 4) << "a later entry of the mode";

    tuning.HopperSlots = {.defaultValues = {{6, 1}},
                          .modeValues = {{M::Beginner, {{10, 1}}}, {M::Beginner, {{12, 1}}}}};
    EXPECT_EQ(tuning.HopperSlots.GetValues(M::Beginner)[0].Key, 10) << "the first entry of the mode";
    EXPECT_EQ(tuning.HopperSlots.GetValues(M::Time)[0].Key, 6);
    EXPECT_EQ(&tuning.HopperSlots.GetValues(M::Time), &tuning.HopperSlots.defaultValues);

    tuning.gameModePopups = {{M::Blitz, false}, {M::Puzzle}, {M::Blitz}};
    const ModePopup* popup = nullptr;
    EXPECT_TRUE(tuning.TryGetModePopup(M::Blitz, popup));
    EXPECT_EQ(popup, &tuning.gameModePopups[2]) << "the one shown in game";
    EXPECT_FALSE(tuning.TryGetModePopup(M::Standard, popup));
    EXPECT_EQ(popup, nullptr);

    const SerializedKVP<EPowerup, int> pair(std::pair{P::Clock, 3});
    EXPECT_EQ(pair.ToKVP(), std::make_pair(P::Clock, 3));
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
