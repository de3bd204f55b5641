#pragma once
// The match's holes, drawn once from the seeded primary stream: for each hole a par by the par distribution, then a
// hole with a tee of that par and one of its flags, never the same hole twice. The result is stored as texts
// "name.tee.flag", one a hole.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "games/golf/course/hole_tuning.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeGolf {

enum class EPopulateOptions : int { None = 0, NormalizeHoles = 1 };

struct HoleSpec {
    // An entry of the course library being drawn from, which outlives the draw that holds this.
    const HoleTuningFull* hole = nullptr;
    int teeIndex = 0;
    int flagIndex = 0;
};

struct CourseDrawResult {
    std::vector<std::string> sequence;  // empty when nothing was drawn
    std::string failedKey;              // the join-record key the draw could not use, when it failed
    std::string log;
};

class CourseSequence {
public:
    // What a draw reads of the join record: the par table, the possible holes, the hole count and the specs by par.
    struct DrawInputs {
        std::vector<std::pair<int32_t, int32_t>> parTable;
        std::vector<std::string> possibleHoles;
        int32_t numHoles = 1;
        std::map<int32_t, std::vector<HoleSpec>> specsByPar;
        std::map<std::pair<const HoleTuningFull*, int32_t>, int64_t> holeParWeights;
        bool normalize = false;
    };
    // The inputs, or none with the key that could not be used; "NH" above the possible holes is written back.
    static std::optional<DrawInputs> ReadDrawInputs(tivra::Value& joinRecord, const CourseTuningLibrary& library,
                                                    std::string& log, std::string& failedKey);

    // The whole draw. "NH" missing or below 1 draws one hole; above the possible holes, that many, written back.
    static CourseDrawResult Populate_ParDist(tivra::Value& joinRecord, const CourseTuningLibrary& library,
                                             Tivra3PrimeAPI::Tivra3PrimeRandom& primary);
    // "PH" expanded into hole names (upper case) and whole categories; a piece that names no hole is skipped.
    static std::optional<std::vector<std::string>> PopulatePossibleHoles(const tivra::Value& joinRecord,
                                                                         const CourseTuningLibrary& library,
                                                                         std::string& log);
    static int32_t CalcHoleParWeight(const HoleTuning& hole, const TeeTuning& tee);
    static int64_t CalcSpecWeight(const HoleTuning& hole, const TeeTuning& tee, const FlagTuning& flag);

    // For tuning the hole weights, never called by a match. Every spec of each par of the table with its par
    // weight, its weight in the pick and its chance within the par.
    static std::string PrintRollTable(tivra::Value joinRecord, const CourseTuningLibrary& library);
    // As many single attempts of the draw as asked (each with the holes taken afresh), on the stream given, with
    // every rolled sequence, the failures and how often each par, hole and tee came up.
    struct RollStudy {
        std::string log;
        int failCount = 0;
        std::map<int32_t, int> parFreq;
        std::map<std::string, int> holeFreq, teeFreq;  // tees as "name.tee"
    };
    static RollStudy PrintRollABunchOfSequences(tivra::Value joinRecord, const CourseTuningLibrary& library,
                                                Tivra3PrimeAPI::Tivra3PrimeRandom& random, int attempts = 10000);
};

}  // namespace Tivra3PrimeGolf
