/*
 * Decides which hint to show, when to open its tooltip and when it has done its job. Listen sorts
 * the tunings into three lists and subscribes to the game's events; from then on state changes
 * drive the rest. At the start of a player turn one hint is chosen from the saved counters and the
 * fails in a row, and it lives in TrackActionInstance until Complete removes it. Player actions
 * raise the counters and reach the tracked hints through RegisterEvent, while RefreshTooltips
 * opens and closes tooltips as the state changes.
 */
#include "games/cornhole/world/hint_manager.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/tutorial_location.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

namespace {

using H = EHintType;

bool IsHigh(EThrowType t) {
    return t == EThrowType::HighCutLeft || t == EThrowType::HighFlat || t == EThrowType::HighCutRight;
}
bool IsLow(EThrowType t) {
    return t == EThrowType::LowCutLeft || t == EThrowType::LowFlat || t == EThrowType::LowCutRight;
}
bool IsFlat(EThrowType t) {
    return t == EThrowType::LowFlat || t == EThrowType::MidFlat || t == EThrowType::HighFlat;
}
// Num and Invalid have to be ruled out by name, as they are not flat either and would pass for
// cuts.
bool IsCut(EThrowType t) {
    return t != EThrowType::Num && t != EThrowType::Invalid && !IsFlat(t);
}

}  // namespace

// Without an SDK the answer is 0, the same as for a counter that was never raised.
int HintManager::Get(const char* key) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(key, 0) : 0;
}

void HintManager::Raise(const char* key) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, sdk->GetLocalStorage().GetInt(key, 0) + 1);
    }
}

// The key is built from the type's name, so a type named Spin is stored under "kSpinHint".
// Renaming a type would lose its saved mark.
bool HintManager::HasShownHint(EHintType type) const {
    return Get(tivra::Format("k{0}Hint", HintTypeName(type)).c_str()) == 1;
}

void HintManager::SetShownHint(EHintType type) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(tivra::Format("k{0}Hint", HintTypeName(type)), 1);
    }
}

// A missing world or controller counts as not being in the tutorial.
bool HintManager::InTutorial() const {
    const CHWorld* w = world.TryGet();
    const GameController* c = w ? w->gameController.TryGet() : nullptr;
    return c && c->IsInTutorial;
}

void HintManager::Listen() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    w->Delegates().GameControllerStateChanged.Add(this, &HintManager::OnGameControllerStateChanged);
    w->Delegates().FlipBag.Add(this, &HintManager::OnFlipBag);
    const int g = GamesCount();
    // The lists keep pointers into library->Tunings, so that container must not be changed after
    // this. Their order is the library's, and it decides which sequence or idle hint wins.
    for (const HintTuning& t : library->Tunings) {
        if (t.Ignore || (t.IgnoreAfterTrack && HasShownHint(t.Type))) {
            continue;
        }
        const HintConstraint& c = t.Constraint;
        switch (t.ConstraintType) {
            case EHintConstraintType::SpecificGame:
                // The tuning counts games from 1 and GamesCount from 0: a range of 1 to 3 accepts
                // counts 0, 1 and 2.
                if (c.StartGame - 1 <= g && g <= c.EndGame - 1) {
                    SequenceHints.push_back(&t);
                }
                break;
            case EHintConstraintType::ErrorCheck:
                // A maximum of 0 or less means no upper limit, and a negative count is taken as 0
                // against the minimum.
                if (std::max(g, 0) >= c.MinGamesPlayed && (c.MaxGamesPlayed <= 0 || g <= c.MaxGamesPlayed)) {
                    ErrorTrackHint.push_back(&t);
                }
                break;
            case EHintConstraintType::IdleTime:
                // Its range of games is checked later, in IdleCheck.
                IdleTimeHints.push_back(&t);
                break;
        }
    }
}

