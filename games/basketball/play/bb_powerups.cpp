/*
 * Decides which powerups a game mode allows and supplies their tuning. Shipped builds the table
 * once in the numeric order of EPowerupType, and GetTuning relies on that order to look a type up
 * by its number.
 */
#include "games/basketball/play/bb_powerups.h"

#include <algorithm>

#include "games/basketball/core/bb_data_locker.h"

namespace Tivra3PrimeBasketball {

bool BBPowerupLibrary::PowerupTuning::GetIsEnabled(const BBDataLocker& c) const {
    const EPowerupType t = PowerupType;
    // The modes are tested from the top and the first one set decides, so these three win over
    // swish-only and sudden death. With no mode set, the last list applies.
    if (c.ThreePointerMode.Get() || c.DailyRackMode.Get() || c.DailyPowerballMode.Get()) {
        return t == EPowerupType::PauseTimer;
    }
    if (c.SwishOnlyMode.Get()) {
        return t == EPowerupType::DoubleScore || t == EPowerupType::ExtraRack || t == EPowerupType::InfiniteRack;
    }
    if (c.SuddenDeathMode.Get()) {
        return t == EPowerupType::DoubleScore || t == EPowerupType::PauseTimer || t == EPowerupType::WideBackboard ||
               t == EPowerupType::ExtraPoints;
    }
    return t == EPowerupType::DoubleScore || t == EPowerupType::ExtraRack || t == EPowerupType::InfiniteRack ||
           t == EPowerupType::WideBackboard;
}

BBPowerupLibrary BBPowerupLibrary::Shipped() {
    BBPowerupLibrary lib;
    // A swish gives back the whole of a meter step at first, less with each later one.
    lib.SwishPercentageForExtendingDuration = {1.0f, 0.75f, 0.5f};
    struct Look {
        float duration;
        const char* text;
        uint32_t colour;
    };
    // Row order is the enum's order: row i becomes EPowerupType(i). A new row needs its enum value
    // at the same place and the loop's count raised.
    const Look looks[] = {
        {8, "2X POINTS", 0xffc02e},   {6, "WIDE RIM", 0x3fd4ff},     {6, "CLOCK STOP", 0x7cf26a},
        {6, "QUICK HANDS", 0xb58cff}, {1, "EXTRA RACK", 0xff7a3a},   {7, "ENDLESS RACK", 0xff4f8b},
        {8, "BIG BOARD", 0x43e0c0},   {1, "BONUS POINTS", 0xffe45c},
    };
    for (int i = 0; i < 8; ++i) {
        PowerupTuning t;
        t.PowerupType = EPowerupType(i);
        t.Duration = looks[i].duration;
        t.ButtonTxt = looks[i].text;
        t.fxColor = tivra::Color::Hex(looks[i].colour);
        t.ButtonSprite = std::string("powerup_") + PowerupName(t.PowerupType);
        t.PowerupIcon_White = t.ButtonSprite;
        t.PowerupIcon_Black = t.ButtonSprite;
        lib.Tunings.push_back(t);
    }
    return lib;
}

const BBPowerupLibrary::PowerupTuning& BBPowerupLibrary::GetTuning(EPowerupType type) const {
    // Returned for a type outside the table. Being static, it can be handed out by reference; a
    // reference into Tunings lasts only while that vector is unchanged.
    static const PowerupTuning kNone;
    const int i = int(type);
    return i >= 0 && i < int(Tunings.size()) ? Tunings[size_t(i)] : kNone;
}

float BBPowerupLibrary::ExtensionShare(int extensions) const {
    if (SwishPercentageForExtendingDuration.empty()) {
        return 0;
    }
    const int last = int(SwishPercentageForExtendingDuration.size()) - 1;
    // Counts past the end keep the last share: with the shipped list 0 gives 1.0, 1 gives 0.75,
    // and 2 or more give 0.5.
    return SwishPercentageForExtendingDuration[size_t(std::clamp(extensions, 0, last))];
}

}  // namespace Tivra3PrimeBasketball
