#pragma once
// Small steps the screens take on objects that may already be gone.

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeSolitaireFreecell {

inline void SetActive(const tivra::Ref<tivra::SceneObject>& object, bool on) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(on);
    }
}

inline void SetInteractable(const tivra::Ref<tivra::Button>& button, bool on) {
    if (tivra::Button* b = button.TryGet()) {
        b->interactable = on;
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