int HintManager::GetTrackValue(EHintType type) const {
    switch (type) {
        case H::HighThrow:
            return HighTypeThrowsCount();
        case H::LowThrow:
            return LowTypeThrowsCount();
        case H::CutThrow:
            return CutTypeThrowsCount();
        case H::AimTargetMove:
            return AimTargetMovedCount();
        case H::AssistRatio:
            return AssistThrowsCount();
        case H::PitchSlider:
            return PitchThrowsCount();
        case H::Spin:
            return SpinThrowsCount();
        case H::BadThrows:
            return BadThrowsCount();
        case H::FlipBag:
            return FlipBagCount();
        case H::FailCutSpinThrow:
            return FailedCutSpinThrowsCount();
        default:
            // Types with no counter of their own yield 1 rather than 0, so their ratio is not
            // zero.
            return 1;
    }
}

float HintManager::GetRatioValue(EHintType type) const {
    const int value = GetTrackValue(type);
    // Failed cut spins are measured against cuts plus failures, so 3 failures beside 5 cuts give
    // 3/8; the other types are measured against all throws. The denominator is held at 1 or more,
    // which avoids a division by zero before the first throw.
    const int denominator = type == H::FailCutSpinThrow ? CutTypeThrowsCount() + value : TotalThrowsCount();
    return float(value) / float(std::max(denominator, 1));
}

// Repeats the filter of Listen because a hint can be marked as shown during the game, after the
// lists were built. The bag near the hole is the one found by the last TrackTurnScoreBlob.
bool HintManager::Usable(const HintTuning& t) const {
    return !t.Ignore && !(t.IgnoreAfterTrack && HasShownHint(t.Type)) &&
           (!t.Constraint.RequirePotentialBagToHole || hasPotentialHoleBag);
}

EHintType HintManager::NextSequenceHint(int games, int round, int turn) const {
    for (const HintTuning* t : SequenceHints) {
        if (t->ConstraintType == EHintConstraintType::SpecificGame && Usable(*t) &&
            t->Constraint.SequenceValid(games, round, turn, GetRatioValue(t->Type))) {
            return t->Type;
        }
    }
    return H::Off;
}

EHintType HintManager::NextErrorHint(int games) const {
    std::vector<EHintType> valid;
    for (const HintTuning* t : ErrorTrackHint) {
        const auto fails = FailsInARow.find(t->Type);
        if (Usable(*t) &&
            t->Constraint.ErrorValid(games, fails == FailsInARow.end() ? 0 : fails->second, GetRatioValue(t->Type))) {
            valid.push_back(t->Type);
        }
    }
    if (valid.empty()) {
        return H::Off;
    }
    // Bad throws come before the other errors, so the random choice below is made only among the
    // rest.
    for (EHintType v : valid) {
        if (v == H::BadThrows) {
            return v;
        }
    }
    // Which of several valid hints is only a presentation choice: the engine's unseeded generator picks it.
    return valid[size_t(tivra::UnseededRandom::Range(0, int(valid.size())))];
}

void HintManager::ChooseNextHint() {
    CHWorld& w = *world;
    const int g = GamesCount();
    // TurnIndex counts both sides' turns. With the sides throwing alternately, halving it numbers
    // the player's own: 0 and 1 give 0, 2 and 3 give 1.
    const int t = w.State().TurnIndex.Get() / 2;
    const EHintType a = NextSequenceHint(g, w.State().RoundIndex.Get(), t);
    const EHintType b = NextErrorHint(g);
    // A sequence hint goes before an error hint, unless the error is bad throws, which wins over
    // everything.
    const EHintType hint = (a == H::Off || b == H::BadThrows) ? b : a;
    TriggerHint(SpaceHint(hint, t, lastErrorHintTurn, library->HintTurnsThreshold));
}

