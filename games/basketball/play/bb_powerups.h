#pragma once
// The powerups' tuning: how long each kind lasts, what it looks like on the meter, and which kinds each mode offers.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/basketball/play/bb_records.h"

namespace Tivra3PrimeBasketball {

class BBDataLocker;

class BBPowerupLibrary {
public:
    struct PowerupTuning {
        EPowerupType PowerupType = EPowerupType::NONE;
        float Duration = 4;
        std::string ButtonSprite;
        std::string ButtonTxt;
        tivra::Color fxColor = tivra::Color::White();
        std::string PowerupIcon_White, PowerupIcon_Black;
        // Whether the mode of `config` offers this kind.
        bool GetIsEnabled(const BBDataLocker& config) const;
    };

    std::vector<float> SwishPercentageForExtendingDuration;
    float PerShotChanceOfBackboardBonus = 0.25f;
    int MinShotsBetweenBackboardBonus = 1;
    float WideBackboardScale = 1.7f;
    float WideBackboardScaleDuration = 0.5f;
    float WideRimScale = 1.7f;
    float WideRimScaleDuration = 0.5f;
    float DelayBeforeSpawningBallWhenRackIsFull = 0.8f;
    std::vector<PowerupTuning> Tunings;

    // The shipped tuning: one entry a kind, index = kind.
    static BBPowerupLibrary Shipped();
    const PowerupTuning& GetTuning(EPowerupType type) const;
    // The share of a meter step a swish gives back after `extensions` earlier ones (the last entry from then on).
    float ExtensionShare(int extensions) const;
};

}  // namespace Tivra3PrimeBasketball
