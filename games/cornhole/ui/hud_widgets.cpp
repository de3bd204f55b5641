/*
 * Drives the turn markers, the round counter and the score from the world's change events, with
 * short animations run in the components' own updates. The two displays receive no events until
 * `Listen` finds a world, so the world must be set before that call. A round change rebuilds the
 * marker rows, and a turn change then only switches the markers already there; a missing round,
 * row or marker is skipped. The score keeps the number shown apart from the number it is heading
 * for, so that a new count starts from wherever the last one stood.
 */
#include "games/cornhole/ui/hud_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/graphic.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

namespace {

void Activate(tivra::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

bool OffScreenState(EState s) {
    return s == EState::Init || s == EState::Ready || s == EState::StartScreen || s == EState::StartScreenComplete ||
           s == EState::Fini;
}

constexpr float kChangeLength = 0.25f;

}  // namespace

// --- Turn markers -------------------------------------------------------------------------------------------------

void TurnMarker::SetIsUsed(bool used) {
    // The colour is written on every call, even without a change, so that a new marker, whose
    // `isUsed` starts false, still gets its unused colour.
    if (tivra::Graphic* g = baseImage.TryGet()) {
        g->color = used ? usedColor : unusedColor;
    }
    // Only a real change puts out the highlight and starts the pop, so the displays can repeat the
    // same value for a whole row without setting it moving.
    if (used != isUsed) {
        isUsed = used;
        Activate(HighlightObject.TryGet(), false);
        change = 0;
    }
}

void TurnMarker::EnableTurnHighlight() {
    tivra::SceneObject* h = HighlightObject.TryGet();
    if (h && !h->ActiveSelf()) {
        h->SetActive(true);
        change = 0;
    }
}

void TurnMarker::OnUpdate() {
    if (change < 0) {
        return;
    }
    change += tivra::Time::DeltaTime();
    const float t = std::min(change / kChangeLength, 1.0f);
    // Half a sine wave swells the marker and brings it back: at 0.125 s, t is 0.5 and the scale
    // peaks at 1.5.
    Owner().SetLocalScale(1 + 0.5f * std::sin(3.14159265f * t));
    if (t >= 1) {
        change = -1;
        // The sine at the end is only nearly zero, so the resting scale is set exactly.
        Owner().SetLocalScale(1.0f);
    }
}

// --- The round and its turns --------------------------------------------------------------------------------------

void RoundTurnDisplay::Listen() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    w->Delegates().GameControllerStateChanged.Add(this, [this](EState s) { OnState(s); });
    w->State().RoundIndex.Changed.Add(this, [this](int r) {
        CHWorld* cw = world.TryGet();
        if (tivra::Label* text = RoundTxt.TryGet(); text && cw) {
            text->SetText(tivra::Format("{0}/{1}", r + 1, cw->Config().RoundsPerGame.UnprotectedValue()));
        }
        Rebuild();
    });
    w->State().TurnIndex.Changed.Add(this, [this](int t) { OnTurnIndexChanged(t); });
}

void RoundTurnDisplay::OnState(EState s) {
    CHWorld* w = world.TryGet();
    const bool tutorial = w && w->gameController && w->gameController->IsInTutorial;
    // After a throw the current turn counts as used too, without waiting for the turn index to
    // move on. The display's visibility is left as it was.
    if (s == EState::PostThrow || s == EState::PostOpponentThrow) {
        MarkUsedThrough(w ? w->State().TurnIndex.Get() : 0);
        return;
    }
    if ((s == EState::BeforeFirstRound || s == EState::RoundStart) && w) {
        if (tivra::Label* text = RoundTxt.TryGet()) {
            text->SetText(tivra::Format("{0}/{1}", w->State().RoundIndex.Get() + 1,
                                        w->Config().RoundsPerGame.UnprotectedValue()));
        }
        Rebuild();
    }
    Activate(&Owner(), !OffScreenState(s) && !tutorial);
}

void RoundTurnDisplay::Rebuild() {
    for (tivra::SceneObject* row : {PlayerMarkerParent.TryGet(), OpponentMarkerParent.TryGet()}) {
        if (row) {
            for (size_t i = 0; i < row->ChildCount(); ++i) {
                tivra::SceneObject* child = row->Child(i);
                // Out of the row's layout now; gone at the frame's end.
                child->SetActive(false);
                tivra::Destroy(child);
            }
        }
    }
    // The lists are emptied before the early return below, so that without a round no destroyed
    // marker stays listed.
    PlayerMarkers.clear();
    OpponentMarkers.clear();
    CHWorld* w = world.TryGet();
    const RoundData* round = w ? w->State().CurrentRound() : nullptr;
    if (!round || round->Turns.empty() || !makeMarker) {
        return;
    }
    auto rowOf = [&](EOwner o) {
        return o == EOwner::Player ? PlayerMarkerParent.TryGet() : OpponentMarkerParent.TryGet();
    };
    const EOwner first = round->Turns.front().Owner;
    const EOwner second = first == EOwner::Player ? EOwner::Opponent : EOwner::Player;
    // The side that throws second starts half a step in, so the rows read in throwing order.
    if (tivra::SceneObject* row = rowOf(second)) {
        makeMarker(row, nullptr);
    }
    for (const TurnData& turn : round->Turns) {
        tivra::SceneObject* row = rowOf(turn.Owner);
        TurnMarker* marker = row ? makeMarker(row, &turn.Owner) : nullptr;
        if (marker) {
            (turn.Owner == EOwner::Player ? PlayerMarkers : OpponentMarkers).emplace_back(marker);
        }
    }
    if (tivra::SceneObject* row = rowOf(first)) {
        makeMarker(row, nullptr);
    }
    // New markers start unused and without a highlight, so the current turn is applied to them
    // again.
    OnTurnIndexChanged(w->State().TurnIndex.Get());
}

