#pragma once
// A preset tournament of a game: the join and start records that the launcher, `--list` and the desktop host
// offer, and the survivor-tournament settings that turn into join-record keys.

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace TivProto {

enum class EDebugTournamentType : int32_t { None = 0, PN = 1, ZW = 2, Experimental = 4 };
enum class ESuperTournamentTargetApp : int32_t { PN = 0, ZW = 1 };
enum class ESuperTournamentBrand : int32_t { Zovuvaza = 0, VariablePrize = 1 };

class DebugTournament {
public:
    struct Record {
        std::string Key;
        std::string Value;
    };

    std::string Name;
    bool InPlayTests = true;
    EDebugTournamentType TournamentTypeFilter = EDebugTournamentType::None;
    bool IsSuperTournament = false;
    ESuperTournamentTargetApp STTargetApp = ESuperTournamentTargetApp::PN;
    ESuperTournamentBrand STBrand = ESuperTournamentBrand::Zovuvaza;
    bool STHardSync = false;
    int32_t STMaxPlayers = 8;
    int32_t STLobbyTime = 60;
    int32_t STRoundDuration = 60;
    std::string STTutorial;
    std::vector<Record> _joinRecord;
    std::vector<Record> _startRecord;

    // New objects; a key given twice throws std::invalid_argument.
    tivra::Value joinRecord() const;
    tivra::Value startRecord() const;

    static std::string BrandToStType(ESuperTournamentBrand brand);
    std::string GetSuperTournamentSceneName() const;
    static int32_t DefaultMaxPlayersForBrand(ESuperTournamentBrand brand);
};

}  // namespace TivProto
