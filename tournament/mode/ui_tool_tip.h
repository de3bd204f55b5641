#pragma once
// The tournament's hint bubble: the games' pooled bubble, pointing at its target through the main camera, turning
// over with its arrow to point up, showing nothing without a text (it still closes on time and runs its close
// callback), and kept on screen by its right edge when wider than its parent. No tournament code opens one yet, and
// there is no hint manager: a bubble is spawned from the world's pools with the template below.

#include "engine/core/object.h"
#include "games/common/ui/tool_tip.h"

namespace tivra {
class SceneObject;
}

namespace TivSuperTournament {

using UIToolTip = Tivra3PrimeCommon::UIToolTip;

Tivra3PrimeCommon::ToolTipOptions ToolTipLook();
// The bubble's template, under `parent`.
tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent);

}  // namespace TivSuperTournament
