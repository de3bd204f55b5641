/*
 * Turns the join message into a checked tournament record. Static field tables tie JSON names to
 * members, ReadRecord fills the members through them, and Init then checks the required ids and
 * derives the numeric and brand values from the texts. FromJson runs these steps in that order, so
 * its callers get either a complete record or an exception. The experiment queries only read the
 * list filled this way.
 */
#include "sdk/bridge/tournament_info.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace Tivra3PrimeAPI {

// The table is built on the first call and shared by later ones.
const std::vector<RecordField<EnvConfig>>& EnvConfig::Fields() {
    static const std::vector<RecordField<EnvConfig>> fields = {Field("beaconpostURL", &EnvConfig::beaconpostURL)};
    return fields;
}

const std::vector<RecordField<TagExperiment>>& TagExperiment::Fields() {
    static const std::vector<RecordField<TagExperiment>> fields = {Field("variant_name", &TagExperiment::variant_name)};
    return fields;
}

// EntryFee, MaxSlots and isSuperTournamentBrand are listed as well, but Init sets them after the
// read, so FromJson never returns the message's own values for them. A new member has to be added
// here to be read from the message.
const std::vector<RecordField<TournamentInfo>>& TournamentInfo::Fields() {
    using R = TournamentInfo;
    static const std::vector<RecordField<R>> fields = {
        Field("zorwickId", &R::zorwickId),
        Field("userId", &R::userId),
        Field("entryFee", &R::entryFee),
        Field("tournamentId", &R::tournamentId),
        Field("tournamentInstanceId", &R::tournamentInstanceId),
        Field("tournamentInstanceEntryId", &R::tournamentInstanceEntryId),
        Field("maxSlots", &R::maxSlots),
        Field("fiftyfiftycutoffpercent", &R::fiftyfiftycutoffpercent),
        Field("brand", &R::brand),
        Field("globalGameOptions", &R::globalGameOptions),
        Field("envConfig", &R::envConfig),
        Field("payoutTable", &R::payoutTable),
        Field("tagExperiments", &R::tagExperiments),
        Field("EntryFee", &R::EntryFee),
        Field("MaxSlots", &R::MaxSlots),
        Field("isSuperTournamentBrand", &R::isSuperTournamentBrand),
    };
    return fields;
}

TournamentInfo TournamentInfo::FromJson(std::string_view loadStringJson) {
    // Valid JSON that isn't an object, such as an array, is refused just like unparsable text.
    tivra::Value json = tivra::ParseJsonOrNull(loadStringJson);
    if (!json.IsObject()) {
        tivra::Log::Error("Couldn't parse tournament options");
        throw std::runtime_error("Invalid JSON format");
    }
    TournamentInfo info;
    ReadRecord(info, json);
    info.Init();
    return info;
}

// Must run after the texts are filled in. The id checks come before the derived values, so a throw
// leaves those untouched.
void TournamentInfo::Init() {
    if (zorwickId.empty()) {
        tivra::Log::Warning("ZorwickID is null or empty!");
        zorwickId.clear();
    }
    if (userId.empty()) {
        throw std::runtime_error("UserId is null or empty!");
    }
    if (tournamentInstanceEntryId.empty()) {
        throw std::runtime_error("tournamentInstanceEntryId is null or empty!");
    }
    // A text such as "2.50" gives 2.5; one that can't be parsed gives -1, which keeps it apart
    // from a fee of 0.
    if (!ParseFloatText(entryFee, EntryFee)) {
        EntryFee = -1;
    }
    if (!ParseIntText(maxSlots, MaxSlots)) {
        MaxSlots = 1;
    }
    globalGameOptions.Init();
    envConfig.Init();
    payoutTable.Init();
    // The match is exact and case-sensitive, and a missing brand gives false.
    isSuperTournamentBrand = brand == SURVIVOR_BRAND || brand == VARIABLE_PRIZE_BRAND;
}

// Compares whole names: "blue" doesn't match an experiment called "blue_large".
bool TournamentInfo::ContainsExperimentVariant(std::string_view variant) const {
    for (const TagExperiment& experiment : tagExperiments) {
        if (experiment.variant_name == variant) {
            return true;
        }
    }
    return false;
}

// Parts are matched as substrings, in any order, but within a single name: "a" and "b" match
// "b_a", not the pair "a_x" and "b_x". An empty parts list is true as soon as there is one
// experiment.
bool TournamentInfo::ContainsExperimentVariant(const std::vector<std::string>& parts) const {
    for (const TagExperiment& experiment : tagExperiments) {
        bool all = true;
        for (const std::string& part : parts) {
            all = all && experiment.variant_name.find(part) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

}  // namespace Tivra3PrimeAPI
