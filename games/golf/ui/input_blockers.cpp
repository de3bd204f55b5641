/*
 * Keeps a transparent full-canvas plane active exactly while the list of held handles is
 * non-empty. Push and pop edit that list and then call Apply, which brings the plane's active flag
 * into line with it.
 */
#include "games/golf/ui/input_blockers.h"

#include <algorithm>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeGolf {

InputBlockers* InputBlockers::Build(tivra::Ui canvas) {
    tivra::Ui plane = canvas.Child("FrontInputPlane");
    plane.Fill();
    // Clear, but a touch target: the search for what was touched ends here.
    plane.Box(tivra::BoxLook{.top = tivra::Color(0, 0, 0, 0), .bottom = tivra::Color(0, 0, 0, 0), .radius = 0});
    auto* blockers = plane.Object()->AddComponent<InputBlockers>();
    // No handle is held yet, so this first Apply switches the new plane off.
    blockers->Apply();
    return blockers;
}

void InputBlockers::Apply() {
    if (Owner().ActiveSelf() != Blocking()) {
        Owner().SetActive(Blocking());
    }
}

void InputBlockers::PushInputBlocker(int& handle) {
    if (handle != 0) {
        tivra::Log::Warning(tivra::Format("PushInputBlocker - inputBlockerHandler is not 0 {0}", handle));
    }
    // Incrementing before use makes the first handle 1, which leaves 0 free to mean "holds
    // nothing".
    handle = ++inputBlockerHandleCounter;
    activeInputBlockers.push_back(handle);
    Apply();
}

void InputBlockers::PopInputBlocker(int& handle) {
    if (handle == 0) {
        tivra::Log::Warning("UI.PopInputBlocker popping 0 handle");
        return;
    }
    const auto held = std::find(activeInputBlockers.begin(), activeInputBlockers.end(), handle);
    if (held == activeInputBlockers.end()) {
        tivra::Log::Warning(tivra::Format("UI.PopInputBlocker popping handle thats not active {0}", handle));
        return;
    }
    // Handles are found by value, so they can be released in any order: with 1 and 2 held, popping
    // 1 leaves 2 and the plane stays on.
    activeInputBlockers.erase(held);
    handle = 0;
    Apply();
}

}  // namespace Tivra3PrimeGolf
