/*
 * Generates most getter and setter pairs of the settings from a table of macro lines, so both
 * halves of a pair share one storage key. The opening report's time and the hint migration are
 * written out by hand. Flags and counts go through StoredSettings, the report's text straight to
 * the SDK's local storage.
 */
#include "games/golf/flow/golf_local_storage.h"

#include "games/common/services/stored_settings.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {
namespace {

using Tivra3PrimeCommon::StoredSettings;

bool Flag(const char* key, int defaultValue = 0) {
    return StoredSettings::GetFlag(key, defaultValue);
}

}  // namespace

#define GOLF_FLAG(Name, Key, Default)              \
    bool GolfLocalStorage::Name() {                \
        return Flag(Key, Default);                 \
    }                                              \
    void GolfLocalStorage::Set##Name(bool value) { \
        StoredSettings::SetFlag(Key, value);       \
    }
#define GOLF_INT(Name, Key)                       \
    int GolfLocalStorage::Name() {                \
        return StoredSettings::GetInt(Key, 0);    \
    }                                             \
    void GolfLocalStorage::Set##Name(int value) { \
        StoredSettings::SetInt(Key, value);       \
    }

// The first argument names the methods, the second the stored key, and the two need not match.
// Changing a key would abandon the value players have already saved under it.
GOLF_FLAG(HasMovedAimPointPersistent, "hasMovedTargetPoint", 0)
GOLF_INT(ShotCountPersistent, "ShotCount")
GOLF_INT(HintGenPersistent, "HintGen")
GOLF_INT(GameCountPersistent, "kGameCount")
GOLF_FLAG(HasCompletedAimingHintsPersistent, "HasCompletedAimingHints", 0)
GOLF_FLAG(HasMovedCameraPersistent, "hasMovedCamera", 0)
GOLF_FLAG(HasCompletedSwingHintsPersistent, "HasCompletedSwingHints", 0)
GOLF_FLAG(HasCompletedPuttHintsPersistent, "HasCompletedPuttHints", 0)
GOLF_FLAG(HasCompletedPuttHintsBPersistent, "HasCompletedPuttHintsB", 0)
GOLF_FLAG(HasCompletedWindHintsPersistent, "HasCompletedWindHints", 0)
GOLF_FLAG(HasCompletedStanceHintsPersistent, "HasCompletedStanceHints", 0)
GOLF_FLAG(HasShownStanceUpPersistent, "HasShownStanceUp", 0)
GOLF_FLAG(HasShownStanceDownPersistent, "HasShownStanceDown", 0)
GOLF_INT(PlayerAvatarIndex, "PlayerAvatarIndex")
GOLF_FLAG(HasChangedPlayerAvatarIndex, "HasChangedPlayerAvatarIndex", 0)
GOLF_FLAG(LocalHapticsEnabled, StoredSettings::kHaptics, 1)
GOLF_FLAG(HasViewedHowToPlay, "HasViewedHowToPlay", 0)
GOLF_FLAG(HasViewedHybridHowToPlay, "HasViewedHybridHowToPlay", 0)

#undef GOLF_FLAG
#undef GOLF_INT

std::string GolfLocalStorage::LastOpeningShotReport() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Without an SDK instance this reads as empty, the same as never shown.
    return sdk ? sdk->GetLocalStorage().GetString("LastOpeningShotReport", "") : std::string();
}

void GolfLocalStorage::SetLastOpeningShotReport(const std::string& value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetString("LastOpeningShotReport", value);
    }
}

void GolfLocalStorage::MigrateHints() {
    // Counted before the test below, so the course now starting is included: a stored 5 becomes 6
    // and passes, a stored 4 becomes 5 and does not.
    SetGameCountPersistent(GameCountPersistent() + 1);
    if (HintGenPersistent() < 1) {
        if (GameCountPersistent() > 5) {
            SetHasCompletedAimingHintsPersistent(true);
            SetHasMovedCameraPersistent(true);
            SetHasCompletedStanceHintsPersistent(true);
            SetHasShownStanceUpPersistent(true);
            SetHasShownStanceDownPersistent(true);
            SetHasCompletedSwingHintsPersistent(true);
            SetHasCompletedPuttHintsPersistent(true);
            SetHasCompletedWindHintsPersistent(true);
            SetHasMovedAimPointPersistent(true);
        }
        // Set whether or not the hints were marked. A new player is stamped on the first course;
        // otherwise the sixth would mark hints done that were never completed.
        SetHintGenPersistent(1);
    }
}

}  // namespace Tivra3PrimeGolf
