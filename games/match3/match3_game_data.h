#pragma once
// The match-3 game's catalogue entry: it adds the skin's bundle to the join record.

#include "framework/content/game_data.h"
#include "games/match3/rules/settings.h"

namespace Tivra3PrimeMatch3 {

class Match3GameData : public TivProto::GameData {
public:
    void AppendJoinRecord(tivra::Value& joinRecord) override { AppendSkinBundle(joinRecord, GetGameName()); }
};

}  // namespace Tivra3PrimeMatch3
