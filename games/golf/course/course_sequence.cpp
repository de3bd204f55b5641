/*
 * Draws the holes of a round, with a tee and a flag for each, from the settings in a join record.
 * ReadDrawInputs turns the record's text into a par table and, for each par, a list of specs
 * (hole, tee, flag). RollSequenceSub then rolls a par and a spec of that par for each hole, and
 * Populate_ParDist repeats it until an attempt succeeds. The two Print methods use the same
 * reading and weights to report the odds. Results depend on the order of the lists and of the
 * random calls, so reordering either changes which course a given generator yields.
 */
#include "games/golf/course/course_sequence.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeGolf {
namespace {

using TivProto::ProtoUtility;

// Empty pieces are kept: "a,,b" gives three pieces and an empty text gives one, so the result is
// never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return pieces;
        }
        start = at + 1;
    }
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Strips the front only: "__A_B" becomes "A_B".
std::string StripUnderscores(const std::string& text) {
    const size_t first = text.find_first_not_of('_');
    return first == std::string::npos ? "" : text.substr(first);
}

// The whole text must be a decimal number that fits 32 bits, apart from blanks round it: " 7 "
// gives 7, while "7x" and "3000000000" give nothing.
std::optional<int32_t> ParseInt32(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so a value left by an
    // earlier call would look like a failure.
    errno = 0;
    const long long value = std::strtoll(trimmed.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return int32_t(value);
}

// "NH" as a number or numeric text; absent, unreadable or below 1 plays one hole.
int32_t ReadHoleCount(const tivra::Value& joinRecord) {
    const tivra::Value* nh = joinRecord.Find("NH");
    std::optional<int32_t> count;
    if (nh && nh->IsInt() && nh->AsInt() >= INT32_MIN && nh->AsInt() <= INT32_MAX) {
        count = int32_t(nh->AsInt());
    } else if (nh && nh->IsString()) {
        count = ParseInt32(nh->AsString());
    }
    return count && *count >= 1 ? *count : 1;
}

// What one attempt reads, held by reference: the DrawInputs it is made from must outlive it. A
// null holeParWeights means the weights are used as they are.
struct Attempt {
    const std::vector<std::pair<int32_t, int32_t>>& parTable;
    const std::map<int32_t, std::vector<HoleSpec>>& specsByPar;
    const std::map<std::pair<const HoleTuningFull*, int32_t>, int64_t>* holeParWeights;
    const std::vector<std::string>& possibleHoles;
    int numHoles;
};

Attempt AttemptOf(const CourseSequence::DrawInputs& inputs) {
    return {inputs.parTable, inputs.specsByPar, inputs.normalize ? &inputs.holeParWeights : nullptr,
            inputs.possibleHoles, inputs.numHoles};
}

// With normalising on, a weight becomes its share, in millionths, of all the hole's specs at that
// par. Three flags of weight 2 sum to 6 and get 333333 each, so the hole counts about a million
// however many tees and flags it has. The product is taken in 64 bits, where a 32-bit weight times
// a million fits. A sum of zero gives 0 and avoids the division.
int64_t AdjustSpecWeight(int64_t weight, const HoleSpec& spec, const Attempt& attempt) {
    if (!attempt.holeParWeights) {
        return weight;
    }
    const TeeTuning& tee = spec.hole->teeTunings[size_t(spec.teeIndex)];
    const auto sum = attempt.holeParWeights->find({spec.hole, tee.par});
    if (sum == attempt.holeParWeights->end() || sum->second == 0) {
        return 0;
    }
    return weight * 1000000 / sum->second;
}

// A spec's weight in the pick before any hole of the attempt is taken.
int64_t SpecDrawWeight(const HoleSpec& spec, const Attempt& attempt) {
    const int64_t weight = CourseSequence::CalcSpecWeight(*spec.hole, spec.hole->teeTunings[size_t(spec.teeIndex)],
                                                          spec.hole->flagTunings[size_t(spec.flagIndex)]);
    return AdjustSpecWeight(weight, spec, attempt);
}

// One attempt, all or nothing: if any hole can't be filled the holes picked so far are dropped.
// The generator is not wound back, so the next attempt continues from new numbers.
std::optional<std::vector<HoleSpec>> RollSequenceSub(Tivra3PrimeAPI::Tivra3PrimeRandom& random, std::string& log,
                                                     const Attempt& attempt) {
    std::set<std::string> sequenced;
    std::vector<HoleSpec> result;
    for (int i = 0; i < attempt.numHoles; ++i) {
        const auto par = ProtoUtility::RandomWeightedSelect(
            random, attempt.parTable, [](const std::pair<int32_t, int32_t>& entry) { return float(entry.second); });
        const auto specs = attempt.specsByPar.find(par.first);
        // A par may be in the table though no possible hole has a tee for it; rolling it ends the
        // attempt.
        if (specs == attempt.specsByPar.end() || specs->second.empty()) {
            return std::nullopt;
        }
        std::vector<int> indices(specs->second.size());
        for (size_t k = 0; k < indices.size(); ++k) {
            indices[k] = int(k);
        }
        const auto weightOf = [&](int k) {
            const HoleSpec& spec = specs->second[size_t(k)];
            // A hole already taken weighs nothing with any of its tees or flags, so no hole comes
            // up twice in a course.
            if (sequenced.count(spec.hole->assetName) > 0) {
                return 0.0f;
            }
            return float(SpecDrawWeight(spec, attempt));
        };
        float total = 0;
        for (const int k : indices) {
            total += weightOf(k);
        }
        // Reached when every hole with a tee of this par is already taken, or when the remaining
        // specs have no weight.
        if (!(total > 0)) {
            log += tivra::Format("\n  Couldn't find chosenPar: {0} holesRemaining: ", par.first);
            for (const std::string& name : attempt.possibleHoles) {
                if (sequenced.count(name) == 0) {
                    log += name + ", ";
                }
            }
            log += "\n";
            return std::nullopt;
        }
        // A spec index offset by one, so that "none picked" (0) stays apart from the first spec.
        std::vector<int> offsets;
        for (const int k : indices) {
            offsets.push_back(k + 1);
        }
        const int picked = ProtoUtility::RandomWeightedSelect(random, offsets, [&](int o) { return weightOf(o - 1); });
        if (picked <= 0) {
            return std::nullopt;
        }
        const HoleSpec& spec = specs->second[size_t(picked - 1)];
        log += tivra::Format("\n  Selected chosenPar: {0} chosen: ({1}, {2},  {3}) - SUCCESS", par.first,
                             spec.hole->assetName, spec.teeIndex, spec.flagIndex);
        result.push_back(spec);
        sequenced.insert(spec.hole->assetName);
    }
    return result;
}

}  // namespace

// parWeight is indexed by the par itself, so par 4 reads entry 4. A par outside the table counts
// as 1, and an entry of 0 or less is raised to 1. A hole can thus not be switched off here, though
// a seedWeight of 0 does it in CalcSpecWeight.
int32_t CourseSequence::CalcHoleParWeight(const HoleTuning& hole, const TeeTuning& tee) {
    if (tee.par < 0 || size_t(tee.par) >= hole.parWeight.size()) {
        return 1;
    }
    return std::max<int32_t>(1, hole.parWeight[size_t(tee.par)]);
}

int64_t CourseSequence::CalcSpecWeight(const HoleTuning& hole, const TeeTuning& tee, const FlagTuning& flag) {
    // 32-bit signed arithmetic that wraps, as the weights are stored.
    uint32_t weight = uint32_t(CalcHoleParWeight(hole, tee));
    // Unsigned on purpose, as signed overflow is undefined in C++. Weights of 2, 3, 1 and 5 give
    // 30; a product of 3000000000 comes out as -1294967296 after the cast back.
    weight *= uint32_t(hole.seedWeight);
    weight *= uint32_t(tee.seedWeight);
    weight *= uint32_t(flag.seedWeight);
    return int64_t(int32_t(weight));
}

// Nothing comes back when "PH" is absent or not text, and an empty list when no entry matched;
// ReadDrawInputs reports both under "PH".
std::optional<std::vector<std::string>> CourseSequence::PopulatePossibleHoles(const tivra::Value& joinRecord,
                                                                              const CourseTuningLibrary& library,
                                                                              std::string& log) {
    const tivra::Value* ph = joinRecord.Find("PH");
    if (!ph || !ph->IsString()) {
        return std::nullopt;
    }
    log += "GolfGameData.PopulatePossibleHoles";
    std::string text = ph->AsString();
    const std::vector<std::string> dashed = Split(text, '-');
    // With exactly one dash only the part after it counts: "X-CATA,PalmCove" is read as
    // "CATA,PalmCove". With none, or more than one, the text is used whole.
    if (dashed.size() == 2) {
        text = dashed[1];
    }
    std::vector<std::string> holes;
    for (const std::string& raw : Split(text, ',')) {
        // Trimming comes first, since a blank in front would hide the underscores: " _palmcove"
        // becomes "PALMCOVE".
        const std::string chunk = ToUpperAscii(StripUnderscores(Trim(raw)));
        log += "\n  chunkRaw: " + raw + " chunk: " + chunk;
        // "CAT" and one more character stands for a whole category, numbered from A: "CATB" gives
        // 1 and adds each hole whose category has that value, in library order.
        if (chunk.size() == 4 && chunk.compare(0, 3, "CAT") == 0) {
            const int index = chunk[3] - 'A';
            const auto category = HoleTuning::EHoleCategory(index == 5 ? 5 : index);
            log += tivra::Format(" -> Category index:{0} -> cat:{1} -> holes: (", index, int(category));
            bool first = true;
            for (const HoleTuningFull& hole : library.allHoles) {
                if (int(hole.category) == index) {
                    holes.push_back(ToUpperAscii(hole.assetName));
                    log += (first ? "" : ", ") + hole.assetName;
                    first = false;
                }
            }
            log += ")";
        } else if (library.GetTuningByName(chunk)) {
            holes.push_back(chunk);
            log += " -> Hole";
        } else {
            log += " -> no such hole, skipped";
        }
    }
    return holes;
}

