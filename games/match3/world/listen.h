#pragma once
// The board view's components hear the model's events through the legacy runtime's hub, for the scene's life.

#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {

template <typename T, typename E>
void ListenTo(T* owner, int id, void (T::*method)(const E&)) {
    if (Tivra3PrimeLegacy::Tivra3Runtime* runtime = Tivra3PrimeLegacy::Tivra3Runtime::GetTivra3Runtime()) {
        runtime->AddEventListener(id, {owner, method});
    }
}

}  // namespace Tivra3PrimeMatch3