// Each side's list holds only its own markers, so a turn's place in it is the number of earlier
// turns by the same side. With turns going player, opponent, player, opponent, turn 3 has one
// opponent turn before it and gives the opponent's second marker. A turn outside the round, or a
// place past the list's end, gives null.
TurnMarker* RoundTurnDisplay::MarkerOfTurn(int turn) {
    CHWorld* w = world.TryGet();
    const RoundData* round = w ? w->State().CurrentRound() : nullptr;
    if (!round || turn < 0 || turn >= int(round->Turns.size())) {
        return nullptr;
    }
    const EOwner owner = round->Turns[size_t(turn)].Owner;
    int k = 0;
    for (int i = 0; i < turn; ++i) {
        k += round->Turns[size_t(i)].Owner == owner ? 1 : 0;
    }
    auto& list = owner == EOwner::Player ? PlayerMarkers : OpponentMarkers;
    return k < int(list.size()) ? list[size_t(k)].TryGet() : nullptr;
}

void RoundTurnDisplay::OnTurnIndexChanged(int t) {
    CHWorld* w = world.TryGet();
    const RoundData* round = w ? w->State().CurrentRound() : nullptr;
    if (!round) {
        return;
    }
    for (int i = 0; i < int(round->Turns.size()); ++i) {
        TurnMarker* marker = MarkerOfTurn(i);
        if (!marker) {
            continue;
        }
        if (i == t) {
            marker->EnableTurnHighlight();
        }
        // Turns before t are used, while t itself and the later ones are not.
        marker->SetIsUsed(i < t);
    }
}

// Unlike `OnTurnIndexChanged`, this includes the given turn: 2 marks turns 0, 1 and 2, where the
// other marks only 0 and 1.
void RoundTurnDisplay::MarkUsedThrough(int turn) {
    CHWorld* w = world.TryGet();
    const RoundData* round = w ? w->State().CurrentRound() : nullptr;
    for (int i = 0; round && i < int(round->Turns.size()); ++i) {
        if (TurnMarker* marker = MarkerOfTurn(i)) {
            marker->SetIsUsed(i <= turn);
        }
    }
}

// --- The score ----------------------------------------------------------------------------------------------------

void ScoreDisplay::Listen() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    w->Delegates().GameControllerStateChanged.Add(this, [this](EState s) { OnState(s); });
    w->State().ScoreDisplayed.Changed.Add(this, [this](int s) { OnScore(s); });
}

void ScoreDisplay::OnState(EState s) {
    if (OffScreenState(s)) {
        Reset(0);
    }
}

void ScoreDisplay::Reset(int n) {
    if (tivra::Label* text = ScoreTxt.TryGet()) {
        text->SetText(tivra::Format("{0:N0}", n));
    }
    // A timer of 1 means that no count runs, so a reset also ends one under way.
    timer = 1;
    displayScore = currentScore = prevScore = n;
}

void ScoreDisplay::OnScore(int s) {
    // The count starts from the number on screen, not from the last target, so a score that
    // arrives in mid-count causes no jump.
    prevScore = displayScore;
    // The gap between ticks depends on the points still to count, and is 0.05 s if the curve has
    // no keys.
    countupInterval = ScoreCountupPointsToInterval.Empty()
                          ? 0.05f
                          : ScoreCountupPointsToInterval.Evaluate(float(std::abs(s - displayScore)));
    timer = 0;
    currentScore = s;
}

void ScoreDisplay::OnUpdate() {
    if (timer >= 1 || (paused && paused())) {
        return;
    }
    CHWorld* w = world.TryGet();
    const double now = tivra::Time::RealtimeSinceStartup();
    if (w && now > nextSoundTime) {
        w->PlaySound("ScoreCountup");
        // The jitter spreads evenly around the interval: a `ScoreCountupRand` of 0.02 shifts a
        // tick by up to 0.01 s either way.
        const float jitter =
            TivProto::ProtoUtility::RandomFloat(w->SecondaryStream(), -ScoreCountupRand / 2, ScoreCountupRand / 2);
        nextSoundTime = now + double(countupInterval + jitter);
    }
    // The timer runs at twice the clock, so it reaches 1 after half a second.
    timer += 2 * tivra::Time::DeltaTime();
    // From 10 to 16, a timer of 0.5 shows 10 + int(6 * 0.5) = 13. The clamp keeps a long last
    // frame from overshooting the target.
    displayScore = prevScore + int(float(currentScore - prevScore) * std::clamp(timer, 0.0f, 1.0f));
    if (tivra::Label* text = ScoreTxt.TryGet()) {
        text->SetText(tivra::Format("{0:N0}", displayScore));
    }
}

}  // namespace Tivra3PrimeCornhole
