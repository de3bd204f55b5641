#pragma once
// The player's lasting golf settings: every property reads or writes one key of the SDK's per-game storage at once,
// with nothing kept here. Flags are ints that read true only when they hold 1.

#include <string>

namespace Tivra3PrimeGolf {

class GolfLocalStorage {
public:
    static bool HasMovedAimPointPersistent();
    static void SetHasMovedAimPointPersistent(bool value);
    static int ShotCountPersistent();
    static void SetShotCountPersistent(int value);
    static int HintGenPersistent();
    static void SetHintGenPersistent(int value);
    static int GameCountPersistent();
    static void SetGameCountPersistent(int value);
    static bool HasCompletedAimingHintsPersistent();
    static void SetHasCompletedAimingHintsPersistent(bool value);
    static bool HasMovedCameraPersistent();
    static void SetHasMovedCameraPersistent(bool value);
    static bool HasCompletedSwingHintsPersistent();
    static void SetHasCompletedSwingHintsPersistent(bool value);
    static bool HasCompletedPuttHintsPersistent();
    static void SetHasCompletedPuttHintsPersistent(bool value);
    static bool HasCompletedPuttHintsBPersistent();
    static void SetHasCompletedPuttHintsBPersistent(bool value);
    static bool HasCompletedWindHintsPersistent();
    static void SetHasCompletedWindHintsPersistent(bool value);
    static bool HasCompletedStanceHintsPersistent();
    static void SetHasCompletedStanceHintsPersistent(bool value);
    static bool HasShownStanceUpPersistent();
    static void SetHasShownStanceUpPersistent(bool value);
    static bool HasShownStanceDownPersistent();
    static void SetHasShownStanceDownPersistent(bool value);
    static int PlayerAvatarIndex();
    static void SetPlayerAvatarIndex(int value);
    static bool HasChangedPlayerAvatarIndex();
    static void SetHasChangedPlayerAvatarIndex(bool value);
    static bool LocalHapticsEnabled();
    static void SetLocalHapticsEnabled(bool value);
    static bool HasViewedHowToPlay();
    static void SetHasViewedHowToPlay(bool value);
    static bool HasViewedHybridHowToPlay();
    static void SetHasViewedHybridHowToPlay(bool value);
    // The local time the turbo drive's opening report last showed, as "yyyy-MM-dd HH:mm:ssZ"; empty: never.
    static std::string LastOpeningShotReport();
    static void SetLastOpeningShotReport(const std::string& value);

    // The first-time hints' progress of a returning player, run at each course start: counts the course, and once
    // per player marks every hint but the green's second one done for a player past five courses.
    static void MigrateHints();
};

}  // namespace Tivra3PrimeGolf
