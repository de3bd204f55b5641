#pragma once
// The how-to-play pages' moving pictures, made of the game's own pieces: a find, a wrong tap, a prop that opens and
// the power-ups; and the pro tips': a held finger's zoom, a second find of a kind, a bubble caught on its way. The
// pagers and the clip maker both build them here.

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeHiddenObject {

struct HelpPage {
    const char* title;
    const char* text;
    // The streamed clip of the page, when the build made one.
    const char* video;
};

// The size of a page's clip, in points of the page, and the frame it plays in.
inline constexpr tivra::Vec2 kHelpClipSize{420, 236};
inline const tivra::BoxLook kHelpFrame{.top = tivra::Color::Hex(0x0f4c75),
                                       .bottom = tivra::Color::Hex(0x072a44),
                                       .radius = 14,
                                       .borderWidth = 2,
                                       .border = tivra::Color(0.55f, 0.88f, 1, 0.5f)};

// The sand and a few props behind a page's picture.
void BuildHelpGround(tivra::Ui art);

int HelpPageCount();
const HelpPage& HelpPageAt(int page);
// Makes the page's picture under `art` and returns the clip that shows its move, for an animator on `art`.
tivra::AnimationClip BuildHelpPicture(tivra::Ui art, int page);
// The pro tips' pages, the same way.
int ProTipCount();
const HelpPage& ProTipAt(int tip);
tivra::AnimationClip BuildProTipPicture(tivra::Ui art, int tip);

}  // namespace Tivra3PrimeHiddenObject