// Finds the scene object a tooltip points at. The scene is searched once, on first use, so
// locations added later are not picked up. The result is null if the location is unknown or its
// object is gone.
tivra::SceneObject* HintManager::Anchor(ETutorialLocation location) {
    if (!locationsRegistered) {
        locationsRegistered = true;
        if (tivra::Scene* scene = Owner().GetScene()) {
            for (TutorialLocation* l : scene->FindComponents<TutorialLocation>(true)) {
                auto [at, added] = Locations.try_emplace(l->Location, tivra::Ref(l));
                if (!added) {
                    TutorialLocation* old = at->second.TryGet();
                    tivra::Log::Error(tivra::Format("Multiple Tutorial Locations with Key: {0}, {1} and {2} ",
                                                    int(l->Location), old ? old->Owner().Path() : std::string(),
                                                    l->Owner().Path()));
                    // Of several locations with the same key, the last one found is used.
                    at->second = tivra::Ref(l);
                }
            }
        }
    }
    const auto at = Locations.find(location);
    TutorialLocation* l = at == Locations.end() ? nullptr : at->second.TryGet();
    return l ? &l->Owner() : nullptr;
}

// Starts tracking a hint, at most once at a time for each type. A hint without a tuning or a
// message is dropped, as is a once-per-game hint that has already been triggered in this game.
void HintManager::TriggerHint(EHintType type) {
    if (type == H::Off || TrackActionInstance.count(type)) {
        return;
    }
    const HintTuning* tuning = library->GetHintSequence(type);
    const HintMessage* message = library->GetHintMessage(type);
    if (!tuning || (tuning->ShowOnlyOncePerGame && HintShownOnGame.count(type)) || !message) {
        return;
    }
    const HintSequenceTrackAction& track = tuning->TrackAction;
    HintTrackActionInstance instance{
        .Type = type,
        .TurnsToTrack = track.TurnsToTrack,
        .StartValue = track.UseTrackedValue ? GetTrackValue(type) : 0,
        .SuccessRatio = track.SuccessRatio,
        .CompareHigher = track.RequiresHigherRatio,
        .RestartIfNotSuccess = track.RestartIfNotSuccess,
        .HideOnRegisterEvent = tuning->HideOnRegisterEvent,
        .ShowUntilRegisterEvent = tuning->ShowUntilRegisterEvent,
        .ShowOnlyOncePerTrack = tuning->ShowOnlyOncePerTrack,
        .ShowOnlyOncePerGame = tuning->ShowOnlyOncePerGame,
        .WaitTurnsToTooltipToShow = track.WaitTurnsToTooltipToShow,
        .UseTrackedValue = track.UseTrackedValue,
        .TooltipLocation = message->Location,
        .GameState = message->GameState,
        .ShowFingerPointerA = message->ShowFingerPointerA,
    };
    instance.CurrentValue = instance.StartValue;
    // Show has to receive the stored entry and not the local copy, because it compares addresses
    // with the other entries and writes the tooltip's number into it.
    HintTrackActionInstance& tracked = TrackActionInstance.emplace(type, instance).first->second;
    // Opens the tooltip straight away if the state already fits. A hint triggered by IdleWait
    // depends on this, since no state change follows to refresh it.
    if (currentState == message->GameState && tracked.WaitTurnsToTooltipToShow == 0) {
        Show(tracked);
    }
    // Marked even if the tooltip has yet to open, for instance while it waits for its state.
    HintShownOnGame.insert(type);
}

void HintManager::Show(HintTrackActionInstance& instance) {
    if (instance.Tooltip) {
        return;
    }
    // Two tooltips must not share a place: if another hint's tip is open there, this one stays
    // closed and gets another chance at a later refresh.
    for (const auto& [type, other] : TrackActionInstance) {
        if (&other != &instance && other.Tooltip && other.TooltipLocation == instance.TooltipLocation) {
            return;
        }
    }
    const HintMessage* message = library->GetHintMessage(instance.Type);
    tivra::SceneObject* target = Anchor(instance.TooltipLocation);
    if (!message || !target) {
        return;
    }
    CHWorld& w = *world;
    w.View().ShowFingerPointers(instance.ShowFingerPointerA, false, false);
    const EHintType type = instance.Type;
    // The callback captures the type and looks the entry up again, because Complete may have
    // erased the entry by the time the tip closes; a captured reference would then dangle.
    instance.Tooltip = w.View().OpenTutorialTip(message->Text, target, message->Orientation, message->Offset, false,
                                                1000000, [this, type] {
                                                    const auto at = TrackActionInstance.find(type);
                                                    if (at != TrackActionInstance.end()) {
                                                        at->second.Tooltip = 0;
                                                    }
                                                });
    instance.HasShowHint = instance.Tooltip != 0;
}