// Checks and parses everything a draw needs before any random number is used. On failure,
// failedKey names the record's entry at fault. The record itself may change, as "NH" is lowered
// when it asks for too many holes.
std::optional<CourseSequence::DrawInputs> CourseSequence::ReadDrawInputs(tivra::Value& joinRecord,
                                                                         const CourseTuningLibrary& library,
                                                                         std::string& log, std::string& failedKey) {
    const tivra::Value* pardist = joinRecord.Find("PARDIST");
    if (!pardist || !pardist->IsString() || pardist->AsString().empty()) {
        failedKey = "PARDIST";
        return std::nullopt;
    }
    DrawInputs inputs;
    if (const tivra::Value* options = joinRecord.Find("POPOPT"); options && options->IsString()) {
        for (const std::string& piece : Split(options->AsString(), ',')) {
            if (!piece.empty() && ToUpperAscii(StripUnderscores(piece)) == "NORMHOLE") {
                inputs.normalize = true;
            }
        }
    }
    const std::vector<std::string> pieces = Split(pardist->AsString(), ',');
    // Par and weight alternate: "3,1,4,2" gives par 3 weight 1 and par 4 weight 2. A last number
    // without a partner is ignored, and a pair with an unreadable half is skipped whole, so
    // "3,x,4,2" leaves only par 4.
    for (size_t i = 1; i < pieces.size(); i += 2) {
        const auto par = ParseInt32(pieces[i - 1]), weight = ParseInt32(pieces[i]);
        if (par && weight) {
            inputs.parTable.emplace_back(*par, *weight);
        }
    }
    if (inputs.parTable.empty()) {
        failedKey = "PARDIST";
        return std::nullopt;
    }
    auto possible = PopulatePossibleHoles(joinRecord, library, log);
    if (!possible || possible->empty()) {
        failedKey = "PH";
        return std::nullopt;
    }
    inputs.possibleHoles = std::move(*possible);
    inputs.numHoles = ReadHoleCount(joinRecord);
    // A course can't hold more holes than there are to choose from. The lowered count goes back
    // into the record as text, so the caller sees the number really used.
    if (inputs.numHoles > int32_t(inputs.possibleHoles.size())) {
        inputs.numHoles = int32_t(inputs.possibleHoles.size());
        joinRecord["NH"] = tivra::Value(std::to_string(inputs.numHoles));
    }
    for (const std::string& name : inputs.possibleHoles) {
        const HoleTuningFull* hole = library.GetTuningByName(name);
        for (size_t t = 0; hole && t < hole->teeTunings.size(); ++t) {
            const TeeTuning& tee = hole->teeTunings[t];
            // This creates the par's entry even if the hole has no flags, which is why
            // RollSequenceSub also checks for an empty list.
            auto& list = inputs.specsByPar[tee.par];
            for (size_t f = 0; f < hole->flagTunings.size(); ++f) {
                list.push_back({hole, int(t), int(f)});
                if (inputs.normalize) {
                    // Sums over all tees of the same par and all flags: the divisor
                    // AdjustSpecWeight uses later.
                    inputs.holeParWeights[{hole, tee.par}] += CalcSpecWeight(*hole, tee, hole->flagTunings[f]);
                }
            }
        }
    }
    if (inputs.specsByPar.empty()) {
        failedKey = "PH";
        return std::nullopt;
    }
    return inputs;
}

