/*
 * Turns a game's results into the named lines of its score record. The planned round count, not
 * the number of results, decides how many lines GetSubScores returns; GetRoundName and Description
 * supply their wording.
 */
#include "games/lettergrid/rules/sub_scores.h"

#include "engine/core/format.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

std::string Description(int found) {
    return tivra::Format("{0} {1}", found, found == 1 ? "Word" : "Words");
}

}  // namespace

std::string GetRoundName(int round) {
    static const char* names[5] = {"One", "Two", "Three", "Four", "Five"};
    return round >= 1 && round <= 5 ? names[round - 1] : std::to_string(round);
}

std::vector<RoundSubScore> GetSubScores(const ResultDto& result, int roundCount) {
    std::vector<RoundSubScore> scores;
    if (roundCount == 1) {
        // front() on an empty list is undefined, so a missing result travels as a null pointer.
        const RoundResultDto* first = result.Rounds.empty() ? nullptr : &result.Rounds.front();
        scores.push_back({"Round Score", Description(first ? first->Found() : 0), first ? first->Score.Get() : 0});
        return scores;
    }
    for (int i = 1; i <= roundCount; ++i) {
        const std::string name = "Round " + GetRoundName(i);
        // `i` counts from 1: with three planned rounds and two results, i = 3 takes the other
        // branch.
        if (size_t(i) <= result.Rounds.size()) {
            const RoundResultDto& r = result.Rounds[size_t(i) - 1];
            scores.push_back({name, Description(r.Found()), r.Score.Get()});
        } else {
            scores.push_back({name, "0 Words", 0});
        }
    }
    return scores;
}

}  // namespace Tivra3PrimeLexitileJumblex
