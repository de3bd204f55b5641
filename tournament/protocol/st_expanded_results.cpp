/*
 * Builds the log text in one string, key statistics first and sub-scores after them. Each entry
 * brings its own leading space, so an empty list leaves just its label.
 */
#include "tournament/protocol/st_expanded_results.h"

namespace TivProtoBroker {

std::string STExpandedResults::ToString() const {
    std::string text = "STExpandedResults[KeyStats:";
    for (const auto& stat : KeyStats) {
        text += " " + stat.name + "=" + stat.value;
    }
    text += " SubScores:";
    for (const auto& score : SubScores) {
        text += " " + score.name + "(" + score.description + ")=" + std::to_string(score.value);
    }
    return text + "]";
}

}  // namespace TivProtoBroker
