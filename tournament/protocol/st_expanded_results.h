#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TivProtoBroker {

// Expanded results of a round: key statistics, sub-scores and achievement statistics.
class STExpandedResults {
public:
    struct Stat {
        std::string name;
        std::string value;
    };
    struct SubScore {
        std::string name;
        std::string description;
        std::int32_t value = 0;
    };

    std::vector<Stat> KeyStats;
    std::vector<SubScore> SubScores;
    std::vector<std::string> AchievementStats;  // one JSON text each

    // The key statistics and sub-scores, for the log.
    std::string ToString() const;
};

}  // namespace TivProtoBroker
