#pragma once
// What a match remembers: a record per hole and per shot with the points each earned, the putts of a putting hole,
// and the final score.

#include <optional>
#include <vector>

#include "games/common/systems/event_channel.h"
#include "games/golf/course/surface_type.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/physics/ball_moment.h"
#include "games/golf/physics/shot_params.h"

namespace Tivra3PrimeGolf {

enum class EEndgameType : int { CompleteCourse = 0, Abort = 1, Timeout = 2, Walkoff = 3 };

enum class EStrokesVersusPar : int {
    HoleInOne = 0,
    AlbatrossMinus = 1,
    Eagle = 2,
    Birdie = 3,
    Par = 4,
    Bogey = 5,
    DoubleBogey = 6,
    TripleBogey = 7,
    TripleBogeyPlus = 8,
};

enum class EPuttingGreenDifficulty : int { Near = 0, Mid = 1, Long = 2, VeryLong = 3 };
enum class EPuttingGreenQuality : int { Bad = 0, Okay = 1, Good = 2, Great = 3, Amazing = 4 };

struct PuttSequenceData {
    int startIndex = 0;
    int flagIndex = 0;
    float distanceFt = 0;
    EPuttingGreenDifficulty difficulty = EPuttingGreenDifficulty::Near;
};

struct PlayerShotData {
    // Added for a shot being set up, struck, then at rest or holed. A penalty record stays in PreShot.
    enum class EState : int { Init = 0, PreShot = 1, Live = 2, Complete = 3 };
    EState state = EState::Init;
    ShotParams shotParams;
    bool isPenaltyStroke = false;
    int shotIndex = 0;
    bool complete = false;
    int drivePoints = 0;
    int driveBonusPoints = 0;
    int driveDistYards = 0;
    int onGreenPoints = 0;
    int onGreenBonusPoints = 0;
    float onGreenFeetToPin = 0;
    int bonusPoints = 0;
    bool hitHardCollider = false;
    bool hitSoftCollider = false;
    bool cartPathBounce = false;
    ESurfaceType idleSurface = ESurfaceType::_INVALID;
    std::optional<BallMoment> ballApexMoment, ballCarryMoment, ballIdleMoment;
    bool puttingGreenHoled = false;
    float puttingGreenCloseness = 0;
    int puttingGreenPoints = 0;
    float turboNearestMoment = 1e9f;
    bool turboDriveHoled = false;
    int turboDriveOOB = 0;
    float turboDriveCloseness = 0;
    int turboDrivePoints = 0;
    // The player dragged the aim point for this shot, and when (game time) the last drag ended.
    bool movedAimPoint = false;
    float moveAimPointTime = 0;
    // The player moved the stance slider before the shot; when (game time) the shot was taken, its pull let go.
    bool movedStanceSlider = false;
    float takeShotTime = 0;
    // Strokes this record charges beyond the stroke itself: 1 on a penalty record.
    int penaltyStrokesTaken = 0;

    // Told whenever the record changes: when it completes, or when a writer says so.
    Tivra3PrimeCommon::EventChannel<const PlayerShotData&> changed;
    void EmitChanged() { changed.Raise(*this); }
    // The ball at rest or holed (`complete` is set apart, once the shot has ended through its outro).
    void Complete() {
        state = EState::Complete;
        EmitChanged();
    }
};

struct PlayerHoleData {
    // Created, begun at once when the hole starts, completed by the hole's end whatever its kind.
    enum class EState : int { Init = 0, Live = 1, Complete = 2 };
    EState state = EState::Init;
    int holeIndex = 0;
    int teeIndex = 0;
    int flagIndex = 0;
    int rangeTargetSetIndex = -1;
    int par = 0;
    float parTime = 60;
    float windX = 0, windZ = 0;
    std::vector<PlayerShotData> shots;
    bool complete = false;
    EEndgameType endgameType = EEndgameType::CompleteCourse;
    int strokesTakenPoints = 0;
    int drivePoints = 0;
    int driveBonusPoints = 0;
    int driveDistYards = 0;
    ESurfaceType driveBonusSurface = ESurfaceType::_INVALID;
    int onGreenPoints = 0;
    int onGreenBonusPoints = 0;
    float onGreenFeetToPin = 0;
    int chipInBonusPoints = 0;
    double chipInRunDistance = 0;  // nothing measures it yet; kept for the hole summary's shape
    int bonusPoints = 0;
    int totalPoints = 0;
    std::optional<BallMoment> ballDriveScoreMoment, ballOnGreenScoreMoment;
    float timeTaken = 0;
    float parTimeError = 0;
    // Game time (seconds) at which the hole began and completed.
    float beginTime = 0;
    float completeTime = 0;

    // Strokes on the hole, penalty strokes included: a stroke counts once it is struck, so a shot being set up is
    // on the list of records but not yet among the strokes.
    // Told whenever the record changes: as the hole begins and ends, and when a writer says so (speed golf's clock
    // each frame).
    Tivra3PrimeCommon::EventChannel<const PlayerHoleData&> changed;
    void EmitChanged() { changed.Raise(*this); }
    void Begin(float gameTime) {
        state = EState::Live;
        beginTime = gameTime;
        EmitChanged();
    }
    void Complete(EEndgameType endedAs, float gameTime) {
        state = EState::Complete;
        complete = true;
        completeTime = gameTime;
        endgameType = endedAs;
        EmitChanged();
    }

    int StrokesTaken() const {
        int strokes = 0;
        for (const PlayerShotData& shot : shots) {
            strokes += shot.state != PlayerShotData::EState::PreShot || shot.isPenaltyStroke ? 1 : 0;
        }
        return strokes;
    }
    // The records on the list, the one being set up among them.
    int ShotRecordCount() const { return int(shots.size()); }
};

struct GameScore {
    EEndgameType endgameType = EEndgameType::CompleteCourse;
    EGameMode mode = EGameMode::Standard;
    int totalScore = 0;
    std::vector<PlayerHoleData> holes;
};

}  // namespace Tivra3PrimeGolf
