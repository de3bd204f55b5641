#pragma once
// A modal screen of the interface that slides up and fades in when it opens and slides away when it closes:
// the framework's popup, switching the screen's root object on and off around its animations. It sits on an
// object that stays active, so that its animations run while the screen appears and leaves.

#include "engine/scene/scene_object.h"
#include "framework/ui/proto_ui_popup.h"

namespace Tivra3PrimeSolitaireFreecell {

class SlidingPopup : public TivProto::ProtoUIPopup {
public:
    tivra::Ref<tivra::SceneObject> root;

    void OpenMenu() override {
        if (tivra::SceneObject* r = root.TryGet()) {
            r->SetActive(true);
        }
        ProtoUIPopup::OpenMenu();
    }
    void OnClose() override {
        ProtoUIPopup::OnClose();
        if (tivra::SceneObject* r = root.TryGet()) {
            r->SetActive(false);
        }
    }
};

}  // namespace Tivra3PrimeSolitaireFreecell
