// The shown standings between rounds: the order their keys give, and a progressive lobby's schedule of sizes as the
// join record writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/protocol/player_data.h"

namespace TivSuperTournament {
namespace {

struct Standing {
    std::string name;
    std::int32_t score;
    bool local;
    std::size_t index;
};

std::vector<std::string> Order(std::vector<Standing> players, bool variablePrize) {
    std::sort(players.begin(), players.end(), [&](const Standing& a, const Standing& b) {
        return SuperTournamentUI::StandingsKey(a.score, a.local, variablePrize, a.index) <
               SuperTournamentUI::StandingsKey(b.score, b.local, variablePrize, b.index);
    });
    std::vector<std::string> names;
    for (const Standing& s : players) {
        names.push_back(s.name);
    }
    return names;
}

TEST(Standings, HigherScoresFirstAndTiesGoLocalThenRoundOrder) {
    const std::vector<Standing> players = {{"c", 500, false, 2},  {"me", 500, true, 3},
                                           {"a", 500, false, 0},  {"top", 1000, false, 4},
                                           {"zero", 0, false, 1}, {"big", 2147483647, false, 5}};
    EXPECT_EQ(Order(players, false), (std::vector<std::string>{"big", "top", "me", "a", "c", "zero"}));
    // A variable-prize tournament lists the local player after the others it ties with.
    EXPECT_EQ(Order(players, true), (std::vector<std::string>{"big", "top", "a", "c", "me", "zero"}));
    // Keys of different players never meet.
    EXPECT_NE(SuperTournamentUI::StandingsKey(7, false, false, 0), SuperTournamentUI::StandingsKey(7, false, false, 1));
    EXPECT_NE(SuperTournamentUI::StandingsKey(7, true, false, 0), SuperTournamentUI::StandingsKey(7, false, false, 0));
}

TEST(Standings, AProgressiveScheduleKeepsItsWholeNumbersOnly) {
    struct Case {
        std::string text;
        std::vector<int> steps;
    };
    for (const Case& c : {Case{"4,,x,10", {4, 10}}, Case{"4,8,16", {4, 8, 16}}, Case{" 6 ,12x,99999999999,24", {6, 24}},
                          Case{",", {}}, Case{"", {}}}) {
        EXPECT_EQ(SuperTournamentUI::ParseProgressiveLobbySchedule(c.text), c.steps) << c.text;
    }
}

// A score that jumps from 100 to 1,001 rolls over a time between the range's ends, along the curve and truncated
// toward zero, and lands on its target; with its token off screen, or landed, it is there at once.
TEST(Standings, AShownScoreRollsOverItsRangeAlongTheCurve) {
    const tivra::AnimationCurve linear = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    TivProtoBroker::PlayerData p(1, 0);
    p.UIScore = 100;
    SuperTournamentUI::AimUIScore(p, 1001, 10, {0.5f, 1.5f}, 0.25f, false);
    EXPECT_EQ(p.UIScoreStart, 100);
    EXPECT_FLOAT_EQ(p.UIScoreTimeStart, 10);
    EXPECT_FLOAT_EQ(p.UIScoreTimeEnd, 10.75f);
    SuperTournamentUI::RollUIScore(p, 10.5f, linear, false);
    EXPECT_EQ(p.UIScore, 700);  // 100 + 901 x (0.5 / 0.75) = 700.67, truncated
    SuperTournamentUI::RollUIScore(p, 11, linear, false);
    EXPECT_EQ(p.UIScore, 1001);
    // Random draws outside 0..1 keep the time inside the range.
    SuperTournamentUI::AimUIScore(p, 0, 20, {0.5f, 1.5f}, 7, false);
    EXPECT_FLOAT_EQ(p.UIScoreTimeEnd, 21.5f);
    p.IsTokenOnScreen = false;
    SuperTournamentUI::RollUIScore(p, 20.1f, linear, false);
    EXPECT_EQ(p.UIScore, 0);
    EXPECT_EQ(p.UIScoreTimeEnd, 0);
    // A snap, or a range that ends at 0, sets no roll time: the next step lands the score.
    p.IsTokenOnScreen = true;
    for (const bool snap : {true, false}) {
        SuperTournamentUI::AimUIScore(p, snap ? 50 : 70, 30, snap ? tivra::Vec2{0.5f, 1.5f} : tivra::Vec2{0, 0}, 0.5f,
                                      snap);
        EXPECT_EQ(p.UIScoreTimeEnd, 0);
        SuperTournamentUI::RollUIScore(p, 30, linear, false);
        EXPECT_EQ(p.UIScore, snap ? 50 : 70);
    }
}

}  // namespace
}  // namespace TivSuperTournament
