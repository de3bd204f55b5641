#pragma once
// Cornhole's entry in the catalogue: the shared settings asset, which never opens the launcher's first tournament
// by itself.

#include "framework/content/game_data.h"

namespace Tivra3PrimeCornhole {

class CHGameData : public TivProto::GameData {
public:
    bool AutoloadFirstTournament() const override { return false; }
};

}  // namespace Tivra3PrimeCornhole