void HintManager::Hide(HintTrackActionInstance& instance) {
    if (instance.Tooltip) {
        const int tip = instance.Tooltip;
        // Zeroed before the tip is closed, so the entry no longer claims an open tooltip whatever
        // the closing call sets off.
        instance.Tooltip = 0;
        world->View().CloseTutorialTip(tip, false);
    }
}

// Brings the tooltips in line with the new state: hints meant for another state are hidden, the
// others are opened unless one of their conditions holds them back. Such a condition only prevents
// opening; it does not close a tip that is already up.
void HintManager::RefreshTooltips(EState state) {
    bool finger = false;
    for (auto& [type, i] : TrackActionInstance) {
        if (state != i.GameState) {
            Hide(i);
            continue;
        }
        const bool skip = i.Completed() ||
                          (i.WaitTurnsToTooltipToShow > 0 && i.CurrentTurns < i.WaitTurnsToTooltipToShow) ||
                          (i.ShowOnlyOncePerTrack && i.CurrentTurns > 0) ||
                          (i.HideOnRegisterEvent && i.HasShowHint && i.EventRegisteredThisTurn) ||
                          (i.ShowUntilRegisterEvent && i.HasEventRegistered) ||
                          (i.HasShowHint && i.CurrentTurns > 0 && i.ShowOnlyOncePerGame && HintShownOnGame.count(type));
        if (!skip) {
            Show(i);
            finger = finger || (i.Tooltip && i.ShowFingerPointerA);
        }
    }
    // The pointers are shared by all hints, so they are set once after the loop: shown if any open
    // tip wants them. Without tracked hints they are left alone.
    if (!TrackActionInstance.empty()) {
        world->View().ShowFingerPointers(finger, false, false);
    }
}

// Reports that the player did what a hint asks for; types not being tracked are ignored, so
// callers need not check. Counters must be raised before this call, because a hint with
// UseTrackedValue reads its progress from them.
void HintManager::RegisterEvent(EHintType type) {
    const auto at = TrackActionInstance.find(type);
    if (at == TrackActionInstance.end()) {
        return;
    }
    HintTrackActionInstance& i = at->second;
    i.CurrentValue = i.UseTrackedValue ? GetTrackValue(type) : i.CurrentValue + 1;
    i.EventRegisteredThisTurn = i.HasEventRegistered = true;
    if (i.Completed()) {
        Complete(type);
    } else if (i.HideOnRegisterEvent) {
        Hide(i);
    }
}

void HintManager::Complete(EHintType type) {
    const auto at = TrackActionInstance.find(type);
    if (at == TrackActionInstance.end()) {
        return;
    }
    // The tip has to close first, as its number is lost with the entry. The saved mark then keeps
    // hints with IgnoreAfterTrack out of later games as well.
    Hide(at->second);
    TrackActionInstance.erase(at);
    SetShownHint(type);
}

void HintManager::EndOfTurn() {
    const TurnData* turn = world->State().CurrentTurn();
    const bool players = turn && turn->Owner == EOwner::Player;
    // Finished types are collected first and completed after the loop, since Complete erases
    // entries from the map being walked.
    std::vector<EHintType> done;
    for (auto& [type, i] : TrackActionInstance) {
        // Only the player's turns count towards TurnsToTrack, while the per-turn event flag below
        // is cleared after the opponent's turns too.
        i.CurrentTurns += players ? 1 : 0;
        i.EventRegisteredThisTurn = false;
        if (i.CurrentTurns >= i.TurnsToTrack && !i.Completed()) {
            // When the turns are used up without success, the hint either starts over or is
            // completed all the same, and so marked as shown.
            if (i.RestartIfNotSuccess) {
                i.StartValue = i.UseTrackedValue ? GetTrackValue(type) : 0;
                i.CurrentTurns = i.CurrentValue = 0;
                i.HasEventRegistered = i.HasShowHint = false;
            } else {
                done.push_back(type);
            }
        }
    }
    for (EHintType type : done) {
        Complete(type);
    }
}

