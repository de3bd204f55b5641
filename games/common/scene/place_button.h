#pragma once
// A scene builder's button: a child `name` of `parent` placed at `anchor` with `offset` and `size` (interface
// points), holding the theme's primary or secondary button with its caption, stretched over the spot.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

tivra::Ref<tivra::Button> PlaceButton(tivra::Ui parent, const std::string& name, const std::string& caption,
                                      bool primary, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size);

}  // namespace Tivra3PrimeCommon
