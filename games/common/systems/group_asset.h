#pragma once
// A domain's shared state in one place (the cue, the table, the clock, the score): its observable values and its
// events, which components set, raise and watch instead of holding references to each other. A game's set-up
// calls InitializeSO on each group, which gives every value its first value for the new game; the events keep
// their listeners.

namespace Tivra3PrimeCommon {

class GroupAsset {
public:
    virtual ~GroupAsset() = default;
    virtual void InitializeSO() {}
};

}  // namespace Tivra3PrimeCommon
