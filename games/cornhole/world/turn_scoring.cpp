// A turn scored once every bag rests: each bag's facts gathered in field order for the rules' tally, then the
// points, the panel and the game's results.
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/crowd.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/hint_manager.h"
#include "games/cornhole/world/opponent_emotes.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

namespace {

// The bag of the turn's throw touched the previous throw's bag, or a bag that one touched and that has moved since.
bool WasBlockedByPlayerBag(const Bag& bag, const TurnData& current, const TurnData* previous,
                           const std::vector<tivra::Ref<Bag>>& all) {
    // Only the bag thrown this turn can count as blocked, and only when an earlier throw is there
    // to compare with and the current throw is a scoring one.
    if (IdKey(bag.Id()) != current.Throw.Bag || !previous || !current.Throw.IsScoringThrow) {
        return false;
    }
    const Bag* prevBag = nullptr;
    for (const auto& ref : all) {
        if (const Bag* b = ref.TryGet(); b && IdKey(b->Id()) == previous->Throw.Bag) {
            prevBag = b;
        }
    }
    if (!prevBag) {
        return false;
    }
    if (bag.Collided(*prevBag)) {
        return true;
    }
    // The indirect case: the previous bag pushed a third bag, and this throw ran into that one.
    // The third bag must also have moved since last turn; touching one that stayed put doesn't
    // count.
    for (const auto& touched : prevBag->BagsCollidedWith) {
        const Bag* t = touched.TryGet();
        if (t && bag.Collided(*t) && t->WasMovedFromLastTurn()) {
            return true;
        }
    }
    return false;
}

// The turn's own bag went in, aimed at the hole itself.
bool WasAirmailThrow(const Bag& bag, const ThrowData& t, const Board* board, const GameTuning& tuning) {
    if (IdKey(bag.Id()) != t.Bag || !board || !board->MainBoardRoot) {
        return false;
    }
    const tivra::SceneObject& root = *board->MainBoardRoot;
    const Vec3 p = root.InverseTransformPoint(t.ThrowPoint());
    const Vec3 l = root.LocalPosition();
    const float o = tuning.BoardHoleOffset();
    const float r = tuning.BoardHoleRadius();
    const float dz = l.z + o - p.z;
    // Squared distances are compared, so no root is needed, and a point exactly on the radius is
    // outside. Only the aim is tested here; where the bag ended up travels separately in the
    // facts' state.
    return (l.x - p.x) * (l.x - p.x) + l.y * l.y + dz * dz < r * r;
}

}  // namespace

void GameController::UpdateScore() {
    CHWorld& w = W();
    GameState& gs = w.State();
    TurnData* turn = gs.CurrentTurn();
    if (!turn) {
        return;
    }
    // The first turn of a round has no previous turn, so blocking and the comparison of bag states
    // start fresh there. A turn marked IsScoreDisconnect never looks at the real history: it uses
    // the tutorial's fake turn, or none if that isn't set.
    const TurnData* previous = nullptr;
    if (turn->IsScoreDisconnect) {
        previous = Tutorial_FakePrevTurn ? &*Tutorial_FakePrevTurn : nullptr;
    } else if (gs.TurnIndex.Get() > 0) {
        previous = &gs.CurrentRound()->Turns[size_t(gs.TurnIndex.Get() - 1)];
    }
    // Cleared first so that scoring the same turn again doesn't append a second set. A bag that is
    // gone is skipped for both lists, so entry i of the states and entry i of the facts describe
    // the same bag.
    turn->BagScoreStates.clear();
    std::vector<BagScoreFacts> facts;
    for (auto& ref : AllBags) {
        Bag* bag = ref.TryGet();
        if (!bag) {
            continue;
        }
        turn->BagScoreStates.push_back(bag->ScoreState());
        BagScoreFacts f;
        f.owner = bag->owner;
        f.state = bag->ScoreState();
        f.hangerChanged = bag->CheckHangerChange();
        f.isHanger = bag->IsHanger;
        f.hasBeenBumped = bag->HasBeenBumped;
        f.wasBlockedByPlayerBag = WasBlockedByPlayerBag(*bag, *turn, previous, AllBags);
        f.wasAirmailThrow = WasAirmailThrow(*bag, turn->Throw, w.TargetBoard(), w.Tuning());
        facts.push_back(f);
    }
    TurnScoreBlob blob = AggregateScoringEvents(facts, previous ? &previous->BagScoreStates : nullptr, turn->Owner,
                                                [](const std::string& text) { tivra::Log::Error(text); });
    ApplyCombo(blob);
    DataLockerState& run = w.RunState();
    const int round = gs.RoundIndex.Get();
    // Read before ScoreTurn gets the run data, because the combo panel is given the scores as they
    // stood before this turn.
    const int roundBefore = run.RoundScores.Get(round);
    const int totalBefore = run.TotalScore.Get();
    ScoreTurn(blob, w.Tuning(), run, round, [&](int total) { w.Anticheat.ReportScoreChange(total); });
    lastBlob = blob;
    if (blob.scoringEventCount > 0) {
        w.View().ComboPanelEnter(blob, roundBefore, totalBefore);
    } else {
        // With no scoring event there is no panel, so the shown score is set at once. It never
        // goes below zero: a total of -3 is shown as 0.
        gs.ScoreDisplayed.Set(std::max(0, run.TotalScore.Get()));
    }
    if (!IsInTutorial) {
        if (OpponentEmoteController* emotes = w.opponentEmotes.TryGet()) {
            emotes->TriggerEmote(blob);
        }
        if (VoiceOverController* vo = w.voiceOver.TryGet()) {
            vo->TriggerEventVO(blob, turn->Owner);
        }
        if (CrowdController* crowd = w.crowd.TryGet()) {
            crowd->EveryoneReact(blob);
        }
        if (HintManager* hints = w.hints.TryGet()) {
            hints->TrackTurnScoreBlob(blob);
        }
        results.Accumulate(blob);
    }
    // Left until last because the facts above are read from the bags. It also runs in the
    // tutorial, unlike the reactions and results.
    for (auto& ref : AllBags) {
        if (Bag* bag = ref.TryGet()) {
            bag->ClearTurnStates();
        }
    }
}

}  // namespace Tivra3PrimeCornhole
