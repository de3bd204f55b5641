#pragma once
// The field-goal game's scene root: the settings record from the join record, the title or its bypass, the start
// record (the seed of both streams, the start keys), the interface's state (title, play, pause, results) and the
// hand-back to the host. Play itself is the game controller's.

#include <functional>
#include <memory>
#include <string>

#include "framework/core/proto_world.h"
#include "games/common/decor/skins.h"
#include "games/common/services/input_telemetry.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/fieldgoal/rules/config.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/rules/powerup_library.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/world/presentation.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeFieldGoalKicker {

class GameController;
class GameDelegates;
class AppController;
class SequenceManager;
class UICameraController;

class FGWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle, private GameStateEvents {
public:
    static constexpr const char* kOpenedInstructionsKey = "openedInstructions";
    static constexpr const char* kHapticsKey = "HapticsSetting_2";
    static constexpr const char* kTurboWarningKey = "HasSeenTurboWarning";

    std::unique_ptr<DataLockerConfig> config;
    // The shipped assets: static data that outlives every scene.
    const GameTuning* tuning = &ShippedTuning();
    const GlobalConfig* globalConfig = &ShippedGlobalConfig();
    const PowerupLibrary* powerupLibrary = &ShippedPowerupLibrary();
    GameState gameState;
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Ref<GameController> controller;
    tivra::Ref<Tivra3PrimeCommon::SkinManager> skinManager;
    tivra::Ref<UICameraController> UICamera;
    tivra::Ref<AppController> appController;
    tivra::Ref<SequenceManager> sequenceManager;
    Tivra3PrimeCommon::InputTelemetry telemetry;

    Tivra3PrimeAPI::Tivra3PrimeRandom* MainStream() const { return mainStream.get(); }
    Tivra3PrimeAPI::Tivra3PrimeRandom* SecondaryStream() const { return secondaryStream.get(); }
    void SetSeed(uint32_t seed);
    Presentation& View();
    // The event hub, made with the world.
    GameDelegates& Delegates();
    // The start of play and the hint's sequence, on the world's object (made when first asked for).
    SequenceManager& Sequence();
    const DataLockerConfig& Config();

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;

    EUIState UIState() const { return uiState; }
    void SetUIState(EUIState state);
    // Set in the scene: the title presses its own PLAY a tenth of a second after it shows. Off in this game.
    bool AutoStart = false;
    // The title's PLAY: the rules first for a player who never opened them (unless the record skips them).
    void StartPressed();
    // The rules were opened: from now on PLAY plays at once.
    void HowToPlayOpened();
    // The title is done: play's state, the wait, the start record asked for.
    void StartScreenComplete();
    // The HUD's settings button; nothing while the game cannot be paused.
    void SettingsPressed();
    // The settings closed: play resumes when they paused it.
    void GameSettingsScreenClosed();
    // The settings' end-game button.
    void EndGameFromSettings();
    // The end of play, once: the results (`showEndScreen`) when the entry shows them, otherwise straight back to
    // the host.
    void HandOver(bool showsEndScreen, const std::function<void()>& showEndScreen);
    // The results' submit: back to the host.
    void Submit();
    bool Submitted() const { return submitted; }
    // The clock's allowance for the pause, run down while the settings are up during play.
    bool InGameSettings() const { return uiState == EUIState::InGameSettings; }
    bool StartRecordApplied() const { return mainStream != nullptr; }

private:
    // The run state's announcements, raised on the hub.
    void KickIndexChanged(int value) override;
    void KickCountChanged(int value) override;
    void TimeRemainingChanged(float value) override;
    void PauseTimeRemainingChanged(float value) override;
    void StrikesChanged(int value) override;
    void StrikeLimitChanged(int value) override;
    void ScoreDisplayedChanged(int value) override;
    void CurrentStreakChanged(int value) override;
    void CurrentShotYardsChanged(float value) override;
    void CurrentShotLateralYardsChanged(float value) override;

private:
    tivra::Routine BypassStartScreen();
    tivra::Routine AutoStartRoutine();
    void OnStartRecordReady(const tivra::Value& startRecord);
    void Fail(const std::string& error);

    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> mainStream, secondaryStream;
    tivra::Ref<GameDelegates> delegates;
    Tivra3PrimeCommon::StartRequest startRequest;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    EUIState uiState = EUIState::Init;
    bool submitted = false;
    bool failed = false;
};

}  // namespace Tivra3PrimeFieldGoalKicker
