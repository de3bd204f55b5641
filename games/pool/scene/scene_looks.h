#pragma once
// The hall's neon, as the scene's builders draw it: its two glows and the glowing words of titles and callouts.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimePool {

inline const tivra::Color kNeonPink = tivra::Color::Hex(0xff3fa4);
inline const tivra::Color kNeonCyan = tivra::Color::Hex(0x3ff0ff);

// Words lit from within: a gradient from `top` to `bottom`, outlined and haloed in `glow`.
tivra::Ref<tivra::Label> Neon(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                              tivra::Color top, tivra::Color bottom, tivra::Color glow);

}  // namespace Tivra3PrimePool
