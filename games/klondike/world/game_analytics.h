#pragma once
// The game's analytics record: counters during play and the result at the end, sent as one event.

#include <string>

#include "engine/core/value.h"
#include "games/klondike/rules/game_score.h"

namespace Tivra3PrimeKlondike {

class GameLogic;

class GameAnalytics {
public:
    static constexpr const char* kGamesPlayed = "kGamesPlayed";

    tivra::Value data = tivra::Value::MakeObject();

    void IncrementCounter(const std::string& key);
    void RecordUndo() { IncrementCounter("UndoUsed"); }
    void RecordResetDeck() { IncrementCounter("ResetDeck"); }
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    void CellUsed() { IncrementCounter("CellUsed"); }
    void RecordAborted() { data["Aborted"] = true; }

    struct Settings {
        std::string cardStyle;
        bool fullVfx = true;
        bool landscape = false;
    };
    // Counts the game played, fills in the result and queues "Cardvale Game Metrics".
    void RecordGameResult(const GameScore& score, const GameLogic& game, const Settings& settings);

    // The games played on this device, from the game's own storage.
    static int GamesPlayed();
    static void SetGamesPlayed(int value);
};

}  // namespace Tivra3PrimeKlondike
