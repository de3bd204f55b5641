/*
 * Gives powerup kinds and made types their fixed names, and judges a rack by the states of its
 * shots. Both rack checks read the shots afresh on each call and store nothing, so an answer holds
 * only until the next SetState.
 */
#include "games/basketball/play/bb_records.h"

namespace Tivra3PrimeBasketball {

const char* PowerupName(EPowerupType type) {
    switch (type) {
        case EPowerupType::DoubleScore:
            return "DoubleScore";
        case EPowerupType::WideRim:
            return "WideRim";
        case EPowerupType::PauseTimer:
            return "PauseTimer";
        case EPowerupType::InstaPickup:
            return "InstaPickup";
        case EPowerupType::ExtraRack:
            return "ExtraRack";
        case EPowerupType::InfiniteRack:
            return "InfiniteRack";
        case EPowerupType::WideBackboard:
            return "WideBackboard";
        case EPowerupType::ExtraPoints:
            return "ExtraPoints";
        case EPowerupType::NONE:
            break;
    }
    // Reached for NONE and for a value outside the enum, so the caller gets a name and not a null
    // pointer.
    return "NONE";
}

const char* MadeTypeName(BBShotParams::EShotMadeType type) {
    switch (type) {
        case BBShotParams::EShotMadeType::Miss:
            return "Miss";
        case BBShotParams::EShotMadeType::Rim:
            return "Rim";
        case BBShotParams::EShotMadeType::Backboard:
            return "Backboard";
        case BBShotParams::EShotMadeType::BackboardBonus:
            return "BackboardBonus";
        case BBShotParams::EShotMadeType::Swish:
            return "Swish";
    }
    return "Miss";
}

bool RackDescr::IsComplete() const {
    for (const auto& shot : Shots) {
        const auto s = shot->State();
        // Made and Missed are the finished states. A rack with no shots skips the loop and counts
        // as complete.
        if (s == ShotDescr::EState::Idle || s == ShotDescr::EState::Queued || s == ShotDescr::EState::Live) {
            return false;
        }
    }
    return true;
}

bool RackDescr::IsPerfect() const {
    if (!IsComplete()) {
        return false;
    }
    for (const auto& shot : Shots) {
        // A missed ball of the infinite rack is forgiven; a single other miss spoils the rack.
        if (shot->State() == ShotDescr::EState::Missed && !shot->IsFromInfiniteRack) {
            return false;
        }
    }
    return true;
}

}  // namespace Tivra3PrimeBasketball