// On success the result holds the sequence and the log; on failure only failedKey, with the
// sequence left empty.
CourseDrawResult CourseSequence::Populate_ParDist(tivra::Value& joinRecord, const CourseTuningLibrary& library,
                                                  Tivra3PrimeAPI::Tivra3PrimeRandom& primary) {
    CourseDrawResult result;
    std::string log;
    const auto inputs = ReadDrawInputs(joinRecord, library, log, result.failedKey);
    if (!inputs) {
        return result;
    }
    const Attempt attempt = AttemptOf(*inputs);
    std::optional<std::vector<HoleSpec>> drawn;
    // An attempt can fail by chance, for instance when par 3 is rolled more often than there are
    // holes to give it, so a new one is tried, up to 100 in all. Each moves the generator on, so
    // the caller's generator ends further along after failures.
    for (int round = 0; round < 100 && !drawn; ++round) {
        log += tivra::Format("Sequencing Attempt: {0}", round);
        drawn = RollSequenceSub(primary, log, attempt);
    }
    if (!drawn) {
        result.failedKey = "PARDIST";
        return result;
    }
    log += "Sequencing Big SUCCESS";
    for (const HoleSpec& spec : *drawn) {
        // Name, tee index and flag index, both counted from 0: "Meadowbrook.0.2" is the first tee
        // and the third flag.
        result.sequence.push_back(tivra::Format("{0}.{1}.{2}", spec.hole->assetName, spec.teeIndex, spec.flagIndex));
        log += tivra::Format("\n  ({0}, {1}, {2})", spec.hole->assetName, spec.teeIndex, spec.flagIndex);
    }
    result.log = log;
    tivra::Log::Info(log);
    return result;
}

