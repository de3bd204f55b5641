#pragma once
// Which rows of the settings screen are offered where: on the start screen or during a game, under the host's own
// skin or the partner's, in a web build or the mobile app. A row is shown only when all three agree.

#include <cstdint>

namespace Tivra3PrimeKlondike {

enum TargetVisibility : uint8_t { MenuScreen = 1, Ingame = 2 };
enum TargetPlatform : uint8_t { PN = 1, ZW = 2 };
enum TargetDevice : uint8_t { Web = 1, Mobile = 2 };

struct DisplayableTarget {
    int choice = 0;  // the settings screen's choice row it governs
    uint8_t visibility = MenuScreen | Ingame;
    uint8_t platform = PN | ZW;
    uint8_t device = Web | Mobile;
};

struct TargetContext {
    bool gameRunning = false;
    bool isPN = true;
    bool isMobileApp = true;  // this runtime is always the app's
};

constexpr bool ShowTarget(const DisplayableTarget& t, const TargetContext& c) {
    const bool platform = ((t.platform & PN) && c.isPN) || ((t.platform & ZW) && !c.isPN);
    const bool device = ((t.device & Web) && !c.isMobileApp) || ((t.device & Mobile) && c.isMobileApp);
    const bool visibility =
        ((t.visibility & MenuScreen) && !c.gameRunning) || ((t.visibility & Ingame) && c.gameRunning);
    return platform && device && visibility;
}

}  // namespace Tivra3PrimeKlondike
