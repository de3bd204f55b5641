#pragma once
// Golf's scene root: it builds the settings record from the join record, asks the SDK for the start record when the
// player starts, runs the round's controller every frame, hands the final score to the host and goes back to it.
// A start record without a usable seed, or a course that draws nothing, takes the SDK's error road.

#include <memory>
#include <optional>
#include <string>

#include "framework/core/proto_world.h"
#include "games/common/world/launch_steps.h"
#include "games/golf/flow/flow_tuning.h"
#include "games/golf/flow/game_controller.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/flow/golf_services.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGolf {

class GWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    std::unique_ptr<DataLockerConfig> config;
    GolfTuningSet tunings;
    // The round's one event hub, for the scene's life; the controller raises and hears on it.
    std::shared_ptr<GameDelegates> delegates = std::make_shared<GameDelegates>();
    std::unique_ptr<GameController> controller;
    // The input log, the best scores (for the end screen), made with the world.
    AnticheatEvents anticheat;
    std::unique_ptr<HighScores> highScores;
    // Stored once a player has been offered the practice swings of a first round.
    static constexpr const char* kPracticeSwingsOfferedKey = "GolfPracticeSwingsOffered";
    static constexpr int kPracticeSwings = 3;
    // Whether the interface shows the game (the ball only moves then); its screens set it.
    bool interfaceInGame = true;
    // Whether an interface plays the end (the golfer's reaction, then the card or the way back); without one, a
    // match whose settings skip the end screen goes back to the host as it ends.
    bool interfaceRunsEnd = false;

    // Raised as the controller is made, before it hears that the assets are ready: for what it needs by then (the
    // interface's rules pages, whose clips it has prepared).
    tivra::Event<GameController&> controllerMade;
    // Raised once the controller exists, for the scene's views to listen to it.
    tivra::Event<GameController&> controllerReady;

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    // The start screen's PLAY, or the launch itself when the start screen is skipped: asks for the start record once.
    void StartPressed();
    // The launch with the start screen skipped: the black cover's fade and the white wipe as PLAY has them, the
    // start record asked at the wipe's end. Once.
    void BypassStartScreen();
    // Seconds after a skipped start screen's wipe began at which the round is asked for should its end never come.
    static constexpr double kStartWipeFallback = 3.6;
    // The end screen's SUBMIT (or the end without one): back to the host, once.
    void ReturnToHost();
    bool StartRequested() const { return startRequest.Asked(); }
    const tivra::Value& JoinRecord() const { return joinRecord; }

protected:
    void OnUpdate() override;
    // The app going to the background lets go of a pull or a drag without a shot.
    void OnApplicationFocus(bool focused) override;
    // The time away, read on the clock that runs on while the device sleeps, goes to the match clock on return.
    void OnApplicationPause(bool paused) override;

private:
    void OnStartRecordReady(const tivra::Value& startRecord);
    void OnEndGame(const MatchResult& result);
    void Fail(const std::string& error);

    tivra::Value joinRecord = tivra::Value::MakeObject();
    Tivra3PrimeCommon::StartRequest startRequest;
    DragReporter drags;
    bool returned = false;
    bool failed = false;
    bool hasBegunBypassingStartScreen = false;
    std::optional<double> bypassFallbackAt;
    std::optional<double> pausedAt;
};

}  // namespace Tivra3PrimeGolf
