/*
 * Builds in code the tables of numbers the golf physics and scoring run on: how surfaces,
 * colliders, clubs and targets behave, and the curves that shape a shot. Each library maker walks
 * a constant table of rows, copies every row into a tuning object and returns the filled library
 * by value. For surfaces, colliders and targets a row's position is its type's number, so the
 * order of the rows matters as much as their contents. Curves are given as corner points and go
 * through one helper that joins them with straight lines. The makers share no changing state and
 * can be called in any order.
 */
#include "games/golf/physics/authored_tunings.h"

#include <cstdint>

namespace Tivra3PrimeGolf {

// Joins the points with straight lines by giving both ends of a segment that segment's own slope.
// For {0, 1}, {4, 1}, {10, 3} the middle key gets 0 on its left and (3 - 1) / (10 - 4) = 0.33 on
// its right. The points must be in rising order with no x repeated, or the slope divides by zero.
// The outer sides of the first and last keys stay at 0.
tivra::AnimationCurve PolylineCurve(const std::vector<std::pair<float, float>>& points) {
    std::vector<tivra::Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        tivra::Keyframe key{points[i].first, points[i].second, 0, 0};
        if (i > 0) {
            key.inTangent = (points[i].second - points[i - 1].second) / (points[i].first - points[i - 1].first);
        }
        if (i + 1 < points.size()) {
            key.outTangent = (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
        }
        keys.push_back(key);
    }
    return tivra::AnimationCurve(keys);
}

// The row table and the four arrays inside the loop are all indexed by the surface's number, so a
// new or moved surface has to change in every one of them. Their declared size rejects an extra
// entry when compiling, but a missing one would silently be filled with zeros.
SurfaceTuningLibrary MakeSurfaceTuningLibrary() {
    struct Row {
        const char* into;
        const char* outOf;
        float friction, energyKeep, verticalKeep, capture, speedGolfPenalty;
    };
    // Dirt, Sand, Green, Fringe, Fairway, LightRough, Rough, OutOfBounds, DeepRough, Path, Rock.
    static const Row kRows[kSurfaceCount] = {
        {"On The", "From The", 3.0f, 0.7f, 0.3f, 1.5f, 2},   {"In The", "From The", 9.0f, 0.25f, 0.05f, 6.0f, 5},
        {"On The", "From The", 1.1f, 0.55f, 0.18f, 2.2f, 0}, {"On The", "From The", 1.8f, 0.58f, 0.2f, 2.0f, 0},
        {"On The", "From The", 2.4f, 0.62f, 0.25f, 2.0f, 0}, {"In The", "From The", 3.6f, 0.5f, 0.18f, 2.6f, 1},
        {"In The", "From The", 5.0f, 0.4f, 0.12f, 3.2f, 3},  {"Out Of", "From Out Of", 5.0f, 0.5f, 0.15f, 3.0f, 10},
        {"In The", "From The", 7.5f, 0.4f, 0.1f, 4.0f, 5},   {"On The", "From The", 1.6f, 0.8f, 0.45f, 1.2f, 1},
        {"On The", "From The", 2.5f, 0.85f, 0.55f, 1.0f, 3},
    };
    // The values for a ball in the air belong to the library as a whole, not to a surface.
    SurfaceTuningLibrary library;
    library.airbornePhysics.drag = 0.08f;
    library.airbornePhysics.angularDrag = 0.2f;
    library.airbornePhysics.windEffect = 0.25f;
    library.waterDebugColor = tivra::Color::Hex(0x0040ff);
    for (int i = 0; i < kSurfaceCount; ++i) {
        SurfaceTuning tuning;
        tuning.type = ESurfaceType(i);
        tuning.name = SurfaceName(tuning.type);
        tuning.displayTermInto = kRows[i].into;
        tuning.displayTermOutOf = kRows[i].outOf;
        static const char* const kVerbose[kSurfaceCount] = {"Dirt",       "Bunker",      "Green", "Fringe",
                                                            "Fairway",    "Light Rough", "Rough", "Bounds",
                                                            "Deep Rough", "Cart Path",   "Rocks"};
        tuning.verboseName = kVerbose[i];
        // Every lie a ball is played from has its picture; out of bounds none (the ball is dropped back in).
        static const char* const kIcons[kSurfaceCount] = {
            "lie_dirt",  "lie_sand", "lie_green",      "lie_fringe", "lie_fairway", "lie_light_rough",
            "lie_rough", "",         "lie_deep_rough", "lie_path",   "lie_rock"};
        tuning.icon = kIcons[i];
        // The ground's paint: the grasses darker the longer they grow, the fairway mown in stripes.
        static const uint32_t kTints[kSurfaceCount] = {0x8a6a45, 0xe8d7a0, 0x5fc45a, 0x52b04e, 0x4ea448, 0x3f8c3d,
                                                       0x347534, 0x4c6b3a, 0x2c5f2f, 0xb9b2a4, 0x8c8c86};
        tuning.terrainLayer.tint = tivra::Color::Hex(kTints[i]);
        tuning.terrainLayer.mownStripes = tuning.type == ESurfaceType::Fairway;
        // The debug drawing's colours: loud and far apart, so that neighbouring surfaces never look alike.
        static const uint32_t kDebug[kSurfaceCount] = {0x804000, 0xffff00, 0x00ff00, 0x80ff80, 0x00a000, 0x008080,
                                                       0x004000, 0xff0000, 0x000000, 0xc0c0c0, 0x808080};
        tuning.debugColor = tivra::Color::Hex(kDebug[i]);
        tuning.speedGolfPenalty = kRows[i].speedGolfPenalty;
        // A reference into the tuning, so what is written here is part of the copy pushed into the
        // library at the end of the pass.
        BallPhysics& phys = tuning.ballPhysics;
        phys.name = tuning.name;
        phys.surfaceFriction = kRows[i].friction;
        phys.bounceBaseEnergyKeep = kRows[i].energyKeep;
        phys.bounceVerticalSpeedKeep = kRows[i].verticalKeep;
        phys.captureThreshold = kRows[i].capture;
        phys.spinRollInterplayCoef = 0.3f;
        // On the short grass the friction multiplier holds at 1 up to 4, then climbs evenly to 3
        // at 10, passing 2 at 7, which brings a long slow roll to an end. Other surfaces keep the
        // curve they were constructed with.
        if (tuning.type == ESurfaceType::Green || tuning.type == ESurfaceType::Fringe) {
            phys.surfaceFrictionMultOverTime = PolylineCurve({{0, 1}, {4, 1}, {10, 3}});
        }
        // Pushed in enum order, so an entry's place in the list equals its surface's number.
        library.surfaceTunings.push_back(tuning);
    }
    return library;
}

// The loop runs to `_NUM` and not to the table's length, so the table needs one row for every
// collider type before `_NUM`, in the same order.
GolfColliderTuningLibrary MakeColliderTuningLibrary() {
    using P = GolfColliderTuning::EPattern;
    struct Row {
        P pattern;
        // Drag is non-zero only in the Soft rows; the Hard ones act through their two bounce
        // factors, sideways and upwards.
        float softDrag, bounceXZ, bounceY;
        EVFX vfx;
    };
    // OOB, Exclusion, Soft_Tree, Hard_Tree, Hard_Rocks, Hard_Building, Hard_CartPath, Hard_FlagPole, Hard_GolfCart,
    // Soft_TreePalms, Soft_FernBush.
    static const Row kRows[] = {
        {P::OOB, 0, 0.25f, 0.25f, EVFX::Leaves},     {P::Exclusion, 0, 0.25f, 0.25f, EVFX::Leaves},
        {P::Soft, 1.5f, 0.25f, 0.25f, EVFX::Leaves}, {P::Hard, 0, 0.3f, 0.3f, EVFX::Leaves},
        {P::Hard, 0, 0.5f, 0.5f, EVFX::Leaves},      {P::Hard, 0, 0.4f, 0.4f, EVFX::Leaves},
        {P::Hard, 0, 0.8f, 0.5f, EVFX::Leaves},      {P::Hard, 0, 0.2f, 0.2f, EVFX::Leaves},
        {P::Hard, 0, 0.4f, 0.4f, EVFX::Leaves},      {P::Soft, 1.0f, 0.25f, 0.25f, EVFX::PalmLeaves},
        {P::Soft, 3.0f, 0.25f, 0.25f, EVFX::Leaves},
    };
    GolfColliderTuningLibrary library;
    for (int i = 0; i < int(GolfCollider::EType::_NUM); ++i) {
        GolfColliderTuning tuning;
        tuning.type = GolfCollider::EType(i);
        tuning.name = ColliderTypeName(tuning.type);
        tuning.pattern = kRows[i].pattern;
        tuning.softDrag = kRows[i].softDrag;
        tuning.bounceXZ = kRows[i].bounceXZ;
        tuning.bounceY = kRows[i].bounceY;
        tuning.collisionVFX = kRows[i].vfx;
        // The cart path is the one collider that also names a ground to roll on: it takes the Path
        // surface and a capture threshold, while the others keep their defaults for both.
        if (tuning.type == GolfCollider::EType::Hard_CartPath) {
            tuning.captureThreshold = 2.0f;
            tuning.rollingSurfaceType = ESurfaceType::Path;
        }
        library.colliderTunings.push_back(tuning);
    }
    return library;
}

// Each club is built from its row, then given the shots it may play, its curves and, for the
// wedge, a second tuning for sand.
ClubTuningLibrary MakeClubTuningLibrary() {
    struct Row {
        const char* name;
        const char* render;
        EClubVisState vis;
        // In yards, unlike the metres of the scene.
        float maxDistYds;
        float loftLow, loftMid, loftHigh;  // at full distance; short shots fly three degrees higher
        Vec3 backspinRPM, groundBackspinRPM;
        float needleSpeed, rainbowWidth;
    };
    static const Row kRows[] = {
        {"Driver", "club_driver", EClubVisState::Driver, 280, 8, 11, 14, {1800, 2600, 3400}, {0, 0, 0}, 0.15f, -0.02f},
        {"Wood", "club_wood", EClubVisState::Wood, 230, 12, 15, 18, {2400, 3200, 4000}, {0, 0, 200}, 0.1f, -0.01f},
        {"Iron", "club_iron", EClubVisState::Iron, 170, 20, 25, 30, {3500, 4800, 6000}, {0, 200, 600}, 0, 0},
        {"Wedge",
         "club_wedge",
         EClubVisState::Wedge,
         110,
         36,
         44,
         52,
         {5000, 7000, 9000},
         {200, 600, 1400},
         -0.1f,
         0.02f},
        {"Putter", "club_putter", EClubVisState::Putter, 30, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0, 0},
    };
    // The clubs enter the library in the order of the rows, from the longest distance to the
    // shortest.
    ClubTuningLibrary library;
    for (const Row& row : kRows) {
        ClubTuning club;
        club.name = row.name;
        club.render = row.render;
        club.clubVisState = row.vis;
        club.strikeSoundPerfect = "strike_perfect";
        club.strikeSoundOkay = "strike_okay";
        club.strikeSoundBad = "strike_bad";
        // The strike sounds are the click of the club on the ball, heard as they meet.
        club.playSwingSoundOnImpact = true;
        const bool putter = row.vis == EClubVisState::Putter;
        // The putter is kept to putts on the green and fringe, the driver to the tee, and the
        // other clubs take tee shots and strikes. Only the putter sets a list of surfaces here.
        if (putter) {
            club.validShotContextTypes = {EShotType::Putt};
            club.validSurfaceTypes = {ESurfaceType::Green, ESurfaceType::Fringe};
        } else if (row.vis == EClubVisState::Driver) {
            club.validShotContextTypes = {EShotType::Tee};
        } else {
            club.validShotContextTypes = {EShotType::Tee, EShotType::Strike};
        }
        // A reference to the club's own base, so everything below is written straight into the
        // club.
        ClubSubTuning& base = club.baseTuning;
        base.maxDistYds = row.maxDistYds;
        // The curve runs from a short shot at 0 to full distance at 1. The driver's middle loft of
        // 11 thus starts at 14, is 12.5 half way and reaches 11 at the end.
        base.loftCurveLow = PolylineCurve({{0, row.loftLow + 3}, {1, row.loftLow}});
        base.loftCurveMid = PolylineCurve({{0, row.loftMid + 3}, {1, row.loftMid}});
        base.loftCurveHigh = PolylineCurve({{0, row.loftHigh + 3}, {1, row.loftHigh}});
        base.backspinRPM = row.backspinRPM;
        base.groundBackspinRPM = row.groundBackspinRPM;
        base.nudgeCurve = PolylineCurve({{0, 0.6f}, {1, 2.5f}});
        base.executeTuning.needleSpeed = row.needleSpeed;
        base.executeTuning.rainbowWidth = row.rainbowWidth;
        // Softer shots spin less: backspin falls to half at no power, side spin to three tenths.
        club.powerToBackSpinRatio = PolylineCurve({{0, 0.5f}, {1, 1}});
        club.powerToSideSpinRatio = PolylineCurve({{0, 0.3f}, {1, 1}});
        if (row.vis == EClubVisState::Wedge) {
            // Out of the sand the wedge flies shorter and higher.
            ClubAltTuning sand;
            // Copies the shared part of the finished base, spins, needle and outer lofts included.
            // It has to come after the base is filled and before the changes below, which it would
            // otherwise overwrite.
            static_cast<ClubSubTuning&>(sand) = base;
            sand.surfaceTypes = {ESurfaceType::Sand};
            // Down from 110 yards, while the middle loft rises from 47 and 44 to 52 and 48 at the
            // two ends. The low and high lofts stay as on grass.
            sand.maxDistYds = 70;
            sand.loftCurveMid = PolylineCurve({{0, 52}, {1, 48}});
            club.altTunings.push_back(sand);
        }
        library.clubs.push_back(club);
    }
    // Run once over the complete list, after the last club is in.
    library.OnValidate();
    return library;
}

// Fills the curves and numbers that belong to no single club or surface.
GameTuning MakeGameTuning() {
    GameTuning tuning;
    // Passes its input through unchanged between -1 and 1; the two spin curves below halve theirs.
    tuning.twistToTwistAngle = PolylineCurve({{-1, -1}, {1, 1}});
    tuning.executeAimToSpin = PolylineCurve({{-1, -0.5f}, {1, 0.5f}});
    tuning.executeErrorToAngle = PolylineCurve({{-1, -1}, {1, 1}});
    tuning.executeErrorToSpin = PolylineCurve({{-1, -0.5f}, {1, 0.5f}});
    // A miss costs power: an error of 0.5 keeps 0.9 of it, a full error 0.8.
    tuning.executeErrorToPowerCoef = PolylineCurve({{0, 1}, {1, 0.8f}});
    // Steeper ground adds loft in proportion, 4 at a slope of 15 and 8 at 30.
    tuning.groundThetaToAdditionalLoft = PolylineCurve({{0, 0}, {30, 8}});
    // Falls in a straight line, so half way along the limit is 1.15.
    tuning.puttingCaptureSpeedCurve = PolylineCurve({{0, 1.6f}, {1, 0.7f}});
    tuning.cameraHeightToOOBWidth = PolylineCurve({{0, 0.15f}, {100, 1.5f}});
    tuning.cameraHeightToOOBZOffset = PolylineCurve({{0, 0}, {100, 2}});
    tuning.adjustTrajectorySteps = 6;
    tuning.adjustTrajectoryNonLinearityCoef = 1;
    tuning.puttingInitialRollTime = 0;
    // The second shot camera: a metre and a twentieth of the shot's length to the side and back, half a metre up.
    tuning.cameraBOffsetAdd = 1;
    // For a shot of 100 metres the offset comes to 1 + 0.05 x 100 = 6 metres.
    tuning.cameraBOffsetMul = 0.05f;
    tuning.cameraBOffsetBackCoef = 1;
    tuning.cameraBHeight = 0.5f;
    return tuning;
}

// Row i fills entry i of the library. The rows come in four groups of three: rings paid for a
// bounce, for a fly-through, for a stop, and the combo rings paid for all three. A pair of zeros
// means that way of scoring pays nothing.
TargetTuningLibrary MakeTargetTuningLibrary() {
    // Rings shrink and pay more from the first rank to the third; a combo ring pays a little for everything. The
    // centre of a ring pays the top of its range, the rim the bottom.
    struct Row {
        float radius;
        float bounceMin, bounceMax, flyMin, flyMax, stopMin, stopMax;
    };
    static const Row kRows[kTargetTypeCount] = {
        {9, 100, 250, 0, 0, 0, 0},       {7, 200, 400, 0, 0, 0, 0},        {5, 300, 600, 0, 0, 0, 0},
        {10, 0, 0, 100, 200, 0, 0},      {8, 0, 0, 150, 300, 0, 0},        {6, 0, 0, 250, 450, 0, 0},
        {10, 0, 0, 0, 0, 150, 300},      {8, 0, 0, 0, 0, 250, 500},        {6, 0, 0, 0, 0, 400, 800},
        {9, 80, 160, 60, 120, 120, 240}, {7, 120, 240, 90, 180, 180, 360}, {5, 180, 360, 120, 240, 260, 520},
    };
    TargetTuningLibrary library;
    for (int i = 0; i < kTargetTypeCount; ++i) {
        const Row& row = kRows[i];
        // The entries already exist and are filled in place by index, where the other libraries
        // grow by pushing.
        TargetTuning& tuning = library.targetTunings[size_t(i)];
        tuning.radius = row.radius;
        tuning.bounceValueMin = row.bounceMin;
        tuning.bounceValueMax = row.bounceMax;
        tuning.flythroughValueMin = row.flyMin;
        tuning.flythroughValueMax = row.flyMax;
        tuning.stopValueMin = row.stopMin;
        tuning.stopValueMax = row.stopMax;
    }
    // The share of the range paid, by distance from the centre as a part of the radius. Half way
    // out on the first ring, worth 100 to 250, that is 100 + 0.5 x 150 = 175.
    library.radiusCoefToValue = PolylineCurve({{0, 1}, {1, 0}});
    // Comes last, when both the entries and the value curve are set.
    library.Validate();
    return library;
}

}  // namespace Tivra3PrimeGolf
