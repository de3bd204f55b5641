// The shown standings between rounds: the order their keys give, and a progressive lobby's schedule of sizes as the
// join record writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tournament/mode/super_tournament_ui.h"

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

}  // namespace
}  // namespace TivSuperTournament
