#pragma once
// The root of the match-3 scene: it hears the SDK's launch calls, builds the settings record from the join record,
// picks the skin, and when the start record comes starts the legacy runtime, the model and the board view. It also
// holds what every view piece of the board shares: the layout, the sounds, vibration, the stored player settings,
// the best scores, the analytics summary and the replay log.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "framework/pools/prefab.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/match3/rules/model.h"
#include "games/match3/rules/settings.h"
#include "games/match3/world/frame_texts.h"
#include "games/match3/world/replay_manager.h"
#include "games/match3/world/skin_manager.h"
#include "legacy/runtime.h"
#include "legacy/runtime_events.h"
#include "sdk/api/services.h"

namespace tivra {
class Camera;
}
namespace Tivra3PrimeCommon {
class CameraFit;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeMatch3 {

class GameLogic;
class Gem;
class GemsWarehouse;
class BlocksWarehouse;
class BoardEffects;
class FlyoutScoreDisplay;

// The board's area for one screen shape, in world units.
struct LayoutConfig {
    tivra::Vec2 BoardCenter{0, 0};
    tivra::Vec2 MaxBoardSize{5, 5};
    tivra::Vec2 MatchTooltipOffset{0, 0};
    // The largest square cell that lets the board fit both ways.
    tivra::Vec3 GetCellSize() const;
};

// How a detonating hypercube strikes the gems of its colour: by lines from gem to gem, or by drawing each gem into the
// cube.
enum class HypercubeComboBehaviorType { GemToGem = 0, GemToHypercube = 1 };

// What a skin draws with: a picture name per colour, the effect colours and how hypercubes pull gems.
struct SkinConfig {
    std::string name = "JWL";
    std::string gemPrefix = "gem_jwl_";
    std::string cell = "cell_jwl";
    std::string cellAlt = "cell_jwl_alt";
    std::string frame = "frame_jwl";
    std::string logo = "logo_jwl";
    std::vector<tivra::Color> GemColors;
    // The score fly-outs' templates; the negative one serves a score of no points.
    TivProto::PrefabPtr FlyoutPositiveTemplate, FlyoutNegativeTemplate;
    HypercubeComboBehaviorType HypercubeComboBehavior = HypercubeComboBehaviorType::GemToGem;
};

// The view's own tuning beside the model's global configuration.
struct ViewTuning {
    float HintIdleTime = 0;
    float HintTooltipTime = 0;
    float HintVisibleDuration = 0;
    float SecondsLeftForWarning = 0;
    float TurboSecondsLeftForWarning = 0;
    int BlockAttractFXThreshold = 0;
    int LoopsToPlayPowerUpReadySound = 0;
};

// What the world asks of the screens; a headless world has none.
class Presentation {
public:
    virtual ~Presentation() = default;
    virtual void OnAssetsReady() {}
    virtual void OnLoadScreenHide() {}
    // The start record came and the run began: the start sequence.
    virtual void OnRunStarted() {}
    virtual void OnGameOver(Tivra3PrimeLegacy::GameEndType) {}
    virtual void ShowWaitPopup(bool, bool) {}
    // The board's message banner, the countdown and the heads-up display's message line.
    virtual void BoardMessage(const std::string&, float, bool, bool quick) {}
    virtual void CountdownMessage(const std::string&) {}
    virtual void HudMessage(const std::string&, float) {}
    virtual void CalloutMessage(const std::string&) {}
    virtual void TimeBonusPopup(int) {}
    // The score display in use, which score fly-outs serve; none without screens.
    virtual Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> HudScoreDisplay() const { return {}; }
    // The model's score changed (the heads-up display shows it).
    virtual void ScoreChanged(int) {}
    virtual void CycleBackground() {}
    virtual void ShowTooltip(TooltipType, const std::string&, SuggestedSwapDirection) {}
    virtual void HideTooltips() {}
    // The heads-up display clears itself away as the board folds at the end (the frame's early clear).
    virtual void EarlyClear() {}
    // The colour-shape display shows which gem colours party time has taken off the board.
    virtual void UpdateValidShapes() {}
    virtual void ShowReminder(PowerUpType) {}
    virtual void HideReminder() {}
    virtual bool IsFirstUserInputDone() const { return true; }
    virtual bool IsPartyTime() const { return false; }
    virtual tivra::Vec3 PowerUpButtonWorld() const { return {0, 0, 0}; }
    // The settings screen as it hears the player's pauses; none without screens.
    virtual Tivra3PrimeLegacy::IPauseListener* SettingsPauseListener() { return nullptr; }
    // The level's and the multiplier's labels that the heads-up display writes to from now on.
    virtual void UseLevelTexts(const tivra::Ref<tivra::Label>&, const tivra::Ref<tivra::Label>&) {}
    // The clock and the score display that the heads-up display writes to from now on.
    virtual void UseBoardTexts(const tivra::Ref<tivra::Label>&, const tivra::Ref<Tivra3PrimeCommon::ScoreDisplay>&) {}
};

class GameProtoWorld : public tivra::Component,
                       public Tivra3PrimeAPI::ITivra3GameLifecycle,
                       public Tivra3PrimeLegacy::IComponentsInitializeHandler,
                       public ModelWorld {
public:
    static GameProtoWorld* Find();

    // Set by the scene.
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    tivra::Ref<tivra::SceneObject> boardRoot;
    tivra::Ref<GemsWarehouse> gemsWarehouse;
    tivra::Ref<BlocksWarehouse> blocksWarehouse;
    tivra::Ref<BoardEffects> VFXManager;
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    bool hasTour = true;

    std::unique_ptr<GameDataLocker> DataLocker;
    std::unique_ptr<GameLogic> currentGame;
    SkinConfig skin;
    // Chooses and fills the skin as the assets are ready.
    SkinManager skinManager;
    LayoutConfig layoutConfigPortrait, layoutConfigLandscape;
    // Its orientation chooses the layout; without it the layout is the portrait one.
    tivra::Ref<Tivra3PrimeCommon::CameraFit> camResize;
    ViewTuning tuning;
    FrameTexts frameTexts;
    // Whether the heads-up column stands beside the board (a screen more than 1.4 times as wide as high).
    bool ColumnBesideBoard() const;
    int GameMode() const;
    const LayoutConfig& Layout() const;
    const std::string& SkinName() const { return skin.name; }
    bool IsSpace() const { return skin.name == SkinManager::SPACE_SKIN_NAME; }
    bool StartRequested() const { return startRequest.Asked(); }

    // The gem view in a space of the model's board, or null.
    Gem* GemAt(int column, int row) const;
    // The board's mapping from cells to the world, with the model's size of the moment.
    tivra::Vec3 CellSize() const;
    tivra::Vec3 CellToWorld(float column, float row) const;
    // The cell under a world point (fractional); false outside the board.
    bool WorldToCell(tivra::Vec3 world, int& column, int& row) const;

    // The runtime's start-up: every view piece of the board starts listening.
    void OnComponentsInitialized() override;
    // ITivra3GameLifecycle.
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;
    // ModelWorld.
    bool HasFirstGameTour() const override { return hasTour; }
    const GlobalConfig& GetGlobalConfig() const override;

    // The start screen's play: asks the SDK for the start record.
    void RequestStart();
    void OnStartRecordReady(const tivra::Value& startRecord);
    // The end screen's submit: back to the host.
    void ReturnToHost();

    // Sounds by key of the global configuration, music by key; vibration of the SDK's kinds, where the device and
    // the player's switch allow it.
    void PlaySound(std::string_view key, float delay = 0);
    void PlayMusic(std::string_view key);
    void StopMusic();
    bool IsMusicPlaying() const;
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    // Told of every sound asked for, by key (a test's ear).
    std::function<void(std::string_view key)> soundAsked;
    // The device's vibration in place of the SDK's (a test's, which keeps it for the launch); null: the SDK's.
    Tivra3PrimeAPI::Tivra3PrimeHaptics* haptics = nullptr;
    // The player's stored switches.
    static bool LocalVfxEnabled();
    static void SetLocalVfxEnabled(bool on);
    static bool LocalHapticsEnabled();
    // Sets the global material value that the gems' shine reads.
    // Best scores.
    bool HighScoresLoaded() const;
    float DailyHighScore() const;
    float LifetimeHighScore() const;
    // Analytics counters and the end of game summary.
    void IncrementCounter(const std::string& key);
    // A how-to-play screen filled, and the help screen shown: counted for the run's summary.
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    void RecordInfoScreenOpen() { IncrementCounter("InfoScreen_Opened"); }
    void RecordGameResult(Tivra3PrimeLegacy::GameEndType reason);
    // The run's text log.
    ReplayManager replayManager;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    tivra::Value joinRecord;
    tivra::Value startRecord;
    std::vector<std::pair<std::string, tivra::Value>> analytics;
    bool assetsReady = false;
    Tivra3PrimeCommon::StartRequest startRequest;
    bool listening = false;
    void OnBoardIntroCompleted(const BoardIntroCompletedEvent& event);
};

}  // namespace Tivra3PrimeMatch3
