#include "games/basketball/play/bb_court.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"

namespace Tivra3PrimeBasketball {

tivra::Quat BBStartPoint::Rotation() const {
    // The camera looks along the same line from behind; the shooter's look point keeps the shots' frame apart from
    // where the camera is set.
    tivra::Vec3 look = CharacterLookPoint - position;
    look.y = 0;
    if (look.x * look.x + look.z * look.z < 1e-10f) {
        return {1, 0, 0, 0};
    }
    return glm::quatLookAtLH(glm::normalize(look), tivra::Vec3(0, 1, 0));
}

float BBStartPoint::FOV() const {
    return Bucket ? Bucket->FOV : 55;
}

std::string BBStartPoint::ToString() const {
    return tivra::Format("StartPoint ({0}, Bucket: {1}, IsPowerBall: {2}, IsFade: {3})", name,
                         Bucket ? Bucket->name : std::string("none"), isPowerballRack ? "True" : "False",
                         isFadeRack ? "True" : "False");
}

void BBStartPointMgr::SetCurrentStartPointIndex(int value) {
    const int n = int(StartPoints.size());
    currentIndex = n > 0 ? ((value % n) + n) % n : value;
    if (n == 0) {
        return;
    }
    CurrentStartPoint = StartPoints[size_t(currentIndex)];
    StartPointChanged.Raise(*CurrentStartPoint);
}

std::shared_ptr<BBStartPoint> BBStartPointMgr::GetStartPoint(int index) const {
    if (index < 0 || index >= int(StartPoints.size())) {
        return nullptr;
    }
    return StartPoints[size_t(index)];
}

int BBStartPointMgr::IndexOf(const BBStartPoint* spot) const {
    for (size_t i = 0; i < StartPoints.size(); ++i) {
        if (StartPoints[i].get() == spot) {
            return int(i);
        }
    }
    return -1;
}

std::shared_ptr<BBStartPoint> BBStartPointMgr::AddCopy(const BBStartPoint& spot) {
    auto copy = std::make_shared<BBStartPoint>(spot);
    copy->name = spot.name + " (copy)";
    StartPoints.push_back(copy);
    return copy;
}

int BBStartPointMgr::BucketIndex(const BBStartPointBucket* bucket) const {
    for (size_t i = 0; i < Buckets.size(); ++i) {
        if (Buckets[i].get() == bucket) {
            return int(i);
        }
    }
    return -1;
}

namespace {

struct BucketSpec {
    const char* name;
    int value;
    int bonus;
    float fov;
    float barHeight;
    float hoopBand;
};

// A bank shot's aim on the board (across from the middle, above the rim) and its flight time against the hoop
// shot's, found by playing each spot's banks out on the hoop; a flight of 0 offers the bank only under the wide
// backboard.
struct BankSpec {
    float across = 0.16f;
    float above = 0.38f;
    float flight = 0;
};

struct SpotSpec {
    float distance;
    float degrees;  // round the hoop, positive to the shooter's right of the straight-on line
    int balls;
    int moneyBalls;
    BankSpec bank;
};

std::shared_ptr<BBStartPointBucket> MakeBucket(const BucketSpec& s) {
    auto b = std::make_shared<BBStartPointBucket>();
    b->name = s.name;
    b->ShotValue = s.value;
    b->BackboardBonusValue = s.bonus;
    b->FOV = s.fov;
    b->PowerBarHeight = s.barHeight;
    return b;
}

// The flight time of a shot from `distance` metres: a bank's base, and a hoop shot's, whose higher arc comes down
// on the ring steeply enough for a swish to drop clean.
float FlightTime(float distance) {
    return 0.55f + 0.09f * distance;
}

float HoopDuration(float distance) {
    return FlightTime(distance) * 1.15f;
}

void AddShots(BBCourt& court, BBStartPoint& spot, float hoopBand, const BankSpec& b) {
    const bool bankOffered = b.flight > 0;
    const tivra::Vec3 rim = BBHoopGeometry::RimCentre();
    const float distance = glm::length(tivra::Vec3(spot.position.x, 0, spot.position.z));
    BBShotData hoop;
    hoop.shotName = spot.name + " hoop";
    hoop.ShotType = BBShotData::EShotType::Hoop;
    // Aimed a little past the ring's middle: a swish drops clean, and a rim shot, aimed a ball's clearance off it,
    // meets the ring and falls in from any side.
    const tivra::Vec3 along = glm::normalize(tivra::Vec3(-spot.position.x, 0, -spot.position.z));
    hoop.TargetLocation = rim + along * 0.05f;
    hoop.TargetRadius = 0.125f;
    hoop.MissRadius = 0.5f;
    hoop.Duration = HoopDuration(distance);
    ShotSelectionSingle straight;
    straight.shotIndex = int(court.allShots.size());
    straight.errorMaximum = 2.5f;
    straight.PowerTarget = 0.55f;
    straight.PowerBandWidth = hoopBand;
    straight.PerfectTargetRatio = 0.33f;
    court.allShots.push_back(hoop);
    spot.Shots.push_back(straight);

    // The bank shot meets the board above the rim on the shooter's side and drops from it into the ring.
    BBShotData bank;
    bank.shotName = spot.name + " bank";
    bank.ShotType = BBShotData::EShotType::Backboard;
    const float side = spot.position.x > 0.01f ? 1.0f : (spot.position.x < -0.01f ? -1.0f : 0.0f);
    bank.TargetLocation = {side * b.across, BBHoopGeometry::kRimHeight + b.above,
                           BBHoopGeometry::kBoardFaceZ - BBHoopGeometry::kBallRadius};
    bank.TargetRadius = 0.04f;
    bank.MissRadius = 0.35f;
    bank.Duration = FlightTime(distance) * (bankOffered ? b.flight : 1.0f);
    ShotSelectionSingle banked;
    banked.shotIndex = int(court.allShots.size());
    banked.errorMaximum = 2.5f;
    banked.PowerTarget = 0.8f;
    banked.PowerBandWidth = hoopBand * 0.85f;
    banked.PerfectTargetRatio = 0.33f;
    banked.optionalBackboardShot = !bankOffered;
    court.allShots.push_back(bank);
    spot.Shots.push_back(banked);
}

std::shared_ptr<BBStartPoint> MakeSpot(BBCourt& court, BBStartPointBucket& bucket, const SpotSpec& s, float hoopBand) {
    auto spot = std::make_shared<BBStartPoint>();
    spot->name = tivra::Format("{0} {1}m {2}", bucket.name, s.distance, s.degrees);
    spot->shotsInRack = s.balls;
    spot->moneyballsInRack = s.moneyBalls;
    spot->Bucket = &bucket;
    const double a = double(s.degrees) * 3.14159265358979323846 / 180.0;
    const float sx = float(tivra::exact::Sin(a)), cz = float(tivra::exact::Cos(a));
    // The spot stands in front of the hoop (negative z), the shooter facing the hoop's foot.
    spot->position = {s.distance * sx, 0, -s.distance * cz};
    const tivra::Vec3 toHoop = glm::normalize(tivra::Vec3(-sx, 0, cz));
    const tivra::Vec3 right{toHoop.z, 0, -toHoop.x};
    spot->CharacterPoint = spot->position;
    spot->CharacterLookPoint = {0, 0, 0};
    // Behind and above the shooter, who stands in the lower part of a tall screen under the hoop.
    spot->CameraPoint = spot->position - toHoop * 4.4f + tivra::Vec3(0, 3.0f, 0) + right * 0.25f;
    spot->CameraLookPoint = tivra::Vec3(0, BBHoopGeometry::kRimHeight - 1.2f, 0) - toHoop * 1.6f;
    spot->ApproxShootPoint = spot->position + toHoop * 0.3f + tivra::Vec3(0, BBHoopGeometry::kReleaseHeight, 0);
    // The rack stands on the side away from the lane's middle, so it is never in the shot's way.
    spot->IsRackOnLeft = s.degrees > 0;
    spot->RackPoint = spot->position + right * (spot->IsRackOnLeft ? -0.85f : 0.85f) - toHoop * 0.15f;
    spot->rackRotation = glm::quatLookAtLH(toHoop, tivra::Vec3(0, 1, 0));
    AddShots(court, *spot, hoopBand, s.bank);
    bucket.StartPoints.push_back(spot);
    court.spots.StartPoints.push_back(spot);
    return spot;
}

void FillBucket(BBCourt& court, BBStartPointBucket& bucket, const BucketSpec& b, std::initializer_list<SpotSpec> list) {
    for (const SpotSpec& s : list) {
        MakeSpot(court, bucket, s, b.hoopBand);
    }
}

}  // namespace

void BuildCourt(BBCourt& court) {
    BBStartPointMgr& m = court.spots;
    const BucketSpec warmup{"Warmup", 20, 20, 60, 900, 150};
    const BucketSpec half{"HalfPoint", 10, 10, 58, 900, 140};
    const BucketSpec close{"Close", 20, 20, 56, 1000, 125};
    const BucketSpec three{"Three", 30, 30, 50, 1100, 110};
    const BucketSpec deep{"Deep", 40, 40, 46, 1200, 100};
    const BucketSpec hype{"Hype", 30, 30, 52, 1000, 140};
    const BucketSpec sdEasy{"SuddenDeathEasy", 20, 20, 56, 1000, 130};
    const BucketSpec sdMid{"SuddenDeathMid", 30, 30, 52, 1100, 115};
    const BucketSpec sdHard{"SuddenDeathHard", 40, 40, 48, 1200, 100};
    const BucketSpec sdFinal{"SuddenDeathFinal", 40, 40, 46, 1200, 120};

    // Straight on, the board is no help: those spots bank only under the wide backboard; from the corner there is
    // no bank at all.
    const BankSpec straight{0.16f, 0.38f, 0};
    m.WarmupBucket = MakeBucket(warmup);
    FillBucket(court, *m.WarmupBucket, warmup,
               {{2.2f, 0, 3, 1, {0.16f, 0.38f, 0}},
                {2.3f, -30, 3, 1, {0.22f, 0.54f, 0.9f}},
                {2.3f, 30, 3, 1, {0.22f, 0.54f, 0.9f}}});
    m.HalfPointBucket = MakeBucket(half);
    FillBucket(court, *m.HalfPointBucket, half,
               {{3.0f, -45, 3, 1, {0.16f, 0.38f, 1}}, {3.0f, 45, 3, 1, {0.16f, 0.38f, 1}}});
    for (const BucketSpec* b : {&close, &three, &deep}) {
        m.Buckets.push_back(MakeBucket(*b));
    }
    FillBucket(court, *m.Buckets[0], close,
               {{4.0f, -60, 5, 1, {0.46f, 0.54f, 0.9f}},
                {4.2f, -20, 5, 1, {0.16f, 0.38f, 1.2f}},
                {4.2f, 20, 5, 1, {0.16f, 0.38f, 1.2f}},
                {4.0f, 60, 5, 1, {0.46f, 0.54f, 0.9f}}});
    FillBucket(court, *m.Buckets[1], three,
               {{6.75f, -80, 5, 1, straight},
                {6.75f, -40, 5, 1, {0.22f, 0.3f, 0.8f}},
                {6.75f, 0, 5, 1, straight},
                {6.75f, 40, 5, 1, {0.22f, 0.3f, 0.8f}},
                {6.75f, 80, 5, 1, straight}});
    FillBucket(court, *m.Buckets[2], deep,
               {{8.2f, -30, 5, 1, {0.22f, 0.42f, 0.9f}}, {8.2f, 30, 5, 1, {0.22f, 0.42f, 0.9f}}});
    m.Buckets[1]->ShotMadeExcitementEvent = EExcitementEvent::ShotMadeMedium;
    m.Buckets[2]->ShotMadeExcitementEvent = EExcitementEvent::ShotMadeHard;
    m.HypeShotBucket = MakeBucket(hype);
    m.HypeShotBucket->ShotMadeExcitementEvent = EExcitementEvent::PowerballMade;
    // One power ball of 30 x 4: a perfect daily power-ball rack makes exactly its cap of 120.
    FillBucket(court, *m.HypeShotBucket, hype, {{5.5f, 0, 1, 0, straight}});
    for (auto& spot : m.HypeShotBucket->StartPoints) {
        spot->isPowerballRack = true;
    }
    for (const BucketSpec* b : {&sdEasy, &sdMid, &sdHard, &sdFinal}) {
        m.SuddenDeathBucket.push_back(MakeBucket(*b));
    }
    FillBucket(
        court, *m.SuddenDeathBucket[0], sdEasy,
        {{3.4f, -35, 1, 0, {0.16f, 0.38f, 0.9f}}, {3.4f, 0, 1, 0, straight}, {3.4f, 35, 1, 0, {0.16f, 0.38f, 0.9f}}});
    FillBucket(
        court, *m.SuddenDeathBucket[1], sdMid,
        {{5.4f, -50, 1, 0, {0.28f, 0.38f, 0.9f}}, {5.4f, 0, 1, 0, straight}, {5.4f, 50, 1, 0, {0.28f, 0.38f, 0.9f}}});
    FillBucket(court, *m.SuddenDeathBucket[2], sdHard,
               {{7.0f, -25, 1, 0, {0.16f, 0.38f, 1}}, {7.2f, 0, 1, 0, straight}, {7.0f, 25, 1, 0, {0.16f, 0.38f, 1}}});
    FillBucket(court, *m.SuddenDeathBucket[3], sdFinal, {{8.0f, 0, 1, 0, {0.16f, 0.54f, 0}}});
    m.SuddenDeathBucket[3]->StartPoints[0]->isPowerballRack = true;
    m.SuddenDeathBucket[1]->ShotMadeExcitementEvent = EExcitementEvent::ShotMadeMedium;
    m.SuddenDeathBucket[2]->ShotMadeExcitementEvent = EExcitementEvent::ShotMadeHard;
    m.SuddenDeathBucket[3]->ShotMadeExcitementEvent = EExcitementEvent::ShotMadeVeryHard;
    m.ThreePointContestStartPoints = m.Buckets[1]->StartPoints;
    m.DailyRackContestStartPoints = {m.Buckets[0]->StartPoints[1], m.Buckets[1]->StartPoints[1],
                                     m.Buckets[1]->StartPoints[3], m.Buckets[2]->StartPoints[0]};
    m.CurrentStartPoint = m.StartPoints.front();
}

}  // namespace Tivra3PrimeBasketball
