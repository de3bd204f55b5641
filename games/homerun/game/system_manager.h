#pragma once
// The root of the home-run derby's scene. It keeps the framework's managers, wraps the launch's value store in the
// name-correcting adapter, runs the application's state machine (main menu, in game), seeds the stream from the
// start record and writes the tuning values, makes each game's play loop, hands the score to the host and returns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/managed_root.h"
#include "games/common/world/launch_steps.h"
#include "games/homerun/game/config.h"
#include "games/homerun/game/corrected_store.h"
#include "games/homerun/game/play_loop.h"
#include "games/homerun/game/screens_view.h"
#include "games/homerun/game/skin_manager.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBaseball {

class SystemManager : public Tivra3PrimeAppKit::ManagedAppRoot, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    std::unique_ptr<GameDataLocker> dataLockerConfig;
    std::unique_ptr<HVSCorrectedSafeDataLocker> m_safeDataLocker;
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> m_random;
    std::unique_ptr<PlayLoop> playLoop;
    SkinManager m_skinManager;
    // The layer over every screen (hidden in the daily swing) and the logo on it (gone once the first countdown ends).
    tivra::Ref<tivra::SceneObject> m_overlayUI;
    tivra::Ref<tivra::SceneObject> m_logoUI;
    // The app states (`appStates`) are "MainMenu" and "IngameController", in that order.
    // What the play loop and the in-game screens show through; set by the scene, whose display and screens are
    // components of the same scene as this root and go with it.
    PlayView* view = nullptr;
    ScreensView* screens = nullptr;
    // The unscaled frame times counted so far, and how many frames (begun again before the count would overflow).
    float m_frameTimeAccum = 0;
    int m_frameCount = 0;
    // Their mean; this frame's time while none is counted.
    float AverageFrameTime() const;
    // A development build logs every input report with its place.
    bool developmentBuild = false;
    bool AreAssetsReady = false;
    bool startRecordProcessed = false;
    // The game summary sent once by the results screen.
    tivra::Value gameSummary = tivra::Value::MakeObject();

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* ValueStore() const override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    // Asks the host for the start record once.
    void StartGame();
    // Seeds the stream and writes the tuning; a record without a usable seed ends the launch.
    void ProcessStartRecord(const tivra::Value& startRecord);
    // The play loop of the game that begins now (its set-up draws from the stream).
    PlayLoop& NewGame(PlayView& shownThrough);
    GameModeType Mode() const { return dataLockerConfig ? dataLockerConfig->Mode() : GameModeType::Default; }

    void GameComplete() { Finish(false); }
    void GameAbort() { Finish(true); }
    bool Submitted() const { return submitted; }
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> GetKeyStats() const;
    // The spot of a tournament's prize bubble, in both shapes of the screen; none changes nothing.
    void SetGildburstAnchor(tivra::SceneObject* anchor);
    void ReturnToContainer();
    // The input log's report, with the touch's place (logged too in a development build).
    void ReportInput(const std::string& action, const std::string& key, const std::string& value);
    void ReportScore(int score);
    void Vibrate(VibrationType type);
    void CountSummary(const std::string& key);
    void SetSummary(const std::string& key, tivra::Value value) { gameSummary[key] = std::move(value); }
    void SendAnalytics();
    std::string Translate(const std::string& key);
    // Whether the player has opened this mode's rules ("openedInstructions_" + the mode's name).
    bool TutorialWasOpened() const;
    void SetTutorialWasOpened(bool opened);
    static bool TutorialWasOpened(GameModeType mode);
    static void SetTutorialWasOpened(GameModeType mode, bool opened);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Finish(bool aborted);
    bool submitted = false;
    Tivra3PrimeCommon::StartRequest startRequest;
    bool returned = false;
};

}  // namespace Tivra3PrimeBaseball
