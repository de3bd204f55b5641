#pragma once
// The end sequence's fireworks: volleys of bursts that quicken as they run out, about the middle of the upper
// screen, each burst with its pop and each volley with its sound (the family's fireworks, set up by the scene).

#include "games/common/ui/fireworks.h"

namespace Tivra3PrimeLexitileCubes {

class FireWorksManager : public Tivra3PrimeCommon::Fireworks {
public:
    // Adds `n` bursts to those still to come, the next at once; fast ones follow each other three times as soon.
    void AddVolley(int n) { Launch(n); }
    void AddVolleyFast(int n) { LaunchFast(n); }
};

}  // namespace Tivra3PrimeLexitileCubes
