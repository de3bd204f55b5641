#include "games/golf/flow/golf_services.h"

#include "games/common/services/haptics_gate.h"
#include "games/golf/flow/golf_local_storage.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {

using Tivra3PrimeAPI::Tivra3Prime;

void DragReporter::Update(AnticheatEvents& events, bool fingerDown, Tivra3PrimeCommon::TouchPoint at) {
    if (!fingerDown) {
        if (dragging) {
            events.OnDragEnd(last);
        }
        pressed = dragging = false;
        return;
    }
    if (!pressed) {
        pressed = true;
        pressedAt = last = at;
        return;
    }
    const float dx = at.x - pressedAt.x, dy = at.y - pressedAt.y;
    if (!dragging && dx * dx + dy * dy > kDragStartPixels * kDragStartPixels) {
        dragging = true;
        events.OnDragStart(pressedAt);
    }
    if (dragging && (at.x != last.x || at.y != last.y)) {
        events.OnDrag(at);
    }
    last = at;
}

bool Haptics::GlobalHapticsEnabled() {
    auto sdk = Tivra3Prime::Instance();
    if (!sdk) {
        return false;
    }
    auto& haptics = sdk->GetHaptics();
    haptics.Initialize();
    return haptics.AreHapticsSupported() && haptics.AreHapticsEnabled();
}

void Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (GlobalHapticsEnabled() && GolfLocalStorage::LocalHapticsEnabled()) {
        Tivra3PrimeCommon::HapticsGate::Vibrate(type, true);
    }
}

void HighScores::LoadHighScores() {
    auto sdk = Tivra3Prime::Instance();
    highScores = sdk ? &sdk->GetHighScoreGetter() : nullptr;
}

bool HighScores::IsLoaded() {
    if (!highScores) {
        LoadHighScores();
    }
    if (!highScores) {
        return false;
    }
    const Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus status = highScores->GetStatus();
    if (status == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::FAILED) {
        LoadHighScores();
    }
    return status == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
}

float HighScores::GetDailyHighScore() {
    return IsLoaded() ? highScores->GetDailyHighscore() : FLT_MAX;
}

float HighScores::GetLifetimeHighScore() {
    return IsLoaded() ? highScores->GetLifetimeHighscore() : FLT_MAX;
}

}  // namespace Tivra3PrimeGolf
