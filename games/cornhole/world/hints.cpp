/*
 * Builds the fixed table of coaching hints and holds the tests that decide whether one applies.
 * Make fills a library with tunings, which say when a hint is due and how it is tracked, and with
 * messages, which say what the tooltip reads and where it points; the two lists are joined only by
 * the hint type. ShippedHintTuning builds that library once and hands out the same one afterwards.
 * The HintConstraint tests are pure functions of the numbers passed in, while SpaceHint also
 * updates a turn number that its caller keeps.
 */
#include "games/cornhole/world/hints.h"

namespace Tivra3PrimeCornhole {

namespace {

using H = EHintType;
using C = EHintConstraintType;
using L = ETutorialLocation;
using O = EToolTipOrientation;

// Makes a tuning tied to a span of games and one exact round and turn, all counted from 1.
// RequiresHigherRatio keeps its default of false, so atMostRatio is a ceiling: with 0.25, a player
// at 0.2 qualifies and one at 0.3 does not.
HintTuning Sequence(const char* name, H type, int startGame, int endGame, int round, int turn, float atMostRatio,
                    HintSequenceTrackAction track) {
    // Designated initializers must follow the order in which HintTuning declares its fields, so
    // moving a field there breaks this line and the similar ones in Make.
    HintTuning t{.Name = name, .Type = type, .ConstraintType = C::SpecificGame, .TrackAction = track};
    t.Constraint.StartGame = startGame;
    t.Constraint.EndGame = endGame;
    t.Constraint.Round = round;
    t.Constraint.Turn = turn;
    t.Constraint.CheckRatio = true;
    t.Constraint.RequiredRatio = atMostRatio;
    return t;
}

// Gives every hint type except Off exactly one tuning and one message. Both lookups return the
// first match, so a second entry for a type would never be found through them.
HintTuningLibrary Make() {
    HintTuningLibrary lib;
    // Done once the player has done it in half of the next two turns.
    const HintSequenceTrackAction twoTurns{.TurnsToTrack = 2, .SuccessRatio = 0.5f};
    // One turn with a ratio of 1 means the tracked value has to rise by a full 1 within that turn.
    const HintSequenceTrackAction once{.TurnsToTrack = 1, .SuccessRatio = 1, .UseTrackedValue = false};
    lib.Tunings = {
        Sequence("High throws early on", H::HighThrow, 1, 3, 1, 2, 0.25f, twoTurns),
        Sequence("The stance", H::PitchSlider, 1, 4, 2, 1, 0.1f, twoTurns),
        Sequence("Spin", H::Spin, 2, 6, 1, 3, 0.1f, twoTurns),
        Sequence("Cut throws", H::CutThrow, 3, 8, 2, 2, 0.1f, twoTurns),
        Sequence("Moving the aim", H::AimTargetMove, 1, 3, 1, 4, 0.2f, twoTurns),
        Sequence("Low throws", H::LowThrow, 2, 6, 2, 3, 0.15f, twoTurns),
    };
    // From the third game, a player who seldom moves a bag of his own on: a bump or a push scores too.
    HintTuning assist{
        .Name = "Pushing a bag", .Type = H::AssistRatio, .ConstraintType = C::ErrorCheck, .TrackAction = twoTurns};
    assist.Constraint.MinGamesPlayed = 3;
    assist.Constraint.CheckRatio = true;
    assist.Constraint.RequiredRatio = 0.03f;
    // ErrorValid does not read this flag, so a caller has to test for such a bag itself.
    assist.Constraint.RequirePotentialBagToHole = true;
    lib.Tunings.push_back(assist);
    // A player whose cut throws often leave without their spin.
    HintTuning cutSpin{.Name = "Spinning a cut throw",
                       .Type = H::FailCutSpinThrow,
                       .ConstraintType = C::ErrorCheck,
                       .TrackAction = {.TurnsToTrack = 2, .SuccessRatio = 0.5f, .RequiresHigherRatio = false}};
    cutSpin.Constraint.MinGamesPlayed = 2;
    cutSpin.Constraint.CheckRatio = true;
    cutSpin.Constraint.RequiredRatio = 0.4f;
    // The two RequiresHigherRatio flags of this tuning point opposite ways: the hint applies at a
    // failure ratio of 0.4 or more, while its tracking looks for a low ratio.
    cutSpin.Constraint.RequiresHigherRatio = true;
    lib.Tunings.push_back(cutSpin);
    HintTuning bad{.Name = "Bad releases",
                   .Type = H::BadThrows,
                   .IgnoreAfterTrack = false,
                   .ConstraintType = C::ErrorCheck,
                   .TrackAction = {.TurnsToTrack = 2, .SuccessRatio = 1, .UseTrackedValue = false}};
    // CheckRatio stays off and no minimum of games is set, so two failures in a row are the sole
    // condition, even in a player's first game.
    bad.Constraint.FailAttemptsInARow = 2;
    lib.Tunings.push_back(bad);
    HintTuning flip{
        .Name = "The smooth side", .Type = H::FlipBag, .ConstraintType = C::ErrorCheck, .TrackAction = once};
    flip.Constraint.MinGamesPlayed = 2;
    // The limit is a ceiling here too, so a ratio of 0 passes once two games are played.
    flip.Constraint.CheckRatio = true;
    flip.Constraint.RequiredRatio = 0.02f;
    lib.Tunings.push_back(flip);
    // From the third game, a player who stands at the aim without moving the ring: it can go anywhere on the board.
    // It goes first among the aim's idle hints once it applies, and is done as soon as the ring moves.
    HintTuning aimIdle{
        .Name = "Moving the ring", .Type = H::AimIdle, .ConstraintType = C::IdleTime, .TrackAction = once};
    aimIdle.Constraint.MinGamesPlayed = 2;
    aimIdle.Constraint.IdleTime = 9;
    aimIdle.Constraint.GameState = EState::AimingIdle;
    lib.Tunings.push_back(aimIdle);
    HintTuning idle{
        .Name = "Standing at the aim", .Type = H::ThrowIdle, .ConstraintType = C::IdleTime, .TrackAction = once};
    // MinGamesPlayed stays 0, which leaves this hint open to newcomers who do not yet meet the
    // minimum of the AimIdle tuning.
    idle.Constraint.IdleTime = 12;
    idle.Constraint.GameState = EState::AimingIdle;
    lib.Tunings.push_back(idle);

    // These entries are filled by position, so they depend on the field order of HintMessage; the
    // omitted last field, ShowFingerPointerA, stays false.
    lib.HintMessages = {
        {"High",
         H::HighThrow,
         "Pull the handle further down for a high, soft toss that stops where it lands",
         EState::ThrowIdle,
         L::PullBoxTop,
         O::Above,
         {0, 40}},
        {"Stance",
         H::PitchSlider,
         "Slide to throw from another spot in the box and find a clear line",
         EState::AimingIdle,
         L::PitchSlider,
         O::Above,
         {0, 30}},
        {"Spin",
         H::Spin,
         "Flick sideways as you let go to spin the bag flat and steady",
         EState::ThrowIdle,
         L::PullHandle,
         O::Above,
         {0, 60}},
        {"Cut",
         H::CutThrow,
         "Lean the pull left or right to cut the bag around a blocker",
         EState::ThrowIdle,
         L::PullHandle,
         O::Above,
         {0, 60}},
        {"Bad",
         H::BadThrows,
         "Let go as the marker crosses the middle of the gate",
         EState::ThrowH1,
         L::Gate,
         O::Above,
         {0, 40}},
        {"Flip",
         H::FlipBag,
         "Flip the bag: its smooth side slides, its sticky side stops",
         EState::ThrowIdle,
         L::PullBoxTop,
         O::Above,
         {0, 40}},
        {"Aim",
         H::AimTargetMove,
         "Drag the ring over the board to choose where the bag lands",
         EState::AimingIdle,
         L::AimPoint,
         O::Above,
         {0, 40}},
        {"Low",
         H::LowThrow,
         "A short pull throws low and fast: the bag slides on after it lands",
         EState::ThrowIdle,
         L::PullBoxTop,
         O::Above,
         {0, 40}},
        {"Push",
         H::AssistRatio,
         "A bag of yours lies short of the hole: land on it to push it in",
         EState::AimingIdle,
         L::BoardTop,
         O::Above,
         {0, 40}},
        {"CutSpin",
         H::FailCutSpinThrow,
         "On a cut throw, flick at a slant too so the bag spins around the blocker",
         EState::ThrowIdle,
         L::PullHandle,
         O::Above,
         {0, 60}},
        {"AimIdle",
         H::AimIdle,
         "Drag the ring to a clear spot on the board, away from the bags",
         EState::AimingIdle,
         L::AimPoint,
         O::Above,
         {0, 40}},
        {"Throw",
         H::ThrowIdle,
         "Aim set? Press the throw button",
         EState::AimingIdle,
         L::ThrowButton,
         O::Above,
         {0, 56}},
    };
    return lib;
}

}  // namespace

// The names stand in enum order and are indexed by the enum's value. A new type needs its name at
// the same position, or the later ones shift and the last index runs past the array. Since the
// stored flags are spelled with these names, renaming one changes its key.
const char* HintTypeName(EHintType type) {
    static constexpr const char* kNames[] = {"Off",       "AimIdle",       "ThrowIdle",       "HighThrow",   "LowThrow",
                                             "CutThrow",  "AimTargetMove", "AssistRatio",     "PitchSlider", "Spin",
                                             "BadThrows", "FlipBag",       "FailCutSpinThrow"};
    const int i = int(type);
    // _NUM and _INVALID are caught here as well, since neither has a name.
    if (i < 0 || i >= int(EHintType::_NUM)) {
        OutOfRange("HintManager.EHintType", i);
    }
    return kNames[i];
}

// Both directions include the limit, so a ratio exactly equal to RequiredRatio passes either way.
bool HintConstraint::RatioPasses(float ratio) const {
    return RequiresHigherRatio ? ratio >= RequiredRatio : ratio <= RequiredRatio;
}

// Takes games, round and turn counted from 0 and compares them with limits counted from 1. With
// StartGame 2 and EndGame 6, games from 1 to 5 pass; Round 1 and Turn 3 need roundIndex 0 and turn
// 2.
bool HintConstraint::SequenceValid(int games, int roundIndex, int turn, float ratio) const {
    return StartGame - 1 <= games && games <= EndGame - 1 && Round == roundIndex + 1 && Turn == turn + 1 &&
           (!CheckRatio || RatioPasses(ratio));
}

// A games limit below 1 means no limit on that side. Within the limits, either a long enough run
// of failures or a passing ratio is enough; a constraint that sets neither FailAttemptsInARow nor
// CheckRatio never passes.
bool HintConstraint::ErrorValid(int games, int failsInARow, float ratio) const {
    return (MinGamesPlayed < 1 || games >= MinGamesPlayed) && (MaxGamesPlayed < 1 || games <= MaxGamesPlayed) &&
           ((FailAttemptsInARow > 0 && failsInARow >= FailAttemptsInARow) || (CheckRatio && RatioPasses(ratio)));
}

// Searches all tunings, not just those for a specific game, and returns null when none has the
// type, as for Off. The pointer leads into the vector, so it holds only while Tunings is left
// unchanged.
const HintTuning* HintTuningLibrary::GetHintSequence(EHintType type) const {
    for (const HintTuning& t : Tunings) {
        if (t.Type == type) {
            return &t;
        }
    }
    return nullptr;
}

const HintMessage* HintTuningLibrary::GetHintMessage(EHintType type) const {
    for (const HintMessage& m : HintMessages) {
        if (m.Type == type) {
            return &m;
        }
    }
    return nullptr;
}

// The local static is built on the first call and lives until the program ends, so pointers to its
// tunings and messages can be kept across scenes.
const HintTuningLibrary& ShippedHintTuning() {
    static const HintTuningLibrary kShipped = Make();
    return kShipped;
}

// lastErrorHintTurn belongs to the caller and is written only when a hint passes, BadThrows
// included. Off returns early, so a turn with nothing to offer leaves it untouched.
EHintType SpaceHint(EHintType hint, int turn, int& lastErrorHintTurn, int threshold) {
    if (hint == EHintType::Off) {
        return hint;
    }
    // A stored turn below 1 counts as no hint yet, so after a hint on turn 0 the next one passes
    // whatever the threshold.
    if (hint == EHintType::BadThrows || lastErrorHintTurn < 1 || turn - lastErrorHintTurn < threshold) {
        lastErrorHintTurn = turn;
        return hint;
    }
    return EHintType::Off;
}

}  // namespace Tivra3PrimeCornhole
