#pragma once
// The letter grid's vibration: the player's own switch, stored as "HapticsSetting_2", in front of the device's.

#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLexitileJumblex {

class Haptics : public tivra::Component {
public:
    static constexpr const char* kLocalHapticsSettingKey = "HapticsSetting_2";
    static bool LocalHapticsEnabled();
    static void SetLocalHapticsEnabled(bool on);
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) const;
};

}  // namespace Tivra3PrimeLexitileJumblex