void HintManager::ResetFails(EHintType type) {
    if (auto at = FailsInARow.find(type); at != FailsInARow.end()) {
        at->second = 0;
    }
}

void HintManager::RaiseFails(EHintType type) {
    FailsInARow[type] += 1;
}

void HintManager::OnGameControllerStateChanged(EState state) {
    // Recorded even during the tutorial, as TriggerHint, OnUpdate and IdleWait compare against it.
    currentState = state;
    if (InTutorial()) {
        return;
    }
    CHWorld& w = *world;
    switch (state) {
        case EState::RoundStart:
            // Turn numbers start over with each round, so the last error hint's turn must not
            // carry across.
            lastErrorHintTurn = -1;
            break;
        case EState::BeforePlayerTurn: {
            aimTargetUpdated = flipBagUpdated = pitchPositionUpdated = false;
            // BeginTurn sets CurrentPlayerThrow before it enters this state, so this is the new
            // turn's throw. Its pitch is the baseline OnUpdate compares with.
            const ThrowData* t = w.State().CurrentPlayerThrow.Get();
            pitchAtTurnStart = t ? t->WorkingPitchPosition() : 0;
            ChooseNextHint();
            break;
        }
        case EState::ThrowH1:
            RegisterEvent(H::ThrowIdle);
            break;
        case EState::TurnComplete: {
            EndOfTurn();
            // The index still points at the turn just played; BeginTurn moves it on later. A
            // player turn without any aim movement counts as a fail for that hint.
            const TurnData* turn = w.State().CurrentTurn();
            if (turn && turn->Owner == EOwner::Player) {
                if (aimTargetUpdated) {
                    ResetFails(H::AimTargetMove);
                } else {
                    RaiseFails(H::AimTargetMove);
                }
            }
            break;
        }
        case EState::PreFini:
            // EndGame enters PreFini once, so each finished game is counted once, aborted ones
            // included.
            Raise("kGameCount");
            break;
        default:
            break;
    }
    // Runs after the switch, so a hint chosen or completed above is taken into account within the
    // same state change.
    RefreshTooltips(state);
    IdleCheck(state);
}

void HintManager::OnUpdate() {
    // The first stance change of a player turn, while the player aims or holds the throw.
    if (pitchPositionUpdated || InTutorial() || !world) {
        return;
    }
    if (currentState != EState::AimingIdle && currentState != EState::AimingDrag && currentState != EState::ThrowIdle) {
        return;
    }
    const ThrowData* t = world->State().CurrentPlayerThrow.Get();
    if (t && t->WorkingPitchPosition() != pitchAtTurnStart) {
        // Limits the count to one per turn; the flag is cleared again at BeforePlayerTurn.
        pitchPositionUpdated = true;
        Raise("kPitchThrowCount");
        RegisterEvent(H::PitchSlider);
    }
}

void HintManager::OnFlipBag() {
    if (flipBagUpdated || InTutorial()) {
        return;
    }
    flipBagUpdated = true;
    Raise("kFlipBagCount");
    RegisterEvent(H::FlipBag);
}

void HintManager::OnAimPointWorldChanged() {
    if (aimTargetUpdated) {
        return;
    }
    // Only the first movement of a turn counts. It serves two hints at once and spares the player
    // the fail at TurnComplete.
    aimTargetUpdated = true;
    Raise("kMoveAimTargetCount");
    RegisterEvent(H::AimIdle);
    RegisterEvent(H::AimTargetMove);
}

