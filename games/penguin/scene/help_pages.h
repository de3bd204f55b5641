#pragma once
// The how-to-play pages: their words, the flat picture a page shows until its clip plays, and the little glacier
// each clip films, made of the game's own models (rows, vehicles, logs, the penguin and its baby) and moving as a
// run does. The scene's pager and the clip maker both build them here.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "games/penguin/rules/config.h"

namespace Tivra3PrimeGlaciby {

struct HelpPage {
    const char* title;
    const char* text;
    // The streamed clip of the page, as the build names it; the second skin's has "_zw" before its extension.
    const char* video;
};

// The size of a page's clip, in points of the page (and pixels of the clip).
inline constexpr tivra::Vec2 kHelpClipSize{400, 230};

int HelpPageCount();
const HelpPage& HelpPageAt(int page);
// The pages a mode teaches, in order: the moves, the traffic, the water and the blizzard, then how the mode scores
// (babies and the cash-out, or the race to the finish row).
std::vector<int> HelpPagesFor(GameModeKind mode);
// The page's picture of flat shapes under `art`, shown until its clip plays.
void BuildHelpPicture(tivra::Ui art, int page);
// The page's clip in a skin: the first skin's at noon, the second's at dusk.
std::string HelpClipFile(int page, bool zw);
// Films the page: a few rows of glacier in 3D under a camera of its own, in the skin's light, drawn into a picture
// that fills `picture`, the penguin moving through them from the first frame. Returns the motion's length in
// seconds. The 3D objects go when the picture is destroyed.
float BuildHelpDiorama(tivra::Ui picture, int page, bool zw = false);

}  // namespace Tivra3PrimeGlaciby