// Takes the record by value, so a lowered "NH" does not reach the caller. The chances are those of
// the first pick, before any hole is taken.
std::string CourseSequence::PrintRollTable(tivra::Value joinRecord, const CourseTuningLibrary& library) {
    std::string ignored, failedKey;
    const auto inputs = ReadDrawInputs(joinRecord, library, ignored, failedKey);
    if (!inputs) {
        return "RollTable: nothing to draw (" + failedKey + ")";
    }
    const Attempt attempt = AttemptOf(*inputs);
    std::string log = "RollTable:";
    for (const auto& [par, parWeight] : inputs->parTable) {
        log += tivra::Format("\n Par {0} weight {1}:", par, parWeight);
        const auto specs = inputs->specsByPar.find(par);
        if (specs == inputs->specsByPar.end()) {
            continue;
        }
        double total = 0;
        for (const HoleSpec& spec : specs->second) {
            total += double(SpecDrawWeight(spec, attempt));
        }
        for (const HoleSpec& spec : specs->second) {
            const int64_t weight = SpecDrawWeight(spec, attempt);
            // A percentage within this par alone, without the par's own weight: two specs of
            // weight 1 and 3 show 25% and 75%.
            const double chance = total > 0 ? double(weight) / total * 100 : 0;
            log += tivra::Format("\n  {0}.{1}.{2} parWeight: {3} weight: {4} chance: {5:F2}%", spec.hole->assetName,
                                 spec.teeIndex, spec.flagIndex,
                                 CalcHoleParWeight(*spec.hole, spec.hole->teeTunings[size_t(spec.teeIndex)]), weight,
                                 chance);
        }
    }
    tivra::Log::Info(log);
    return log;
}

// Rolls each attempt once with no retry, unlike Populate_ParDist, so failCount shows how often a
// single attempt fails. Unreadable settings count every attempt as failed.
CourseSequence::RollStudy CourseSequence::PrintRollABunchOfSequences(tivra::Value joinRecord,
                                                                     const CourseTuningLibrary& library,
                                                                     Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                                                                     int attempts) {
    RollStudy study;
    std::string ignored, failedKey;
    const auto inputs = ReadDrawInputs(joinRecord, library, ignored, failedKey);
    if (!inputs) {
        study.failCount = attempts;
        study.log = "Failed: nothing to draw (" + failedKey + ")";
        return study;
    }
    const Attempt attempt = AttemptOf(*inputs);
    for (int i = 0; i < attempts; ++i) {
        std::string attemptLog;
        const auto rolled = RollSequenceSub(random, attemptLog, attempt);
        if (!rolled) {
            study.log += "Failed\n";
            ++study.failCount;
            continue;
        }
        if (int(rolled->size()) != inputs->numHoles) {
            study.log += "Malformed\n";
        }
        for (const HoleSpec& spec : *rolled) {
            study.log += tivra::Format("{0}.{1}.{2}, ", spec.hole->assetName, spec.teeIndex, spec.flagIndex);
            // The tables count successful attempts only, one for each hole drawn, so the par
            // counts and the hole counts add up to the same total.
            ++study.parFreq[spec.hole->teeTunings[size_t(spec.teeIndex)].par];
            ++study.holeFreq[spec.hole->assetName];
            ++study.teeFreq[tivra::Format("{0}.{1}", spec.hole->assetName, spec.teeIndex)];
        }
        study.log += "\n";
    }
    const std::string failLine = tivra::Format("FailCount: {0}", study.failCount);
    study.log += failLine;
    if (study.failCount > 0) {
        tivra::Log::Error(failLine);
    }
    study.log += "\nParFreqTable: ";
    for (const auto& [par, count] : study.parFreq) {
        study.log += tivra::Format("{0}:{1}, ", par, count);
    }
    study.log += "\nHoleFreqTable: ";
    for (const auto& [hole, count] : study.holeFreq) {
        study.log += tivra::Format("{0}:{1}, ", hole, count);
    }
    study.log += "\nTeeFreqTable: ";
    for (const auto& [tee, count] : study.teeFreq) {
        study.log += tivra::Format("{0}:{1}, ", tee, count);
    }
    tivra::Log::Info(study.log);
    return study;
}

}  // namespace Tivra3PrimeGolf
