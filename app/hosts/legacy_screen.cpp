/*
 * Copies the display's current size and ProtoConvert's density into DeviceUtils; hosts call it
 * again after either changes.
 */
#include "app/hosts/legacy_screen.h"

#include "engine/gfx/display.h"
#include "framework/util/proto_convert.h"
#include "legacy/utilities.h"

namespace tivra_app {

void SyncLegacyScreen() {
    Tivra3PrimeLegacy::DeviceUtils::SetScreen(float(tivra::Display::Width()), float(tivra::Display::Height()),
                                              TivProto::ProtoConvert::DPI());
}

}  // namespace tivra_app
