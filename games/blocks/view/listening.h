#pragma once
// Listeners leave the runtime's hub when their component goes, so a destroyed view is never called.

#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

template <typename T, typename E>
void Listen(T* owner, bool& listening, int type, void (T::*method)(const E&)) {
    if (Tivra3PrimeLegacy::Tivra3Runtime* runtime = Tivra3PrimeLegacy::Tivra3Runtime::GetTivra3Runtime()) {
        runtime->AddEventListener(type, {owner, method});
        listening = true;
    }
}

template <typename T, typename E>
void Leave(T* owner, bool listening, int type, void (T::*method)(const E&)) {
    if (Tivra3PrimeLegacy::Tivra3Runtime* runtime = Tivra3PrimeLegacy::Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(type, {owner, method});
    }
}

}  // namespace Tivra3PrimeTilepath
