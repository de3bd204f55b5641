/*
 * Reads the best scores through a getter borrowed from the SDK, and asks the SDK whether the
 * device may vibrate. Both score reads go through IsLoaded, which fetches a missing getter again
 * and lets a score out only once the status is COMPLETE.
 */
#include "games/common/services/best_scores.h"

#include <cfloat>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "games/common/services/haptics_gate.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

using Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus;

void HighScores::LoadHighScores() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Cleared first, so that a missing SDK or a getter that throws leaves null, which IsLoaded
    // takes as the sign to try again.
    highScores = nullptr;
    if (!sdk) {
        return;
    }
    try {
        highScores = &sdk->GetHighScoreGetter();
    } catch (const std::exception& e) {
        tivra::Log::Warning(std::string("No best scores from the SDK: ") + e.what());
    }
}

bool HighScores::IsLoaded() {
    if (!highScores) {
        LoadHighScores();
    }
    if (!highScores) {
        return false;
    }
    const Tivra3PrimeHighscoresStatus status = highScores->GetStatus();
    if (status == Tivra3PrimeHighscoresStatus::FAILED) {
        // The status was read before this reload, so the call that meets a failure still returns
        // false; a later call sees the new state.
        LoadHighScores();
    }
    return status == Tivra3PrimeHighscoresStatus::COMPLETE;
}

float HighScores::GetDailyHighScore() {
    return IsLoaded() ? highScores->GetDailyHighscore() : FLT_MAX;
}

float HighScores::GetLifetimeHighScore() {
    return IsLoaded() ? highScores->GetLifetimeHighscore() : FLT_MAX;
}

bool DeviceHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk || !HapticsGate::GlobalHapticsEnabled) {
        return false;
    }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& haptics = sdk->GetHaptics();
    haptics.Initialize();
    return haptics.AreHapticsSupported() && haptics.AreHapticsEnabled();
}

}  // namespace Tivra3PrimeCommon
