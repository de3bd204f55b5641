#pragma once
// The shoot-out's scene root. It reads the join record, shows the start screen (or skips it), asks for the start
// record once, makes the game from its seed (a start record that cannot make one takes the SDK's error road), feeds
// the game its frames and the player's presses, submits the score with its key stats and sub-scores, plays the
// results and hands over to the end screen or straight back to the host.

#include <memory>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/basketball/arena/bb_skins.h"
#include "games/basketball/core/bb_data_locker.h"
#include "games/basketball/core/bb_drag_markers.h"
#include "games/basketball/core/bb_game_controller.h"
#include "games/basketball/core/bb_presentation.h"
#include "games/common/services/input_telemetry.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBasketball {

class BBBallMgr;
class BBGameView;
class BBJerseyCam;
class StartMenuTimelineController;
class EndGameTimelineController;

class BBWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    enum class EState { Init = 0, PreGame = 1, Game = 2, PostGame = 3 };

    std::unique_ptr<BBDataLocker> DataLocker;
    std::shared_ptr<BBCourt> court;
    std::shared_ptr<BBGameController> GameController;
    Tivra3PrimeCommon::InterfaceRef<BBPresentation> presentation;
    tivra::Ref<BBBallMgr> BallMgr;
    tivra::Ref<BBGameView> view;
    // The brand skin of the join record, applied once the assets are ready.
    tivra::Ref<BBSkinManager> SkinManager;
    Tivra3PrimeCommon::InputTelemetry telemetry;
    // Made when the game is made: what it asks of the scene (balls, the shooter's hand, the time scale).
    std::function<void(BBGameController&)> wireGame;
    // The drag area's two markers on the HUD, which filter the presses; none: every press passes.
    tivra::Ref<BBDragArea> DragArea;
    tivra::Ref<BBDragAreaPerimeter> DragAreaPerimeter;
    // The jersey camera's picture, on air from the start record until the intro countdown completes.
    tivra::Ref<BBJerseyCam> JerseyCam;
    // The start menu's sequence and the end of the game's.
    tivra::Ref<StartMenuTimelineController> StartMenuTimelines;
    tivra::Ref<EndGameTimelineController> EndGameTimelines;
    // The player leaves the start screen: its start button, the rules' last button, or a skipped start screen
    // (already black: instant).
    tivra::Event<bool> StartScreenComplete;

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    EState State() const { return state; }
    // The screens, or nothing that shows when none are wired.
    BBPresentation& Presentation() { return View(); }
    bool IsInitialized() const { return GameController && GameController->IsInitialized(); }
    // The start menu is gone (its sequence calls it once the screen is black): asks for the start record.
    void OnStartScreenComplete();
    // The pointer over the court, in screen pixels from the lower left.
    void PointerDown(tivra::Vec2 pixels, bool mouse);
    void PointerDrag(tivra::Vec2 pixels);
    void PointerUp(tivra::Vec2 pixels);
    // The settings screen's end-game.
    void QuitGame();
    // The app lost or regained focus.
    void FocusChanged(bool hasFocus);
    void ReturnToContainer();

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;

private:
    BBPresentation& View();
    void OnStartRecordReady(const tivra::Value& startRecord);
    void Fail(const std::string& error);
    void OnGameOver(bool quitEarly);
    tivra::Routine GameOverCo(bool quitEarly);
    tivra::Vec2 ToPointerUnits(tivra::Vec2 pixels) const;
    // The end-of-game record of the analytics, in its keys' order.
    tivra::Value AnalyticsBoard() const;
    // The end-of-game analytics, once the results have been watched (or tapped through).
    void RecordGameResult();
    void PopulateExpandedResults(std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>& stats, BBResults& results);

    EState state = EState::Init;
    Tivra3PrimeCommon::StartRequest startRequest;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    bool isApplicationFocused = true;
    double pauseTime = 0;
    bool mousePointer = false;
    bool returned = false;
    BBResults lastResults;
};

}  // namespace Tivra3PrimeBasketball
