#pragma once
// The game's analytics record: the player's language and voice choices and the openings of the rules as they
// happen, then the score report's parts at the end, queued as one "game_summary" event.

#include <string>

#include "engine/core/value.h"
#include "games/bingo/rules/score.h"

namespace Tivra3PrimeLoteria {

class GameAnalytics {
public:
    tivra::Value data = tivra::Value::MakeObject();

    // Each sets its key; a change the player makes (not the setting the game starts with) counts too.
    void RecordMenuLanguageChange(const std::string& language, bool isInitialSet);
    void RecordCardsLanguageChange(const std::string& language, bool isInitialSet);
    void RecordCardsLanguageVariationChange(const std::string& style, bool isInitialSet);
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    // The information screen's openings; this game has no such screen, so nothing counts them yet.
    void RecordInfoScreenOpen() { IncrementCounter("InfoScreen_Opened"); }
    void IncrementCounter(const std::string& key);
    // The result, in the report's order, and the record queued. A negative total is recorded as 0, as it is
    // submitted.
    void RecordGameResult(int totalScore, const ScoreReport& report);

private:
    void RecordSetting(const char* key, const char* counter, const std::string& value, bool isInitialSet);
};

}  // namespace Tivra3PrimeLoteria
