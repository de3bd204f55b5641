/*
 * Decides a shot from the needle's place at release. CalcShotParams scores each offered option of
 * the spot and keeps the lowest score, with its aim error and made type; ErrorDirection says which
 * way that error points. Random draws happen inside the loop, so the order of the spot's options
 * is part of the result.
 */
#include "games/basketball/play/bb_shot_decision.h"

#include <cfloat>
#include <cmath>

#include "framework/util/proto_utility.h"

namespace Tivra3PrimeBasketball {

using Made = BBShotParams::EShotMadeType;

namespace {

tivra::Vec2 ErrorDirection(const ShotSelectionSingle& o, const BBShotData& shot, float diff,
                           Tivra3PrimeAPI::Tivra3PrimeRandom& stream) {
    const tivra::Vec2 d = diff > 0 ? tivra::Vec2(0, 1) : tivra::Vec2(0, -1);
    // A bank shot returns before any draw, so it leaves the stream where it was.
    if (shot.ShotType == BBShotData::EShotType::Backboard) {
        return d;
    }
    if (TivProto::ProtoUtility::RandomRoll(stream, 0.5f)) {
        if (o.disableLeftMiss) {
            return {1, 0};
        }
        return o.disableRightMiss ? tivra::Vec2(-1, 0) : tivra::Vec2(d.y, d.x);
    }
    if (d.y < 0 || !o.disableFarMiss) {
        // Long or short, the miss falls short of the rim.
        return {0, -1};
    }
    if (o.disableLeftMiss) {
        return {1, 0};
    }
    if (o.disableRightMiss) {
        return {-1, 0};
    }
    return TivProto::ProtoUtility::RandomRoll(stream, 0.5f) ? tivra::Vec2(1, 0) : tivra::Vec2(-1, 0);
}

}  // namespace

BBShotParams CalcShotParams(const ShotDecisionInputs& in, BBStartPoint& spot, const std::vector<BBShotData>& allShots,
                            Tivra3PrimeAPI::Tivra3PrimeRandom& errorStream) {
    BBShotParams p;
    p.Score = FLT_MAX;
    p.StartPoint = &spot;
    const float barHeight = spot.Bucket ? spot.Bucket->PowerBarHeight : 400;
    for (ShotSelectionSingle& o : spot.Shots) {
        if (o.optionalBackboardShot && !in.wideBackboardActive) {
            continue;
        }
        if (o.shotIndex < 0 || o.shotIndex >= int(allShots.size())) {
            continue;
        }
        const BBShotData& shot = allShots[size_t(o.shotIndex)];
        const float diff = (in.power - o.PowerTarget) * barHeight;
        // With a bar of 400, a centre at 0.5 and power 0.55, diff is 20. A hoop band 80 wide at
        // ratio 0.33 has a swish half-width of 13.2, so the error is 6.8 / 26.8, about 0.25: in
        // the band, a Rim make.
        const float perfectHalf =
            shot.ShotType == BBShotData::EShotType::Backboard ? 0.0f : o.PowerBandWidth * o.PerfectTargetRatio * 0.5f;
        float error = 0;
        float score = 0;
        if (!(std::fabs(diff) < perfectHalf)) {
            const float halfBand = o.PowerBandWidth * 0.5f - perfectHalf;
            // A band of no width is never hit: every release outside its swish band is a plain miss.
            error = halfBand > 0 ? std::fabs(std::fabs(diff) - perfectHalf) / halfBand : 2.0f;
            if (o.errorMaximum > 1) {
                error = tivra::Clamp(error, 0.0f, o.errorMaximum);
            }
            // A swish scores 0, an in-band hit 1 and a miss its distance in bar units.
            score = error < 1 ? 1.0f : std::fabs(diff);
        }
        // On a tie the earlier option stays, and the later one makes no draw.
        if (score < p.Score) {
            const tivra::Vec2 direction = ErrorDirection(o, shot, diff, errorStream);
            p.shotSelection = &o;
            p.Score = score;
            p.Shot = &shot;
            const float bias2 = in.debugErrorBias.x * in.debugErrorBias.x + in.debugErrorBias.y * in.debugErrorBias.y;
            // A debug bias replaces only the aim; the made type below still follows the needle.
            p.Error = bias2 >= 1e-10f ? in.debugErrorBias : direction * error;
            if (error == 0) {
                p.ShotMadeType = Made::Swish;
            } else if (error > 1) {
                p.ShotMadeType = Made::Miss;
            } else if (shot.ShotType == BBShotData::EShotType::Backboard) {
                p.ShotMadeType = in.backboardBonusActive ? Made::BackboardBonus : Made::Backboard;
            } else {
                p.ShotMadeType = Made::Rim;
            }
        }
    }
    // With no option offered, Shot and shotSelection are still null and the type is Miss.
    return p;
}

}  // namespace Tivra3PrimeBasketball