// Feeds one throw into the counters, the fails in a row and the tracked hints. In each branch the
// counter is raised before RegisterEvent, which may read it back.
void HintManager::TrackThrow(EThrowQuality quality, EThrowType type, float spin, float twist) {
    // Rises for every throw, bad ones included.
    Raise("kGoodThrowCount");
    if (quality == EThrowQuality::Bad) {
        Raise("kBadThrowCount");
        RaiseFails(H::BadThrows);
    } else {
        ResetFails(H::BadThrows);
        // Here the event reported is a throw that was not bad, which is the success this hint
        // waits for.
        RegisterEvent(H::BadThrows);
    }
    if (IsHigh(type)) {
        Raise("kHighThrowCount");
        RegisterEvent(H::HighThrow);
    } else if (IsLow(type)) {
        Raise("kLowThrowCount");
        RegisterEvent(H::LowThrow);
    }
    if (IsCut(type)) {
        Raise("kCutThrowCount");
        RegisterEvent(H::CutThrow);
        ResetFails(H::FailCutSpinThrow);
        RegisterEvent(H::FailCutSpinThrow);
    }
    // The sign is dropped, so spin in either direction counts, and reaching the threshold exactly
    // is enough.
    if (std::fabs(spin) >= library->SpinThreshold) {
        Raise("kSpintThrowCount");
        RegisterEvent(H::Spin);
        ResetFails(H::Spin);
    } else {
        RaiseFails(H::Spin);
    }
    // A flat throw with a strong twist but too little spin counts as a failed cut spin. With
    // thresholds of 0.5 for twist and 0.3 for spin, a twist of 0.9 with a spin of 0.1 qualifies.
    // It is no success, so no event is registered.
    if (IsFlat(type) && std::fabs(twist) > library->CutSpinTwistThreshold && std::fabs(spin) < library->SpinThreshold) {
        Raise("kCutSpinThrowCount");
        RaiseFails(H::FailCutSpinThrow);
    }
}

void HintManager::TrackTurnScoreBlob(const TurnScoreBlob& scoreBlob) {
    if (scoreBlob.playerAssistCount > 0) {
        Raise("kAssitThrowCount");
        RegisterEvent(H::AssistRatio);
    }
    CHWorld& w = *world;
    // Worked out afresh each time: true only if one of the player's bags hangs at the hole or lies
    // within the set distance of it.
    hasPotentialHoleBag = false;
    if (const GameController* c = w.gameController.TryGet()) {
        for (const auto& ref : c->AllBags) {
            const Bag* bag = ref.TryGet();
            if (bag && bag->owner == EOwner::Player &&
                (bag->IsHanger || bag->DistanceToHole <= library->PotentialHoleDistance())) {
                hasPotentialHoleBag = true;
            }
        }
    }
}

void HintManager::IdleCheck(EState state) {
    // Each state change drops the earlier wait, so idle time is counted from the latest change.
    // Only the first matching hint gets to wait.
    IdleCheckCoroutine.Stop();
    const int games = GamesCount();
    for (const HintTuning* t : IdleTimeHints) {
        if (!t->Ignore && !(t->IgnoreAfterTrack && HasShownHint(t->Type)) &&
            t->ConstraintType == EHintConstraintType::IdleTime &&
            (t->Constraint.MinGamesPlayed < 1 || t->Constraint.MinGamesPlayed <= games) &&
            t->Constraint.GameState == state) {
            IdleCheckCoroutine = Start(IdleWait(t->Constraint.IdleTime, state, t->Type));
            return;
        }
    }
}

tivra::Routine HintManager::IdleWait(float seconds, EState state, EHintType type) {
    co_await tivra::WaitSeconds(seconds);
    // Checked again after the wait, because in the tutorial state changes return before IdleCheck
    // and so do not stop a wait already running.
    if (currentState == state && !InTutorial()) {
        TriggerHint(type);
    }
}

}  // namespace Tivra3PrimeCornhole
