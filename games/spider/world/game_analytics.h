#pragma once
// The game's analytics record: counters during play and the result at the end, sent as one event.

#include <string>

#include "engine/core/value.h"
#include "games/spider/rules/game_score.h"

namespace Tivra3PrimeSpider {

class GameAnalytics {
public:
    static constexpr const char* kGamesPlayed = "kGamesPlayed";

    tivra::Value data = tivra::Value::MakeObject();

    void IncrementCounter(const std::string& key);
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    void RecordUndo() { IncrementCounter("UndoUsed"); }
    void RecordAborted() { data["Aborted"] = true; }
    // Counts the game played, fills in the result and queues "game_summary".
    void RecordGameResult(const GameScore& score);

    static int GamesPlayed();
};

}  // namespace Tivra3PrimeSpider
