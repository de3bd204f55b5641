#pragma once
// The round's one event hub: the controller, the records, the course and the interface raise their news here and
// listen here, never to each other. Raising calls the listeners at once, in the order they subscribed; nothing is
// queued. Besides the events it holds only whether the start record has come.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/common/systems/event_channel.h"
#include "games/golf/course/biome_tuning.h"
#include "games/golf/course/hole.h"
#include "games/golf/course/range_target.h"
#include "games/golf/flow/golf_records.h"
#include "games/golf/flow/swing_states.h"
#include "games/golf/physics/ball_moment.h"
#include "games/golf/physics/club_tuning.h"
#include "games/golf/physics/shot_params.h"

namespace Tivra3PrimeGolf {

enum class EState : int;
struct MatchResult;
struct CalloutRequest;
struct LiveCalloutUpdate;

class GameDelegates {
public:
    template <typename... Args>
    using Channel = Tivra3PrimeCommon::EventChannel<Args...>;

    // Match, hole and transition flow.
    Channel<> startButtonClicked;
    // The start of play under the interface's white wipe: asked for (PLAY, the rules' PLAY, a skipped start
    // screen), and its end, when the wipe is white.
    Channel<> beginStartTransition;
    Channel<> completeStartTransition;
    // The settings and the rules (or the advanced tips) have closed, their closing done.
    Channel<> settingsScreenClosed;
    Channel<> howToPlayClosed;
    // The settings button pressed, and the rules' PLAY: the interface opens the settings or starts play.
    Channel<> settingsButtonClicked;
    Channel<> howToPlayStartClicked;
    Channel<> beginCourse;
    Channel<const Hole&> beginHole;
    Channel<> completeInterhole;
    Channel<const Hole&> holeLoaded;
    Channel<> beginShot;
    Channel<EState> gameControllerStateChanged;
    Channel<> shotHoled;
    Channel<const BallMoment&, const ShotParams&> shotComplete;
    Channel<int> strokesTakenChanged;
    Channel<const PlayerShotData&> playerShotHistoryAdded;
    Channel<const PlayerHoleData&> playerHoleHistoryAdded;
    Channel<float> scoreDisplayedChanged;
    Channel<> betweenShotReportComplete;
    Channel<> beginHoleTransition;
    Channel<> completeHoleTransition;
    // The single shot of a turbo round scored: how it ended, metres from the cup, and its points.
    Channel<BallMoment::EState, float, int, int, int> turboComplete;
    Channel<> softTimeout;
    Channel<> timeout;
    Channel<const MatchResult&> endGame;
    Channel<Vec3> windChanged;
    Channel<const RangeTarget&> targetRegistered;
    Channel<const RangeTarget&> targetUnregistered;
    Channel<const RangeTarget&, int> targetCollected;
    // A biome loaded: its scenery, sky and water are in place.
    Channel<const BiomeTuning&> biomeChanged;

    // Aiming, swing and putting.
    Channel<> aimButtonClicked;
    Channel<> swingButtonClicked;
    // The hints hold SWING back from a fresh player until the camera and the aim have been moved once.
    Channel<bool> swingButtonDisabledByTutorial;
    Channel<Vec3> startPositionChanged;
    Channel<Vec3> aimPointBaseChanged;
    Channel<Vec3> aimPointFinalChanged;
    Channel<> aimPointPulledToMaxDistance;
    // The size (metres) of the aim's grab ring on the ground, each frame of planning, by the camera's distance.
    Channel<float> aimPointInteractionSizeChanged;
    Channel<int, const ClubTuning&, const ClubSubTuning&> workingClubChanged;
    Channel<const ExecuteTuning&> workingExecuteTuningChanged;
    Channel<Vec2> currentSpinChanged;
    // The stroke as the controller reads the pull: its sub-states on every write (also unchanged), the power and
    // twist at each pull step, the needle each frame of an engaged swing, and the needle about to reach the centre.
    Channel<EExecuteState> gameControllerExecuteStateChanged;
    Channel<EPuttingState> gameControllerPuttingStateChanged;
    Channel<float> currentPowerChanged;
    Channel<float> currentTwistChanged;
    Channel<float> currentNeedleChanged;
    Channel<> perfectNeedlePredicted;
    Channel<int> practiceSwingCountChanged;
    // The stance slider's value, on every accepted change, and on the player's own changes only.
    Channel<float> stanceSliderChanged;
    Channel<float> stanceSliderUIChanged;
    Channel<> practiceSwingSkipBtnClicked;
    // Each time the putt's marks are drawn: the putt's reach and the distance from the ball to the flag (metres).
    Channel<float, float> puttingFinalPowerChanged;
    Channel<const ShotParams&> executeShot;
    Channel<const ShotParams&> takingShot;
    Channel<bool> accelButtonActive;

    // The ball.
    Channel<const BallMoment&> ballMoved;
    Channel<const BallMoment&> ballBounced;
    Channel<const BallMoment&> ballStopped;

    // The golfer.
    Channel<> playerAvatarBeginSwing;
    Channel<> playerAvatarStrikeBall;
    Channel<> playerAvatarCompleteSwing;
    // The golfer's stand moved to the ball and seated the golfer again.
    Channel<> playerCharacterMoved;
    Channel<> lockCharacter;

    // A hole's loading, for the loading dialog: begun (title, hole, its name), progress, complete, error, retry.
    Channel<const std::string&, const std::string&, const std::string&> loadingBegun;
    Channel<float> loadingProgress;
    Channel<> loadingComplete;
    Channel<const std::string&> loadingError;
    Channel<> loadingRetry;

    // Channels kept for tools and debug panels: nothing in the round raises them (the swing meter's band, the
    // hole clock, the wind switch, the shaders' warm-up, the memory and bundle panels, the start screen's
    // developer choice), so a listener hears only what such a tool says.
    Channel<bool> isRainbowActiveChanged;
    Channel<float> timeTakenChanged;
    Channel<bool> windDisabledChanged;
    Channel<> holePrewarmingComplete;
    Channel<> dbgMemoryChanged;
    Channel<> dbgBundleStatesChanged;
    Channel<> devStartScreenChanged;

    // The round's own news that the interface shows: callouts, the live banners, speed golf's penalty line, the
    // drive's count-up, the return to planning, the match's error road.
    Channel<const CalloutRequest&> callout;
    Channel<const LiveCalloutUpdate&> liveCallout;
    Channel<const std::string&, bool> speedGolfPenaltyCallout;
    Channel<int> driveCountupTick;
    Channel<bool> reenterPlanning;
    Channel<const std::string&> containerError;

    // Runs the action once the start record has come: at once when it has, else when it comes. A null action is
    // ignored.
    void RegisterStartRecordReadyHandler(std::function<void()> action) {
        if (!action) {
            return;
        }
        if (isStartRecordReady) {
            action();
            return;
        }
        startRecordReady.push_back(std::move(action));
    }
    // The start record has come: every waiting action runs once, in the order registered; later calls run nothing.
    void SetStartRecordReady() {
        std::vector<std::function<void()>> waiting;
        waiting.swap(startRecordReady);
        isStartRecordReady = true;
        for (const std::function<void()>& action : waiting) {
            action();
        }
    }
    bool IsStartRecordReady() const { return isStartRecordReady; }

private:
    bool isStartRecordReady = false;
    std::vector<std::function<void()>> startRecordReady;
};

}  // namespace Tivra3PrimeGolf
