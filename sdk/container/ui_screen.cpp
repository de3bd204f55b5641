/*
 * Switches a screen's root object on or off; when the root can't be reached, both calls do
 * nothing.
 */
#include "sdk/container/ui_screen.h"

#include "engine/scene/scene_object.h"

namespace Container {

void UIScreen::Show() {
    if (tivra::SceneObject* object = root.TryGet()) {
        object->SetActive(true);
        object->SetAsLastSibling();
    }
}

void UIScreen::Hide() {
    if (tivra::SceneObject* object = root.TryGet()) {
        object->SetActive(false);
    }
}

}  // namespace Container
