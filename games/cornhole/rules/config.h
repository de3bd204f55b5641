#pragma once
// The game's settings record, read from the join and start records. Every key is listed once in ListFields() with
// its default and the launcher's choices.
//
// Bad values: "ROUNDS" and "TURNS" outside 1 to 6 take their defaults (two rounds of six), as a count of none
// would leave a game with nothing to play, more than six turns would put two bags on one physics layer and a huge
// one would build without end. The override keys read any value other than 1 or 2 as "drawn". A time limit that
// is not a positive number of seconds plays the default; one over a day ends the launch (TimeLimitError).

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeCornhole {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

inline constexpr int kDefaultRounds = 2;
inline constexpr int kDefaultTurns = 6;
inline constexpr int kMostRounds = 6;
inline constexpr int kMostTurns = 6;
inline constexpr double kDefaultGameTime = 900;

// The board looks a "BOARD" value may name (several separated by commas), or "random" for any of them.
inline constexpr const char* kBoardLooks[] = {"hangover", "highway", "lavalamp", "lighthouse", "spike", "woodcut"};

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    DataLockerConfig() = default;
    explicit DataLockerConfig(const tivra::Value& joinRecord) { Bind(joinRecord); }

    DataLockerInt RoundsPerGame{2};
    DataLockerInt TurnsPerRound{6};
    DataLockerInt FirstThrowOverride{0};
    DataLockerInt FirstFieldSideOverride{0};
    DataLockerInt PlayerBoardSideOverride{0};
    DataLockerBool DisableOpponent{false};
    DataLockerDouble GameTime{0};
    DataLockerString Board{""};

    // The start record's keys, then the counts brought back into 1 to 6.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // The rounds and turns as population reads them: always 1 to 6.
    int Rounds() const;
    int Turns() const;

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeCornhole
