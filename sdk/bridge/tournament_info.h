#pragma once
// The tournament record of an entry, read from the whole join message.

#include <string>
#include <string_view>
#include <vector>

#include "sdk/api/record_fields.h"
#include "sdk/bridge/global_game_options.h"
#include "sdk/bridge/payout_table.h"

namespace Tivra3PrimeAPI {

struct EnvConfig {
    std::string beaconpostURL;
    static const std::vector<RecordField<EnvConfig>>& Fields();
    void Init() {}
};

struct TagExperiment {
    std::string variant_name;
    static const std::vector<RecordField<TagExperiment>>& Fields();
};

class TournamentInfo {
public:
    static constexpr const char* SURVIVOR_BRAND = "FIFTY_FIFTY";
    static constexpr const char* VARIABLE_PRIZE_BRAND = "VARIABLE_PRIZE";

    std::string zorwickId;
    std::string userId;
    std::string entryFee;
    std::string tournamentId;
    std::string tournamentInstanceId;
    std::string tournamentInstanceEntryId;
    std::string maxSlots;
    int32_t fiftyfiftycutoffpercent = 0;
    std::string brand;
    GlobalGameOptions globalGameOptions;
    EnvConfig envConfig;
    PayoutTable payoutTable;
    std::vector<TagExperiment> tagExperiments;

    // Set by Init from the texts above.
    float EntryFee = 0;
    int32_t MaxSlots = 0;
    bool isSuperTournamentBrand = false;

    static const std::vector<RecordField<TournamentInfo>>& Fields();

    // Reads and checks the record; throws std::runtime_error for a text that is not a JSON object and for a
    // missing user or entry id.
    static TournamentInfo FromJson(std::string_view loadStringJson);
    void Init();

    const std::string& ZorwickId() const { return zorwickId; }
    const std::string& UserId() const { return userId; }
    const std::string& TournamentId() const { return tournamentId; }
    const std::string& TournamentInstanceId() const { return tournamentInstanceId; }
    const std::string& TournamentInstanceEntryId() const { return tournamentInstanceEntryId; }
    const std::string& Brand() const { return brand; }
    bool IsPayoutModeEnabled() const { return !payoutTable.payouts.empty(); }

    bool ContainsExperimentVariant(std::string_view variant) const;
    // True when one experiment's name contains every part.
    bool ContainsExperimentVariant(const std::vector<std::string>& parts) const;
};

}  // namespace Tivra3PrimeAPI
