/*
 * Carries one golf round from launch to hand-back: the controller plays it, while the world wires
 * it to the SDK, the haptics and the input log. OnAssetsReady builds the config and the
 * controller, OnLoadScreenHide picks the start screen or the bypass, both lead to StartPressed,
 * and the record that arrives in OnStartRecordReady starts the game. Several of these calls can
 * come more than once, so null checks and the flags `failed`, `returned` and
 * `hasBegunBypassingStartScreen` turn the repeats into no-ops. Once `failed` is set, no round
 * starts and the controller gets no more updates.
 */
#include "games/golf/world/golf_world.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {

using Tivra3PrimeAPI::Tivra3Prime;

void GWorld::OnJoinRecordReceived(const tivra::Value& record) {
    // Anything but an object becomes an empty object, so readers of joinRecord can look up keys
    // without checking its type first.
    joinRecord = record.IsObject() ? record : tivra::Value::MakeObject();
    config = std::make_unique<DataLockerConfig>(joinRecord);
}

// Runs again from OnLoadScreenHide, so the config and the controller are built only when they are
// still null. OnLoadScreenHide relies on this call to use both without a check of its own.
void GWorld::OnAssetsReady() {
    if (!config) {
        auto sdk = Tivra3Prime::Instance();
        OnJoinRecordReceived(sdk && sdk->IsJoinRecordProvided() ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    if (!controller) {
        controller = std::make_unique<GameController>(*config, tunings, delegates);
        controller->endGame.Subscribe([this](const MatchResult& result) { OnEndGame(result); });
        controller->finishGame = [this](const MatchResult& result, const std::vector<Tivra3Prime::Stat>& stats,
                                        const std::vector<Tivra3PrimeCommon::SubScore>& lines) {
            Tivra3PrimeCommon::FinishWithHost(result.score.totalScore, stats, lines, result.aborted,
                                              controller->Analytics().GetAchievementStats());
        };
        controller->containerError.Subscribe(
            [this](const std::string& key) { Fail(tivra::Format("The course could not be made from \"{0}\"", key)); });
        // The host records the play from the first hole on.
        controller->beginCourse.Subscribe([] {
            if (auto sdk = Tivra3Prime::Instance()) {
                sdk->RequestStartReplayRecording();
            }
        });
        controller->reportScoreChange = [this](int total) { anticheat.ReportScoreChange(total); };
        controller->vibrate = [](Tivra3PrimeAPI::Tivra3VibrationType type) { Haptics::Vibrate(type); };
        controller->Analytics().send = [](const std::string& name, const tivra::Value& fields, bool generic) {
            auto sdk = Tivra3Prime::Instance();
            if (!sdk) {
                return;
            }
            if (generic) {
                sdk->GetAnalytics().QueueGenericEvent(name, fields);
            } else {
                sdk->GetAnalytics().QueueEvent(name, fields);
            }
        };
        if (!highScores) {
            highScores = std::make_unique<HighScores>();
        }
        controller->videoPreloader = videoPreloadManager;
        controllerMade.Raise(*controller);
        controller->OnAssetsReady();
        controllerReady.Raise(*controller);
    }
}

void GWorld::OnLoadScreenHide() {
    OnAssetsReady();
    if (config->BypassesStartScreen()) {
        BypassStartScreen();
    } else {
        controller->LoadStartScreenHole();
        controller->MakeGroundsAhead(joinRecord);
    }
}

void GWorld::BypassStartScreen() {
    if (hasBegunBypassingStartScreen) {
        return;
    }
    hasBegunBypassingStartScreen = true;
    // The hub lives as long as the world, so the world's own listener cannot outlive it.
    delegates->completeStartTransition.Subscribe([this] { StartPressed(); });
    if (delegates->beginStartTransition.ListenerCount() == 0) {
        StartPressed();  // no interface runs the wipe
        return;
    }
    // This deadline is not cleared when the wipe ends normally, so OnUpdate then calls
    // StartPressed a second time; that the record is asked for once rests on startRequest.
    bypassFallbackAt = tivra::Time::UnscaledNow() + kStartWipeFallback;
    delegates->beginStartTransition.Raise();
}

void GWorld::StartPressed() {
    if (failed) {
        return;
    }
    startRequest.Ask(this, &GWorld::OnStartRecordReady);
}

// The record arrives some time after the request, so `failed` is tested again here. Only
// std::invalid_argument from the seed is turned into Fail; another exception type would pass
// through to the caller.
void GWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    if (failed || !controller) {
        return;
    }
    uint32_t seed = 0;
    try {
        seed = Tivra3PrimeCommon::StartSeed(startRecord);
    } catch (const std::invalid_argument& error) {
        Fail(error.what());
        return;
    }
    controller->StartGame(seed, startRecord, joinRecord);
    // A fresh player's first round opens with practice swings, unless the host skips the rules.
    const EGameMode mode = controller->GameMode();
    if ((mode == EGameMode::Standard || mode == EGameMode::Hybrid) && !config->SkipRules.Get() &&
        Tivra3PrimeCommon::StoredSettings::GetInt(kPracticeSwingsOfferedKey, 0) == 0) {
        // Stored at the offer, not after the swings are played: a player who leaves during
        // practice reads 1 next time and gets none.
        Tivra3PrimeCommon::StoredSettings::SetInt(kPracticeSwingsOfferedKey, 1);
        controller->SetPracticeSwingCount(kPracticeSwings);
    }
}

void GWorld::OnEndGame(const MatchResult&) {
    if (config && config->SkipEndScreen.Get() && !interfaceRunsEnd) {
        ReturnToHost();
    }
}

void GWorld::ReturnToHost() {
    if (returned) {
        return;
    }
    returned = true;
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

// Only the first error is logged and sent to the SDK. The flag is set before either call, so an
// error raised from within them would be ignored.
void GWorld::Fail(const std::string& error) {
    if (failed) {
        return;
    }
    failed = true;
    tivra::Log::Error("Golf: " + error);
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void GWorld::OnApplicationFocus(bool focused) {
    if (!focused && controller) {
        controller->ForceDropPlayerActivity();
    }
}

void GWorld::OnApplicationPause(bool paused) {
    const double now = tivra::Clock::Get().BootSeconds();
    if (paused) {
        // A pull or a drag held as the app goes away is let go without a shot.
        if (controller) {
            controller->ForceDropPlayerActivity();
        }
        // Repeated pause calls keep the first time. Paused at 100, again at 104 and resumed at
        // 130, the controller is told of 30 seconds away, not 26.
        if (!pausedAt) {
            pausedAt = now;
        }
        return;
    }
    if (pausedAt && controller) {
        controller->AppSuspended(now - *pausedAt);
    }
    // Cleared even when there was no controller to tell, so that time away is dropped and cannot
    // be added to a later pause.
    pausedAt.reset();
}

void GWorld::OnUpdate() {
    tivra::Vec2 finger(0);
    const bool down = tivra::Input::FingerCount() > 0 && tivra::Input::FingerPosition(0, finger);
    // Stands outside the controller check below, so touches reach the input log before the
    // controller exists and after a failure too.
    drags.Update(anticheat, down, {finger.x, finger.y});
    // A skipped start screen's wipe whose end never came: the round is asked for all the same.
    if (bypassFallbackAt && tivra::Time::UnscaledNow() >= *bypassFallbackAt) {
        // Cleared before the call so that the fallback fires on one frame only.
        bypassFallbackAt.reset();
        StartPressed();
    }
    if (controller && !failed) {
        controller->Update(tivra::Time::DeltaTime(), interfaceInGame);
    }
}

}  // namespace Tivra3PrimeGolf
