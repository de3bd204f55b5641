#pragma once
// What the bubble shooter's screens stand on: views that show and hide themselves, panels shown with a data model
// made afresh for each showing, and controllers that engage and disengage one panel (the family's own bases, under
// this game's names).

#include "games/common/hud/payout_display.h"
#include "games/common/systems/panel.h"
#include "games/common/ui/skip_overlay.h"

namespace Tivra3PrimeBubblePopper {

using UIView = Tivra3PrimeCommon::View;
using UIPanelDM = Tivra3PrimeCommon::PanelModel;
template <typename T>
using UIPanel = Tivra3PrimeCommon::Panel<T>;

// The outro's content (the fireworks of a win, the rockets of a loss) hangs under this view, which does nothing
// of its own; the tap-to-skip overlay covers the screen while the outro can be cut short.
class UIOutroPanel : public UIView {};
using UISkipOverlay = Tivra3PrimeCommon::SkipOverlay;

}  // namespace Tivra3PrimeBubblePopper
