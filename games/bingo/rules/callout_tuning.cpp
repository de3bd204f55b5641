/*
 * Turns a callout kind into its name and into its tuning entry, using the enum's number as the
 * index both times. The name table and the library's list must therefore follow the order of
 * ECalloutType, and a kind added or moved there needs the same change in both.
 */
#include "games/bingo/rules/callout_tuning.h"

#include <iterator>

namespace Tivra3PrimeLoteria {

const char* CalloutTypeName(ECalloutType type) {
    static const char* const kNames[] = {"OkayDaub",
                                         "GoodDaub",
                                         "PerfectDaub",
                                         "MissDaub",
                                         "SlowSkip",
                                         "OkaySkip",
                                         "FastSkip",
                                         "Blackout",
                                         "PowerUpUnlock",
                                         "Buena",
                                         "FreezeTimePowerUpActive",
                                         "MiniGameUnlock",
                                         "GameEnd",
                                         "PerfectGame",
                                         "WrongDaub",
                                         "LateDaub",
                                         "_NUM",
                                         "_INVALID"};
    const int i = int(type);
    // Buena is 9 and reads the tenth name; a number outside the table reads as "_INVALID".
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : "_INVALID";
}

void CalloutTuning::OnValidate(ECalloutType type) {
    Type = type;
    Name = CalloutTypeName(type);
}

// The pointer leads into CalloutTunings, so it lasts only until that list is changed.
const CalloutTuning* CalloutTuningLibrary::GetTuning(ECalloutType type) const {
    const int i = int(type);
    return i >= 0 && i < int(CalloutTunings.size()) ? &CalloutTunings[size_t(i)] : nullptr;
}

}  // namespace Tivra3PrimeLoteria
