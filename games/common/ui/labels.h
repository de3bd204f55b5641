#pragma once
// Text of the card games' screens: plain labels, and the big gradient numbers of scores, clocks and titles.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

// A child of `parent`, filling it, that wraps and sits in the middle vertically.
tivra::Ref<tivra::Label> TextLabel(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                                   tivra::Color color, tivra::TextAlign align,
                                   tivra::FontWeight weight = tivra::FontWeight::Bold, const char* family = "Inter");

// Heavy display type with a vertical gradient from `top` to `bottom` and a drop shadow.
tivra::Ref<tivra::Label> BigNumber(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                                   tivra::Color top, tivra::Color bottom, tivra::TextAlign align);

// The callback through which the shared screens play the game's named sounds.
using PlaySound = std::function<void(const char*)>;

}  // namespace Tivra3PrimeCommon
