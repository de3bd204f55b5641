#pragma once
// The cue stick's shared state: where it aims, how hard and with what spin the player would strike, whether the
// controls aim now and what the aiming line meets. The flow writes it; the hints, the camera and the screens watch.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/core/data_locker_type.h"
#include "games/common/systems/group_asset.h"
#include "games/common/systems/observable_value.h"
#include "games/pool/shooting/aim_line.h"

namespace Tivra3PrimePool {

class CueSO : public Tivra3PrimeCommon::GroupAsset {
public:
    tivra::Event<> CueShowEvent, CueHideEvent;
    // The power stick let go with this power: the cue strikes (a power under the shot's threshold takes no shot).
    tivra::Event<float> CueReleasedEvent;
    // A turn of the cue as the controls give it, and as the current view lets it through: the cue turns by that.
    tivra::Event<float> CueRotationChangedEvent;
    tivra::Event<float> CueProcessedRotationEvent;
    Tivra3PrimeCommon::ObservableValue<double> CuePowerValue;
    Tivra3PrimeCommon::ObservableValue<double> CueRotationValue;
    Tivra3PrimeCommon::ObservableValue<tivra::Vec2> CueSpinValue;
    Tivra3PrimeCommon::ProtectedValue<TivProto::DataLockerBool, bool> IsAimingActive;
    Tivra3PrimeCommon::ObservableValue<AimCollision> LatestAimCollisionValue;

    void InitializeSO() override {
        CuePowerValue.SetValue(0);
        CueRotationValue.SetValue(0);
        CueSpinValue.SetValue(tivra::Vec2(0));
        IsAimingActive.SetValue(false);
        LatestAimCollisionValue.SetValue(AimCollision{});
    }
};

}  // namespace Tivra3PrimePool
