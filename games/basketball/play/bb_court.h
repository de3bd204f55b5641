#pragma once
// The court's shooting spots and their buckets. A spot (BBStartPoint) says where the camera, the shooter and the
// ball rack stand and which shot options its power bar offers; a bucket groups spots of one value, field of view
// and bar height. The manager owns every spot and every bucket, remembers the current spot and announces a change.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "games/basketball/play/bb_shot_data.h"

namespace Tivra3PrimeBasketball {

enum class EExcitementEvent {
    ShotMade = 0,
    ShotMadeMedium = 1,
    ShotMadeHard = 2,
    ShotMadeVeryHard = 3,
    ShotMissed = 4,
    StreakStarted = 5,
    StreakMaxed = 6,
    StreakBlown = 7,
    RackBonus = 8,
    PowerballMade = 9,
    _NUM = 10,
};

class BBStartPointBucket;

class BBStartPoint {
public:
    std::string name;
    int shotsInRack = 5;
    int moneyballsInRack = 1;
    bool putMoneyBallFirst = false;
    bool isPowerballRack = false;
    bool isFadeRack = false;
    // The owning bucket. The manager owns spots and buckets alike, so it lives as long as the spot.
    BBStartPointBucket* Bucket = nullptr;
    tivra::Vec3 position{0};
    tivra::Vec3 CameraPoint{0}, CameraLookPoint{0};
    tivra::Vec3 CharacterPoint{0}, CharacterLookPoint{0};
    tivra::Vec3 ApproxShootPoint{0};
    tivra::Vec3 RackPoint{0};
    tivra::Quat rackRotation{1, 0, 0, 0};
    bool IsRackOnLeft = false;
    float followCamTimeScale = 0.9f;
    std::vector<ShotSelectionSingle> Shots;

    // The spot turned to face the hoop across the floor, as its camera does.
    tivra::Quat Rotation() const;
    float FOV() const;
    tivra::Vec3 EstimateShootPosition() const { return ApproxShootPoint; }
    std::string ToString() const;
};

class BBStartPointBucket {
public:
    std::string name;
    int ShotValue = 0;
    int BackboardBonusValue = 0;
    float FOV = 55;
    std::vector<std::shared_ptr<BBStartPoint>> StartPoints;
    EExcitementEvent ShotMadeExcitementEvent = EExcitementEvent::ShotMade;
    EExcitementEvent ShotMissedExcitementEvent = EExcitementEvent::ShotMissed;
    float PowerBarHeight = 400;
};

class BBStartPointMgr {
public:
    std::vector<std::shared_ptr<BBStartPointBucket>> Buckets;
    std::vector<std::shared_ptr<BBStartPointBucket>> SuddenDeathBucket;
    std::shared_ptr<BBStartPointBucket> WarmupBucket, HalfPointBucket, HypeShotBucket;
    std::vector<std::shared_ptr<BBStartPoint>> StartPoints;
    std::vector<std::shared_ptr<BBStartPoint>> ThreePointContestStartPoints;
    std::vector<std::shared_ptr<BBStartPoint>> DailyRackContestStartPoints;
    std::shared_ptr<BBStartPoint> CurrentStartPoint;
    tivra::Event<BBStartPoint&> StartPointChanged;
    int initialStartPointIndex = 0;

    int CurrentStartPointIndex() const { return currentIndex; }
    // Wraps the index round the spots and makes that spot current, announcing it.
    void SetCurrentStartPointIndex(int value);
    BBStartPointBucket* CurrentStartPointBucket() const {
        return CurrentStartPoint ? CurrentStartPoint->Bucket : nullptr;
    }
    void AdvanceStartPoint() { SetCurrentStartPointIndex(currentIndex + 1); }
    void ResetToInitialStartPoint() { SetCurrentStartPointIndex(initialStartPointIndex); }
    std::shared_ptr<BBStartPoint> GetStartPoint(int index) const;
    // The position of `spot` in StartPoints, -1 when it is not there.
    int IndexOf(const BBStartPoint* spot) const;
    // A copy of `spot` for a game's own use (sudden death's blind and swish racks), appended to StartPoints.
    std::shared_ptr<BBStartPoint> AddCopy(const BBStartPoint& spot);
    // The index of `bucket` in Buckets, -1 for a special bucket.
    int BucketIndex(const BBStartPointBucket* bucket) const;

private:
    int currentIndex = 0;
};

// The court this game is played on: spots, buckets and the authored shots their options name.
struct BBCourt {
    BBStartPointMgr spots;
    std::vector<BBShotData> allShots;
};

// The rim's centre, the backboard's face and the court's sizes, which the layout, the scene and the ball share.
struct BBHoopGeometry {
    static constexpr float kRimHeight = 3.05f;
    static constexpr float kRimRadius = 0.2286f;  // inside edge
    static constexpr float kRimTube = 0.01f;
    static constexpr float kBallRadius = 0.12f;
    static constexpr float kBoardFaceZ = 0.38f;
    static constexpr float kBoardWidth = 1.8f;
    static constexpr float kBoardHeight = 1.05f;
    static constexpr float kBoardBottom = 2.9f;
    static constexpr float kReleaseHeight = 2.35f;
    static tivra::Vec3 RimCentre() { return {0, kRimHeight, 0}; }
};

// Builds the shipped court: its buckets, spots, options and shots.
void BuildCourt(BBCourt& court);

}  // namespace Tivra3PrimeBasketball
