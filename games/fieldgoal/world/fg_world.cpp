/*
 * Takes the game from the host's join record, through the start screen and the start record, into
 * play and back to the host. OnAssetsReady either shows the start screen or bypasses it; both ways
 * lead to a request for the start record, whose arrival in OnStartRecordReady seeds the random
 * streams and starts the sequence. Changes in the game state are relayed to a hub of delegates
 * made on demand. Submit and HandOver share the submitted flag, so a direct return is not followed
 * by a second one.
 */
#include "games/fieldgoal/world/fg_world.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/sequence_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeFieldGoalKicker {

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::StoredSettings;

void FGWorld::Init() {
    ProtoWorld::Init();
    Delegates();
    // From here the game state's changes come back to the Changed methods below, which pass them
    // on to the hub.
    gameState.events = this;
    InitMgr(poolsManager, true);
    telemetry.positionFormat = "0";
}

GameDelegates& FGWorld::Delegates() {
    GameDelegates* hub = delegates.TryGet();
    if (!hub) {
        hub = Owner().AddComponent<GameDelegates>();
        delegates = tivra::Ref(hub);
    }
    return *hub;
}

SequenceManager& FGWorld::Sequence() {
    SequenceManager* sequence = sequenceManager.TryGet();
    if (!sequence) {
        sequence = Owner().AddComponent<SequenceManager>();
        sequence->world = tivra::Ref(this);
        sequenceManager = tivra::Ref(sequence);
    }
    return *sequence;
}

void FGWorld::KickIndexChanged(int value) {
    Delegates().EmitKickIndexChanged(value);
}
void FGWorld::KickCountChanged(int value) {
    Delegates().EmitKickCountChanged(value);
}
void FGWorld::TimeRemainingChanged(float value) {
    Delegates().EmitTimeRemainingChanged(value);
}
void FGWorld::PauseTimeRemainingChanged(float value) {
    Delegates().EmitPauseTimeRemainingChanged(value);
}
void FGWorld::StrikesChanged(int value) {
    Delegates().EmitStrikesChanged(value);
}
void FGWorld::StrikeLimitChanged(int value) {
    Delegates().EmitStrikeLimitChanged(value);
}
void FGWorld::ScoreDisplayedChanged(int value) {
    Delegates().EmitScoreDisplayedChanged(value);
}
void FGWorld::CurrentStreakChanged(int value) {
    Delegates().EmitCurrentStreakChanged(value);
}
void FGWorld::CurrentShotYardsChanged(float value) {
    Delegates().EmitCurrentShotYardsChanged(value);
}
void FGWorld::CurrentShotLateralYardsChanged(float value) {
    Delegates().EmitCurrentShotLateralYardsChanged(value);
}

Presentation& FGWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

// Falls back to the SDK's join record, or to an empty object without an SDK, when read before
// OnJoinRecordReceived. That method replaces the object, so a reference returned earlier must not
// be kept across it.
const DataLockerConfig& FGWorld::Config() {
    if (!config) {
        auto sdk = Tivra3Prime::Instance();
        config = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    return *config;
}

// Both streams start from one seed and so give the same numbers, but drawing from one does not
// advance the other. A non-null mainStream also marks the start record as taken.
void FGWorld::SetSeed(uint32_t seed) {
    mainStream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
    secondaryStream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
}

void FGWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    config = std::make_unique<DataLockerConfig>(joinRecord);
    // The host's description of the entry, its known codes by name, anything else as it stands.
    const tivra::Value* description = joinRecord.IsObject() ? joinRecord.Find("GD") : nullptr;
    std::string text;
    if (description && description->IsString()) {
        text = description->AsString();
        if (text == "1") {
            text = "Survival";
        } else if (text == "2") {
            text = "Sudden Death";
        } else if (text == "3") {
            text = "Around The World";
        }
    }
    View().SetGameDescription(text);
}

void FGWorld::OnAssetsReady() {
    const DataLockerConfig& c = Config();
    if (Tivra3PrimeCommon::SkinManager* skins = skinManager.TryGet()) {
        skins->SkinName = c.SkinName.Get();
        skins->SetSkins();
    }
    View().InitializePayout();
    View().ReadPlaySoundsAhead();
    View().EnableFrameRateWarning(false);
    SetUIState(EUIState::Init);
    View().FadeBlack(true, 0);
    // Rules count as seen when the config skips them or a stored flag says they were opened. A
    // daily kick bypasses the start screen regardless; SkipStartScreen does so only when the rules
    // are seen.
    const bool rulesSeen = c.SkipRules.Get() || StoredSettings::GetInt(kOpenedInstructionsKey, 0) == 1;
    if (c.DailyKick.Get() || (c.SkipStartScreen.Get() && rulesSeen)) {
        Start(BypassStartScreen());
        return;
    }
    if (GameController* gc = controller.TryGet()) {
        gc->StartIntro();
    }
    View().PlayMusic(globalConfig->MusicStartScreen);
    SetUIState(EUIState::StartScreen);
    View().PlaySound(globalConfig->SoundStartScreenEnter);
    View().FadeBlack(false, 0.5f);
    if (AutoStart) {
        Start(AutoStartRoutine());
    }
}

