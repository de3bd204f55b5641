#pragma once
// The penguin game's scene root: it reads the settings from the join record, asks the SDK for the start record
// when the player starts, makes the run for the mode "GM" selects, plays the start sequence (tap to start, or the
// countdown), ticks the run on the shared clock, submits the score, plays the end sequence and hands over to the
// end screen or back to the host. A start record that cannot make a run takes the SDK's error road.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/tournament/super_tournament_game.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/world/anticheat_events.h"
#include "games/penguin/world/game_analytics.h"
#include "games/penguin/world/game_logic.h"
#include "games/penguin/world/hazard_triggers.h"
#include "games/penguin/world/presentation.h"
#include "games/penguin/world/sequence_manager.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

class CharacterManager;
class InputHandler;

class GameProtoWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    enum class Phase { WaitForJoinRecord, Menu, Starting, Countdown, Playing, Ending, EndScreen, Done };

    std::unique_ptr<GameDataLocker> DataLocker;
    std::unique_ptr<GameLogic> currentGame;
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Ref<Tivra3PrimeCommon::SuperTournamentGame> superTournamentGame;
    // Starts each penguin of the run on its lane: the player's own, and the other players' as the round reports them.
    tivra::Ref<CharacterManager> characterManager;
    tivra::Ref<HazardTriggers> hazardTriggers;
    // The stack of the menu's screens: the start screen and the rules' pages over it. The world only keeps it for
    // the screens, which read it as their stack; it knows nothing of what a screen is.
    tivra::Ref<tivra::Component> UIManager;
    // The play area's touch input.
    tivra::Ref<InputHandler> inputHandler;
    // The start and end sequences of the run.
    tivra::Ref<SequenceManager> sequenceManager;
    // The input log: the player's gestures and score changes.
    AnticheatEvents Anticheat{*this};
    // The stored swipe threshold, inches.
    static constexpr const char* kSwipeDistanceKey = "SwipeDistance";
    static constexpr const char* kEggsCollectedKey = "EggsCollected";

    void Init() override;
    // The tournament's announcements reach the run from here on.
    void OnCreate() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    Phase CurrentPhase() const { return phase; }
    // The start screen's PLAY.
    // The start screen's PLAY (or, with the start screen skipped, the launch itself, which makes no sound).
    void StartPressed(bool byButton = true);
    void HowToPlayPressed();
    // The end screen's SUBMIT.
    void ReturnToHost();
    // The shared clock: the round's in a tournament, the engine's otherwise.
    float GameTime() const;
    // A round waiting for its synchronised start, when the penguin may already step sideways on the start line.
    bool WaitingForRoundStart() const;
    // The help screen showed once more.
    // The device's note that the rules have been seen, which the rules' screen writes as it opens.
    static constexpr const char* kHasOpenedHowToPlayKey = "HasOpenedHowToPlay";
    // The launch's summary for the host's analytics: the screens opened and, at the end, the run's result.
    GameAnalytics& Analytics() { return gameAnalytics; }
    // Seconds before a single-player run starts by itself; 0 once it started or in a round.
    float PreGameRemaining() const;
    // The game clock armed for the run: a single player's pre-game, whose end starts the run; a round's start,
    // which starts it at once.
    void ConfigureRunClock();
    void ConfigureRoundClock();
    // The single player's pre-game ended early: the countdown's end or a tap started the run.
    void EndPreGame(bool manualSkip);

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;

private:
    // The sequences play the run's start and end over the root's screens, clock and run.
    friend class SequenceManager;
    Presentation& View();
    void OnStartRecordReady(const tivra::Value& startRecord);
    void Fail(const std::string& error);
    RunEvents MakeEvents();
    void GameEnded(std::shared_ptr<GameScore> score);
    bool InRound() const;
    void OnSuperTournamentUpdated(const TivProtoBroker::SuperTournamentData& data);
    void ReadRemoteActions();
    void StartRun();
    void OpenEndScreen();

    Phase phase = Phase::WaitForJoinRecord;
    Tivra3PrimeCommon::StartRequest startRequest;
    bool submitted = false;
    GameAnalytics gameAnalytics;
    double launchTime = 0;
    std::shared_ptr<GameScore> finalScore;
};

}  // namespace Tivra3PrimeGlaciby
