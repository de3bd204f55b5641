#pragma once
// The game's own debug dialog: the framework's, with nothing added. It waits, hidden, on the HUD with an empty list
// for the framework's debug tools to fill.

#include "framework/debug/custom_cursor.h"

namespace Tivra3PrimeBubblePopper {

class DialogGameDebug : public TivProto::DialogDebug {};

}  // namespace Tivra3PrimeBubblePopper
