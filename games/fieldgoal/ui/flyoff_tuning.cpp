/*
 * Fills the shared fly-off manager with this game's tunings, then sets its spacing, ranges, font
 * sizes and outline. One local helper builds every row, so all kinds share the same movement
 * pattern and curves and differ only in timing, drift and landing sound.
 */
#include "games/fieldgoal/ui/flyoff_tuning.h"

#include "games/common/ui/flyoff_manager.h"
#include "games/fieldgoal/rules/scoring.h"

namespace Tivra3PrimeFieldGoalKicker {

using Tivra3PrimeCommon::EFlyoffMovementPattern;
using Tivra3PrimeCommon::FlyoffTuning;

void UseFieldGoalFlyoffs(Tivra3PrimeCommon::FlyoffManager& manager) {
    const tivra::AnimationCurve across = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Vertical progress follows a different curve from horizontal, so a label's path bends instead
    // of running straight to its target.
    const tivra::AnimationCurve up({{0, 0, 0, 0}, {0.55f, 0.2f, 0.8f, 0.8f}, {1, 1, 2.6f, 0}});
    // Delay comes before duration here, the reverse of the struct's field order, so take care when
    // editing the rows.
    auto row = [&](EFlyoffType type, float delay, float duration, tivra::Vec2 bulge, const char* land) {
        return FlyoffTuning{.Type = type,
                            .Duration = duration,
                            .MoveStartDelay = delay,
                            .MovementPattern = EFlyoffMovementPattern::ToUIElement,
                            .DriftVel = bulge,
                            .LerpXCurve = across,
                            .LerpYCurve = up,
                            .FinishSound = land};
    };
    // Replaces the whole list. Shot, streak and bonus points wait 0.55, 0.7 and 0.8, so labels
    // raised together set off in that order.
    manager.library.Flyoffs = {
        row(EFlyoffType::ShotPoints, 0.55f, 0.5f, {-40, 60}, "SoundFlyoffLand"),
        row(EFlyoffType::StreakPoints, 0.7f, 0.5f, {40, 60}, "SoundFlyoffLand"),
        row(EFlyoffType::BonusPoints, 0.8f, 0.55f, {0, 80}, "SoundFlyoffLand"),
        row(EFlyoffType::Powerup, 0.2f, 0.6f, {0, 40}, "PowerupInSlot"),
        row(EFlyoffType::BonusTime, 0.5f, 0.6f, {-60, 40}, "SoundTimeLand"),
        row(EFlyoffType::SurvivalExtension, 0.5f, 0.6f, {-60, 40}, "SoundTimeLand"),
        row(EFlyoffType::TimeBonus, 0.3f, 0.8f, {0, 120}, "SoundFlyoffLand"),
    };
    manager.library.ignored = EFlyoffType::_INVALID;
    manager.preferredDist = manager.targetDist = 160;
    manager.preferredRange = manager.targetRange = {40, 100};
    manager.pointRangeMinMax = {20, 80};
    manager.fontSizeMinMax = {42, 84};
    manager.outline = tivra::Color::Hex(0x0b1a33);
}

}  // namespace Tivra3PrimeFieldGoalKicker
