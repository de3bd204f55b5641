#pragma once
// The front input plane: a clear layer over every control that swallows each touch while at least one blocker is
// held, so that nothing is pressed while the interface changes over (the white wipe). Whoever blocks holds a
// handle: handles start at 1 and are never given out twice; releasing the last switches the plane off. Misuse
// (pushing over a held handle, popping 0 or a handle not held) is logged and changes nothing else.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeGolf {

class InputBlockers : public tivra::Component {
public:
    static InputBlockers* Build(tivra::Ui canvas);
    // Takes a new handle into `handle` and switches the plane on.
    void PushInputBlocker(int& handle);
    // Gives the handle back (then 0); the plane goes off with the last one.
    void PopInputBlocker(int& handle);
    bool Blocking() const { return !activeInputBlockers.empty(); }

private:
    void Apply();
    std::vector<int> activeInputBlockers;
    int inputBlockerHandleCounter = 0;
};

}  // namespace Tivra3PrimeGolf
