#pragma once
// The bubble shooter's scene root: it reads the settings when the join record comes, shows the menu, asks the SDK
// for the start record, sets up and plays each round through the rules' match against the game clock, plays the
// outro, shows the round summaries, submits the score as the final summary opens and returns to the host.
// Every failure of a record takes the SDK's error road.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/bubbles/rules/match.h"
#include "games/bubbles/world/anticheat_monitor.h"
#include "games/bubbles/world/presentation.h"
#include "games/common/world/interface_ref.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBubblePopper {

// The stored flags of the player.
struct PlayerFlags {
    static constexpr const char* kSeenTutorial = "SeenTutorial";
    static constexpr const char* kSkipTutorial = "SkipTutorial";
    static constexpr const char* kSortHopper = "sortHopper";
    // The how-to-play key of a mode's panel: its name and a space, the key as stored files have it.
    static std::string OpenedInstructionsKey(EGameMode mode);
};

class BubblePopperWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle, public MatchClock {
public:
    enum class Phase { WaitForJoinRecord, Menu, Starting, Playing, Outro, RoundSummary, Summary, Done };

    std::unique_ptr<BubblePopperDataLocker> settings;
    std::unique_ptr<Match> match;
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    AntiCheatMonitor telemetry;
    Frame frame;
    // The hopper's place under the board, in world units.
    glm::vec2 hopperCentre{0, -8.7f};
    // Set by the input while the player holds an aim.
    bool aiming = false;
    // The records of the bundles the join record's "BUNDLES" names: the skin's look, the music's moods and
    // tracks. Null for a bundle that is not loaded.
    tivra::Value skinRecord;
    tivra::Value moodRecord;
    tivra::Value tracksRecord;
    // The launcher fires this bubble when the overtime runs out.
    std::function<void()> autoFire;

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    Phase CurrentPhase() const { return phase; }
    // The menu's PLAY, and the rules' PLAY when they opened on the way.
    void StartPressed();
    void ShowTutorialPressed();
    // The pause screen's End Game.
    void AbortPressed();
    // The pause screen opened during play: the first one ends the pre-game countdown for good.
    void PauseOpened();
    bool InTutorial() const { return inTutorial; }
    // A tap on the rack, counted for the round's summary whether it turned the rack or not.
    void HopperTapped() { hopperRotateCount += 1; }
    // The analytics of a round's end: its totals and what the player did.
    tivra::Value RoundSummaryEvent() const;
    // The final summary's SUBMIT.
    void ReturnToHost();

    // MatchClock
    void StartGameTimer() override;
    void StopGameTimer() override;
    double RemainingGameTime() const override;
    void SetRemainingGameTime(double seconds) override;
    double Overtime() const override;
    void SkipPreGameTimer() override;
    void TimePenalty(double seconds) override;
    bool ClockPaused() const;
    double PreGameTimeRemaining() const;

protected:
    void OnUpdate() override;

private:
    Presentation& View();
    void OnStartRecordReady(const tivra::Value& startRecord);
    void ReadBundleRecords(const tivra::Value& joinRecord);
    void Fail(const std::string& error);
    void SetUpRound();
    void StartModeGame();
    void RoundEnded(GameEndReason reason);
    void OutroFinished();
    void SubmitScore();
    void WireMatchEvents();
    tivra::Routine WaitThenMenu();
    tivra::Routine IntroSequence();
    tivra::Routine OutroSequence(GameEndReason reason);
    tivra::Routine OvertimeRoutine();

    Phase phase = Phase::WaitForJoinRecord;
    bool userStartedTheGame = false;
    bool startRequested = false;
    bool seenPopup = false;
    bool inTutorial = false;
    bool pregameEndedByPause = false;
    bool timerStarted = false;
    bool submitted = false;
    int hopperRotateCount = 0;
    int pauseMenuOpenCount = 0;
    tivra::RoutineHandle outro;
    tivra::RoutineHandle overtime;
};

}  // namespace Tivra3PrimeBubblePopper
