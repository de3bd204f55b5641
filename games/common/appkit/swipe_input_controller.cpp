#include "games/common/appkit/swipe_input_controller.h"

namespace Tivra3PrimeAppKit {

void SwipeInputController::AddActionToEndDrag(std::function<void()> callback) {
    if (callback) {
        m_callback.push_back(std::move(callback));
    }
}

void SwipeInputController::OnEndDrag(tivra::PointerEvent& event) {
    m_dragEndPos = event.position;
    // A listener may add another while it runs: the ones there as the drag ended are told.
    const std::vector<std::function<void()>> callbacks = m_callback;
    for (const auto& callback : callbacks) {
        callback();
    }
}

}  // namespace Tivra3PrimeAppKit
