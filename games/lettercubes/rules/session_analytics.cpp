/*
 * Keeps one game's record as a keyed object. Counts go through IncrementCounter and add up during
 * play, while RecordGameResult assigns its closing entries as texts, so calling it again replaces
 * them.
 */
#include "games/lettercubes/rules/session_analytics.h"

#include "engine/core/format.h"
#include "games/lettercubes/rules/game_logic.h"

namespace Tivra3PrimeLexitileCubes {

void SessionAnalytics::IncrementCounter(const std::string& key, int n) {
    const tivra::Value* present = data.Find(key);
    const int64_t before = present ? present->IntOr(0) : 0;
    // The sum is taken in double and then limited to the int range, so a counter at the limit
    // stays there instead of overflowing.
    data[key] = int64_t(tivra::SaturatingToInt(double(before) + double(n)));
}

void SessionAnalytics::RecordWordCreated(int wordLength, bool doubleWord, bool tripleWord,
                                         const std::vector<LexitileCubeType>& faceKinds) {
    IncrementCounter("Word_Created", 1);
    IncrementCounter(tivra::Format("Word_Length_{0}", wordLength), 1);
    if (doubleWord) {
        IncrementCounter("BonusTile_DoubleWord", 1);
    }
    if (tripleWord) {
        IncrementCounter("BonusTile_TripleWord", 1);
    }
    int doubleLetters = 0, tripleLetters = 0;
    for (LexitileCubeType kind : faceKinds) {
        doubleLetters += kind == LexitileCubeType::doubleLetter ? 1 : 0;
        tripleLetters += kind == LexitileCubeType::tripleLetter ? 1 : 0;
    }
    // Both letter counters are written even at zero: faces of double letter, normal, double letter
    // record 2 and 0. The word bonuses above get an entry only when they occur.
    IncrementCounter("BonusTile_DoubleLetter", doubleLetters);
    IncrementCounter("BonusTile_TripleLetter", tripleLetters);
}

void SessionAnalytics::RecordGameResult(const GameScore& score) {
    // The end entries read as the score record's texts ("True", "127").
    data["WonGame"] = score.WonGame ? "True" : "False";
    data["TimeRemainingSeconds"] = tivra::ShortestDouble(score.TimeRemainingSeconds);
    data["Score_TimeBonus"] = std::to_string(score.TimeBonus);
    data["Score_GameScore"] = std::to_string(score.MoveScore);
}

}  // namespace Tivra3PrimeLexitileCubes
