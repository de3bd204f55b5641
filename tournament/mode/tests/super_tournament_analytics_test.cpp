// The tournament's two reports: what each holds by how the tournament ended and what kind it was.

#include "tournament/mode/super_tournament_analytics.h"

#include <gtest/gtest.h>

namespace TivSuperTournament {
namespace {

// Keeps the keys in the order the report's object yields them, so comparing the result checks
// order as well as presence.
std::vector<std::string> Keys(const tivra::Value& event) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.AsObject()) {
        keys.push_back(key);
    }
    return keys;
}

// Shared by the tests that need a played tournament. It records neither a type nor an end reason,
// so a report made straight from it shows the defaults: the "Zovuvaza" event name and "success".
SuperTournamentAnalytics PlayedTwoRounds() {
    SuperTournamentAnalytics a;
    a.RecordGameName("klondiketivra3prime");
    // Lobby times come as a pair, the local clock first and the server's second. With both server
    // times known the lobby lasted 125.5 - 100 = 25.50 s, not the 30 s the local clock would give.
    a.RecordOpenLobby({10, 100});
    a.RecordLobbyClosed({40, 125.5f});
    // The close time is on the server's clock: 160 - 125.5 leaves the 34.50 s of lobby time
    // remaining.
    a.RecordTournamentCloseTime(160);
    a.RecordTotalPlayersUpdated(4);
    a.RecordRoundCompleted(1, 60);
    // Were this repeat counted, the average round duration would no longer be (60 + 40) / 2 =
    // 50.00.
    a.RecordRoundCompleted(1, 99);  // the same round again adds nothing
    a.RecordRoundCompleted(2, 40);
    a.RecordTimeBetweenRound(9);
    a.RecordReconnectAttempt();
    a.RecordReconnectingTime(1.25);
    // Shorter than the wait before it, so the reported maximum stays 1.25.
    a.RecordReconnectingTime(0.5);
    return a;
}

TEST(SuperTournamentAnalytics, ReportsATournamentInOrderWithTextCountsAndTwoDecimals) {
    SuperTournamentAnalytics a = PlayedTwoRounds();
    tivra::Value report = a.TournamentReport("fifty-1");
    EXPECT_EQ(a.TournamentEventName(), "Zovuvaza Tournament Completed");
    // Compared as JSON text, so key order, two-decimal formatting and the kind of each value all
    // matter: the total of players is a number, while the reconnect count is a string.
    EXPECT_EQ(tivra::ToJson(report),
              R"({"Game Name":"klondiketivra3prime","Tournament Instance ID":"fifty-1","Lobby Time":"25.50",)"
              R"("Lobby Time Remaining":"34.50","Total Players":4,"End Reason":"success","Reconnect Count":"1",)"
              R"("Max Reconnect Time":"1.25","Player Performance Card Opened":"0",)"
              R"("Play First Round On Lobby":"False","Avg Time Between Rounds":"4.50","Avg Round Duration":"50.00"})");
}

TEST(SuperTournamentAnalytics, LeavesOutWhatAnEndOrAKindDoesNotHave) {
    struct Case {
        const char* name;
        SuperTournamentEndReason reason;
        TivProtoBroker::ESuperTournamentType type;
        // True starts from the two played rounds, false from an object with nothing recorded.
        bool rounds;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> head = {"Game Name", "Tournament Instance ID"};
    for (const Case& c : {
             // A tournament that never filled drops its lobby times and round averages even though
             // both were recorded. An error keeps the lobby keys with nothing recorded and adds
             // its details. A variable prize has bubble tap counts in place of the first-round
             // flag and the round averages.
             Case{"not enough players",
                  SuperTournamentEndReason::NotEnoughPlayers,
                  TivProtoBroker::ESuperTournamentType::FiftyFifty,
                  true,
                  {"Game Name", "Tournament Instance ID", "Total Players", "End Reason", "Reconnect Count",
                   "Max Reconnect Time", "Player Performance Card Opened"}},
             Case{"an error, no round",
                  SuperTournamentEndReason::Error,
                  TivProtoBroker::ESuperTournamentType::FiftyFifty,
                  false,
                  {"Game Name", "Tournament Instance ID", "Lobby Time", "Lobby Time Remaining", "Total Players",
                   "End Reason", "Reconnect Count", "Max Reconnect Time", "Error Details",
                   "Player Performance Card Opened", "Play First Round On Lobby"}},
             Case{"variable prize",
                  SuperTournamentEndReason::TimeOut,
                  TivProtoBroker::ESuperTournamentType::VariablePrize,
                  true,
                  {"Game Name", "Tournament Instance ID", "Lobby Time", "Lobby Time Remaining", "Total Players",
                   "End Reason", "Reconnect Count", "Max Reconnect Time", "Player Performance Card Opened",
                   "Bubble Tap Count", "In Game Bubble Tap Count"}},
         }) {
        SuperTournamentAnalytics a = c.rounds ? PlayedTwoRounds() : SuperTournamentAnalytics{};
        a.RecordTournamentType(c.type);
        // Every case passes the same details, but only the Error reason may put them in the
        // report.
        a.RecordEndReason(c.reason, "NCO001: lost");
        EXPECT_EQ(Keys(a.TournamentReport("t")), c.keys) << c.name;
    }
    SuperTournamentAnalytics variable;
    variable.RecordTournamentType(TivProtoBroker::ESuperTournamentType::VariablePrize);
    // The tournament type picks the name in front of both events.
    EXPECT_EQ(variable.TournamentEventName(), "Velmaro Tournament Completed");
    EXPECT_EQ(variable.EmojiEventName(), "Velmaro Emoji Report");
}

TEST(SuperTournamentAnalytics, MeasuresALobbyWithoutServerTimeOnTheLocalClock) {
    SuperTournamentAnalytics a;
    // A server time of -1 means none was known at opening. The closing server time of 140 is then
    // no use for the length, and the local clock gives 32.5 - 10 = 22.50.
    a.RecordOpenLobby({10, -1});
    a.RecordLobbyClosed({32.5, 140});
    EXPECT_EQ(a.TournamentReport("t")["Lobby Time"].AsString(), "22.50");
    // No close time was recorded here, and the remainder reads 0.00 rather than a negative number.
    EXPECT_EQ(a.TournamentReport("t")["Lobby Time Remaining"].AsString(), "0.00");
}

TEST(SuperTournamentAnalytics, ReportsEveryEmojiOfferedEvenUnsent) {
    SuperTournamentAnalytics a;
    // Offered but never sent, so it must still appear, with a count of 0.
    a.RecordEmojiOption(3, "Wave");
    a.RecordEmojiOption(5, "");
    a.RecordEmojiTriggered(5, "");
    a.RecordEmojiTriggered(5, "");
    // Sent without having been offered first: it gets its own entry and counts toward the total, 2
    // + 1 = 3.
    a.RecordEmojiTriggered(9, "Cheer");
    a.RecordEmojiMuteToggle(true);
    a.RecordEmojiSeen();
    // Emoji 5 is listed by its number, as Emoji_5. Counts here are plain numbers, unlike the text
    // counts of the tournament report.
    EXPECT_EQ(tivra::ToJson(a.EmojiReport()),
              R"({"Total Sent":3,"Total Seen":1,"Final Mute Status":"MUTED","Total Panel Opened":0,)"
              R"("Total Mute Toggle":1,"Total Locked Tapped":0,"Pop Wave Count":0,"Pop Emoji_5 Count":2,)"
              R"("Pop Cheer Count":1})");
}

}  // namespace
}  // namespace TivSuperTournament
