#pragma once
// A sprite button of the interface that names itself as a button, by its caption, to whoever inspects the screen
// (a host or a helper finding its way by captions), and takes touches while it is interactable.

#include <string>

#include "engine/ui/inspect.h"
#include "games/common/decor/sprite_button.h"

namespace Tivra3PrimeCornhole {

class SpriteButtonControl : public Tivra3PrimeCommon::SpriteButton, public tivra::InspectableControl {
public:
    std::string caption;

    const char* ControlKind() const override { return "button"; }
    std::string ControlLabel() const override { return caption; }
    bool TakesTouchesNow() const override { return interactable; }
};

}  // namespace Tivra3PrimeCornhole
