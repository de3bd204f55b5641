#pragma once
// The legacy runtime keeps its own record of the device's screen for its device queries; the hosts keep it equal
// to the display's size and the density they report.

namespace tivra_app {

// Hands the display's present size and the reported density (ProtoConvert::DPI, 0 for none) to DeviceUtils.
void SyncLegacyScreen();

}  // namespace tivra_app
