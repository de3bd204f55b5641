#include "games/fieldgoal/rules/tuning.h"

#include <algorithm>

namespace Tivra3PrimeFieldGoalKicker {

using tivra::AnimationCurve;
using tivra::Color;
using tivra::Vec2;

AnimationCurve Polyline(const std::vector<Vec2>& points) {
    std::vector<tivra::Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        auto slope = [&](size_t a, size_t b) {
            const float dt = points[b].x - points[a].x;
            return dt == 0 ? 0.0f : (points[b].y - points[a].y) / dt;
        };
        const float in = i > 0 ? slope(i - 1, i) : 0;
        const float out = i + 1 < points.size() ? slope(i, i + 1) : 0;
        keys.push_back({points[i].x, points[i].y, in, out});
    }
    return AnimationCurve(keys);
}

const StreakData& GameTuning::StreakRow(int streak) const {
    static const StreakData kNone;
    if (StreakDatas.empty()) {
        return kNone;
    }
    return StreakDatas[size_t(std::clamp(streak, 0, int(StreakDatas.size()) - 1))];
}

namespace {

AroundTheWorldDifficultyBucket Bucket(int threshold, Vec2 yards, Vec2 lateral, Vec2 windMph) {
    return {.KickThreshold = threshold,
            .ShotYardsDistribution = AnimationCurve::Linear(0, yards.x, 1, yards.y),
            .ShotLateralDistribution = AnimationCurve::Linear(0, lateral.x, 1, lateral.y),
            .WindDistribution = AnimationCurve::Linear(0, windMph.x, 1, windMph.y)};
}

GameTuning MakeShippedTuning() {
    GameTuning t;
    // The launch: a kick leaves at about 38 degrees from close in, flatter from far out, so that the ball still
    // clears the bar from 120 yards. The full pull's power carries a metre over the bar with a margin that shrinks
    // with distance (a tenth at the shortest spot, none at the longest); the shortest pull barely lifts the ball
    // past half way. The needle's error costs power as well as aim, so only a full, clean pull makes the longest
    // kicks.
    t.ShotYardsToKickPitch = AnimationCurve::Linear(20, 38, 110, 34);
    t.ShotYardsToMaxPullKickPower = Polyline({{10, 17.7f}, {30, 22.5f}, {60, 28.5f}, {90, 33.4f}, {110, 35.4f}});
    t.ShotYardsToMinPullKickPower = Polyline({{10, 9.5f}, {30, 12}, {60, 15}, {90, 17.5f}, {110, 19}});
    t.ShotYardsToMaxPullRatio = AnimationCurve::Linear(10, 0.45f, 110, 0.8f);
    t.NeedleErrorToPowerCoef = AnimationCurve::Linear(0, 1, 1, 0.7f);
    // The needle sweeps from the left to the right and back for as long as the pull is held.
    t.DragTimeAccumToNeedleProgress = AnimationCurve::Linear(0, -1, 1, 1);
    t.DragTimeAccumToNeedleProgress.postWrapMode = tivra::WrapMode::PingPong;
    t.ShotYdsToNeedleSpeedMin = AnimationCurve::Linear(0, 0.45f, 110, 1.1f);
    t.ShotYdsToNeedleSpeedMax = AnimationCurve::Linear(0, 0.8f, 110, 1.6f);
    t.WindEffect = 0.04f;
    t.PreShotTime = 0.333f;
    t.AroundTheWorldDifficultyBuckets = {Bucket(0, {15, 35}, {-8, 8}, {0, 8}), Bucket(0, {25, 50}, {-12, 12}, {2, 14}),
                                         Bucket(0, {35, 70}, {-15, 15}, {4, 20})};
    t.TurboDifficultyBuckets = {Bucket(0, {15, 30}, {-5, 5}, {0, 6}), Bucket(3, {25, 45}, {-10, 10}, {2, 12}),
                                Bucket(6, {35, 60}, {-14, 14}, {4, 18}), Bucket(10, {45, 80}, {-16, 16}, {6, 24})};
    t.DailyKickDifficultyBucket = Bucket(0, {30, 55}, {-10, 10}, {0, 15});
    const Color white = Color::White();
    t.StreakDatas = {
        {0, "IT'S GOOD!\n{0:0} YARDS  x{1}", white, Color::Hex(0xc9e6ff), "SoundStreak0"},
        {0, "IT'S GOOD!\n{0:0} YARDS  x{1}", white, Color::Hex(0xc9e6ff), "SoundStreak1"},
        {100, "Great!\n{0:0} YARDS  x{1}", Color::Hex(0xfff3a0), Color::Hex(0xffb627), "SoundStreak2"},
        {100, "Awesome!\n{0:0} YARDS  x{1}", Color::Hex(0xffd27a), Color::Hex(0xff7b29), "SoundStreak3"},
        {100, "Incredible!\n{0:0} YARDS  x{1}", Color::Hex(0xffb0d0), Color::Hex(0xff3d6e), "SoundStreak4"},
        {100, "Amazing!\n{0:0} YARDS  x{1}", Color::Hex(0xd6b3ff), Color::Hex(0x8a4dff), "SoundStreak5"},
    };
    return t;
}

}  // namespace

const GameTuning& ShippedTuning() {
    static const GameTuning kTuning = MakeShippedTuning();
    return kTuning;
}

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kConfig;
    return kConfig;
}

}  // namespace Tivra3PrimeFieldGoalKicker
