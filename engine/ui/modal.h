#pragma once
// A modal panel: while it is active, nothing behind it takes touches. Its backdrop (a screen-filling graphic made by
// the builder) catches them, and inspection reports the controls behind it as not taking touches.

#include "engine/scene/component.h"

namespace tivra {

class Modal : public Component {
protected:
    void OnDisable() override;
};

}  // namespace tivra
