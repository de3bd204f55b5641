#pragma once
// The how-to-play popup of each mode: its pages, each a title, a picture made of the game's own tiles, wheel and
// keys, and a few lines.

#include "engine/scene/scene_object.h"
#include "games/wordwheel/ui/screens.h"

namespace RotawordTivra3Prime::Client {

// Makes the popup of a mode (Classic 0, QuickSolve 1, TossUp 2, Daily 3) under the parent, closed.
RotawordHowToPlayPopUp* BuildHowToPlayPopup(tivra::SceneObject* parent, int mode);

}  // namespace RotawordTivra3Prime::Client
