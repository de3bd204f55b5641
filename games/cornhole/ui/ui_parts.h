#pragma once
// Small steps the interface root's files share: the per-game storage's flags and showing a part of a screen.

#include "engine/scene/scene_object.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::UiParts {

inline int StoredInt(const char* key) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(key, 0) : 0;
}

inline void StoreInt(const char* key, int value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, value);
    }
}

inline void Show(const tivra::Ref<tivra::SceneObject>& o, bool on) {
    if (tivra::SceneObject* object = o.TryGet(); object && object->ActiveSelf() != on) {
        object->SetActive(on);
    }
}

}  // namespace Tivra3PrimeCornhole::UiParts
