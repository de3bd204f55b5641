#pragma once
// What the bubble shooter's screens stand on: views that show and hide themselves, panels shown with a data model
// made afresh for each showing, and controllers that engage and disengage one panel (the family's own bases, under
// this game's names).

#include "games/common/systems/panel.h"

namespace Tivra3PrimeBubblePopper {

using UIView = Tivra3PrimeCommon::View;
using UIPanelDM = Tivra3PrimeCommon::PanelModel;
template <typename T>
using UIPanel = Tivra3PrimeCommon::Panel<T>;

}  // namespace Tivra3PrimeBubblePopper