tivra::Routine FGWorld::AutoStartRoutine() {
    co_await tivra::WaitSeconds(0.1);
    StartPressed();
}

// The record is asked for before the screens change, with a frame between steps; the black laid
// down by OnAssetsReady lifts only after the start screen has been announced complete.
tivra::Routine FGWorld::BypassStartScreen() {
    View().ShowWaitPopup(true, true);
    co_await tivra::NextFrame();
    startRequest.Ask(this, &FGWorld::OnStartRecordReady);
    co_await tivra::NextFrame();
    Delegates().EmitStartScreenComplete();
    co_await tivra::NextFrame();
    View().FadeBlack(false, 0.5f);
    co_await tivra::NextFrame();
    SetUIState(EUIState::Game);
}

void FGWorld::SetUIState(EUIState state) {
    uiState = state;
    // The settings screen freezes scaled time, and moving to any other state sets it running
    // again.
    tivra::Time::SetTimeScale(state == EUIState::InGameSettings ? 0.0f : 1.0f);
    if (state == EUIState::InGameSettings) {
        gameState.FreeTimeRemaining = 0;
    }
    View().EnterUIState(state);
    Delegates().EmitUIStateChanged(state);
}

// A player who has not seen the rules gets them on the first press. The state stays StartScreen
// and the stored flag is now set, so the next press goes on to start the game.
void FGWorld::StartPressed() {
    if (uiState != EUIState::StartScreen || startRequest.Asked()) {
        return;
    }
    if (!Config().SkipRules.Get() && StoredSettings::GetInt(kOpenedInstructionsKey, 0) != 1) {
        View().PlaySound(globalConfig->SoundHowToPlayButton);
        HowToPlayOpened();
        View().ShowHowToPlay();
        return;
    }
    View().PlaySound(globalConfig->SoundStartButton);
    StartScreenComplete();
}

void FGWorld::HowToPlayOpened() {
    StoredSettings::SetInt(kOpenedInstructionsKey, 1);
}

void FGWorld::StartScreenComplete() {
    if (startRequest.Asked()) {
        return;
    }
    SetUIState(EUIState::Game);
    View().SetStartScreenLoop(false);
    Delegates().EmitStartScreenComplete();
    View().ShowWaitPopup(true, true);
    if (!startRequest.Ask(this, &FGWorld::OnStartRecordReady)) {
        return;
    }
}

void FGWorld::Fail(const std::string& error) {
    tivra::Log::Error("FieldGoal: " + error);
    failed = true;
    View().ShowWaitPopup(false, false);
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void FGWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    // A record after a failure, or a second one after the streams exist, is ignored: reseeding
    // would restart the random sequence in mid-game.
    if (failed || mainStream) {
        return;
    }
    uint32_t seed = 0;
    try {
        seed = Tivra3PrimeCommon::StartSeed(startRecord);
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    // Called for its side effect: it makes sure config exists before the pointer is used below.
    Config();
    const std::string error = config->ApplyStartRecord(startRecord);
    if (!error.empty()) {
        Fail(error);
        return;
    }
    // Seeded only once the record has been accepted, and before StartGame, so a failed start
    // leaves no streams behind.
    SetSeed(seed);
    // Play starts one frame after the record is applied.
    Sequence().StartGame();
    Delegates().EmitStartRecordReady();
}

void FGWorld::SettingsPressed() {
    GameController* gc = controller.TryGet();
    if (uiState != EUIState::Game || (gc && gc->BlockSettingsScreen())) {
        return;
    }
    View().PlaySound(globalConfig->SoundSettingsMenuOpen);
    SetUIState(EUIState::InGameSettings);
}

void FGWorld::GameSettingsScreenClosed() {
    if (uiState == EUIState::InGameSettings) {
        SetUIState(EUIState::Game);
    }
}

void FGWorld::EndGameFromSettings() {
    // Leaves the settings first, so that time runs again before the end of the game is injected.
    GameSettingsScreenClosed();
    if (GameController* gc = controller.TryGet()) {
        gc->InjectEndGame();
    }
}

void FGWorld::HandOver(bool showsEndScreen, const std::function<void()>& showEndScreen) {
    if (endHandOver.Taken()) {
        return;
    }
    // Marking the game submitted before the hand-over turns a later Submit into a no-op, and time
    // is set running in case the settings had stopped it.
    if (!showsEndScreen) {
        // Straight back: nothing is left to submit.
        submitted = true;
        tivra::Time::SetTimeScale(1);
    }
    endHandOver.Take(showsEndScreen, poolsManager, [&showEndScreen] {
        if (showEndScreen) {
            showEndScreen();
        }
    });
}

void FGWorld::Submit() {
    if (submitted) {
        return;
    }
    submitted = true;
    tivra::Time::SetTimeScale(1);
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

}  // namespace Tivra3PrimeFieldGoalKicker
