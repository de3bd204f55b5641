/*
 * Reads the best scores through a getter borrowed from the SDK, and asks the SDK whether the
 * device may vibrate. IsLoaded fetches the getter when there is none, and both score readers go
 * through it first.
 */
#include "games/cornhole/world/high_scores.h"

#include <cfloat>
#include <exception>
#include <string>

#include "engine/core/log.h"

#include "games/common/services/haptics_gate.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

using Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus;

// An SDK that has no getter to give yet (or none at all) is asked again the next time.
void HighScores::LoadHighScores() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    highScores = nullptr;
    if (!sdk) {
        return;
    }
    try {
        highScores = &sdk->GetHighScoreGetter();
    } catch (const std::exception& e) {
        tivra::Log::Warning(std::string("Cornhole: no best scores from the SDK: ") + e.what());
    }
}

bool HighScores::IsLoaded() {
    if (!highScores) {
        LoadHighScores();
    }
    if (!highScores) {
        return false;
    }
    // The status is read before a failed getter is fetched anew, so this call still answers false
    // and the fresh getter counts from the next one.
    const Tivra3PrimeHighscoresStatus status = highScores->GetStatus();
    if (status == Tivra3PrimeHighscoresStatus::FAILED) {
        LoadHighScores();
    }
    return status == Tivra3PrimeHighscoresStatus::COMPLETE;
}

float HighScores::GetDailyHighScore() {
    // FLT_MAX means no score is known yet, so a test such as score > best stays false.
    return IsLoaded() ? highScores->GetDailyHighscore() : FLT_MAX;
}

float HighScores::GetLifetimeHighScore() {
    return IsLoaded() ? highScores->GetLifetimeHighscore() : FLT_MAX;
}

bool Haptics::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk || !Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled) {
        return false;
    }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& haptics = sdk->GetHaptics();
    haptics.Initialize();
    return haptics.AreHapticsSupported() && haptics.AreHapticsEnabled();
}

}  // namespace Tivra3PrimeCornhole
