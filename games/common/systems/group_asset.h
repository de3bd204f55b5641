#pragma once
// A domain's shared state in one place (the cue, the table, the clock, the score): its observable values and its
// events, which components set, raise and watch instead of holding references to each other. A game's set-up
// calls InitializeSO on each group, which gives every value its first value for the new game; a game played in
// rounds calls ReInitializeSO before each later round, which resets what a round changes. The events keep their
// listeners through both.

namespace Tivra3PrimeCommon {

class GroupAsset {
public:
    virtual ~GroupAsset() = default;
    virtual void InitializeSO() {}
    virtual void ReInitializeSO() {}
};

}  // namespace Tivra3PrimeCommon
