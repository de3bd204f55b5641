#pragma once
// A match with no scene: the settings from a record, a clock the test sets by hand, and helpers that build a
// board cell by cell so that a shot's arithmetic can be worked out on paper.

#include <gtest/gtest.h>

#include <memory>

#include "framework/debug/tivra3prime_test.h"
#include "games/bubbles/rules/match.h"

namespace Tivra3PrimeBubblePopper {

class FakeClock : public MatchClock {
public:
    void StartGameTimer() override { started += 1; }
    void StopGameTimer() override { stopped += 1; }
    double RemainingGameTime() const override { return remaining; }
    void SetRemainingGameTime(double seconds) override { remaining = seconds; }
    double Overtime() const override { return overtime; }
    void SkipPreGameTimer() override { skipped += 1; }
    void TimePenalty(double seconds) override { remaining -= seconds; }

    double remaining = 300;
    double overtime = 0;
    int started = 0, stopped = 0, skipped = 0;
};

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    void TearDown() override {
        match.reset();
        settings.reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }

    // Settings from join and start records given as JSON texts.
    void Configure(const std::string& join, const std::string& start = "{}") {
        settings = std::make_unique<BubblePopperDataLocker>(tivra::ParseJson(join));
        settings->OverrideStartRecordDefaults(tivra::ParseJson(start));
    }
    void MakeMatch(uint32_t seed = 7) {
        ASSERT_EQ(settings->ConfigError(), "");
        match = std::make_unique<Match>(*settings, ShippedModeTuning(), Frame{}, seed, clock);
    }
    // Set-up, intro and the first hopper load, ready to shoot.
    void StartRound() {
        match->SetUpRound();
        match->BeginRound();
        match->IntroFinished();
        match->StartPlay();
        match->Tick(0.3f);
    }

    GameGrid& B() { return match->GetBoard(); }
    // Empties the board and puts colours at cells (top row first in the lines given).
    void PlaceBubble(Cell cell, int color) {
        const BubbleId id = B().NewBubble(B().GridToWorld(cell));
        B().Initialize(id, color);
        B().AttachToGrid(id, cell, B().GridToWorld(cell));
    }
    // Puts a powerup on a bubble as its component does; the level it reports.
    int Apply(BubbleId id, EPowerup kind) {
        int level = -1;
        auto before = match->events.powerupActivated;
        match->events.powerupActivated = [&](int, int reported) { level = reported; };
        match->PowerupFor(kind).AttachTo(B().Get(id));
        match->events.powerupActivated = before;
        return level;
    }
    // Marks a board bubble as carrying a collectable.
    void Collectable(BubbleId id, const PowerupDefinition& definition) {
        B().Get(id).Wrap<CollectableBehaviour>(definition);
    }
    // A full block of rows under the ceiling, coloured so that no three of a colour touch.
    void FillRows(int rows) {
        const int top = Top();
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < 10; ++x) {
                const int y = top - r;
                PlaceBubble({x, y}, (x + 2 * (y & 1) + r) % 3);
            }
        }
    }
    // Takes every bubble off the board; the hopper's bubbles stay counted.
    void ClearBoard() {
        B().ResetGrid();
        for (BubbleId h : match->GetHopper().GetAllBubbles()) {
            B().RecordColorId(B().Get(h).ColorId);
        }
    }
    int Top() { return B().TopRowIndex(); }
    // A standard three-colour round on a cleared board but for its top row's five bubbles of colour 0 from the
    // left and one of colour 1 at column 8; returns that row. A colour-0 shot under column 4 pops the five.
    int StartOnATopRowOfFive() {
        Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
        MakeMatch();
        StartRound();
        ClearBoard();
        const int top = Top();
        for (int x = 0; x < 5; ++x) {
            PlaceBubble({x, top}, 0);
        }
        PlaceBubble({8, top}, 1);
        return top;
    }

    // Flies the current hopper bubble straight from below a cell until it lands.
    void ShootAt(Cell cell) {
        const glm::vec2 target = B().GridToWorld(cell);
        const glm::vec2 muzzle{target.x, target.y - 6};
        ASSERT_TRUE(match->Fire(muzzle, {0, 1}));
        for (int i = 0; i < 600 && match->IsBubbleMoving(); ++i) {
            match->Tick(1.0f / 60);
        }
        ASSERT_FALSE(match->IsBubbleMoving());
    }
    // Recolours the hopper's current bubble, the census following.
    void LoadColor(int color) {
        const std::optional<BubbleId> id = match->CurrentBubble(true);
        ASSERT_TRUE(id);
        B().OverrideColor(*id, color, false);
    }

    FakeClock clock;
    std::unique_ptr<BubblePopperDataLocker> settings;
    std::unique_ptr<Match> match;
};

}  // namespace Tivra3PrimeBubblePopper
