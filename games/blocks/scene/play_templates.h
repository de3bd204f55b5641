#pragma once
// The play area's templates that the theme places by name: the heads-up display, the gameplay view (the board,
// the tray's area, the buttons, the clear messages and the time-up banner's place) and the pieces' layout in
// the tray. Each builds its objects anew on every theme pass, so nothing outside a template keeps a reference
// into it: whoever needs a part finds it again.

#include <string>

#include "engine/text/label.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeTilepath {

// A text label in a box of its own: the headline type, or the body type when not bold.
tivra::Ref<tivra::Label> AddLabel(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                                  tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 box, tivra::TextAlign align,
                                  bool bold = true);

void RegisterPlayTemplates();

}  // namespace Tivra3PrimeTilepath
