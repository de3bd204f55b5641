// Population, rounds and turns with their callouts and camera cuts, clearing the field, and the end of the game by
// completion, abort or time-out with its submission.
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/common/world/finish_with_host.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/tutorial_controller.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

// Lays out what BeginRound and BeginTurn later walk through, so it must run before either of them.
// The deadline, scores and indexes start afresh whether the mode is the tutorial or a full game.
void GameController::PopulateGame(EPopulateMode mode) {
    CHWorld& w = W();
    GameState& gs = w.State();
    PendingEndGameType = EEndgameType::None;
    DataLockerState& run = w.RunState();
    // The deadline is a point on the real-time clock, not a duration: a GameTime of 120 set when
    // the clock reads 40 gives 160.
    run.TimeoutTime.Set(w.Config().GameTime.Get() + tivra::Time::RealtimeSinceStartup());
    run.TotalScore.Set(0);
    gs.ScoreDisplayed.Set(0);
    // Whatever follows the player's throw lets go of it while it still stands: it goes with the old rounds.
    gs.CurrentPlayerThrow.Set(nullptr);
    gs.Rounds.clear();
    const int rounds = mode == EPopulateMode::Tutorial ? 1 : w.Config().Rounds();
    // One score slot per round, zeroed below; FinishWithHost later turns each slot into a line of
    // its own.
    run.RoundScores.Resize(rounds);
    for (int r = 0; r < rounds; ++r) {
        run.RoundScores.Set(r, 0);
    }
    run.TotalScore.Set(0);
    // The namespace is spelled out because the plain name would find this method instead of the
    // free function that generates the rounds.
    Population game =
        Tivra3PrimeCornhole::PopulateGame(mode, w.Config(), *w.aiTuning, w.Tuning(), w.PrimaryRandomStream());
    gs.CurrentPlayerBoardSide.Set(game.playerBoardSide);
    // The jigs may still hold a throw of the last game (the tutorial's): it goes with the old rounds.
    w.playerJig->ForgetThrow();
    w.opponentJig->ForgetThrow();
    w.mainCamera->nearNode.CurrentThrowData = nullptr;
    gs.Rounds = std::move(game.rounds);
    gs.BonusThrows.insert(gs.BonusThrows.end(), game.bonusThrows.begin(), game.bonusThrows.end());
    gs.BonusThrowIndex.Set(0);
    gs.RoundIndex.Set(0);
    gs.TurnIndex.Set(0);
}

void GameController::BeginBeforeFirstRound() {
    CHWorld& w = W();
    w.mainCamera->PreparePan();
    w.mainCamera->SnapTo(MainCameraController::kPan);
    w.PlayMusic("GameMusic");
    SetState(EState::BeforeFirstRound);
}

// Takes bags off the field. With excludeInHand, bags still held stay listed and the jigs keep hold
// of them; without it, the jigs are told to forget theirs as well. The flag for the current turn
// is written on every call, false included, and before any bag is released.
void GameController::ClearBags(bool excludeInHand, bool isScoreDisconnect) {
    CHWorld& w = W();
    if (TurnData* turn = w.State().CurrentTurn()) {
        turn->IsScoreDisconnect = isScoreDisconnect;
    }
    // The survivors are gathered in a new list rather than erased in place; references whose bag
    // is already gone drop out along the way.
    std::vector<tivra::Ref<Bag>> kept;
    for (auto& ref : AllBags) {
        Bag* bag = ref.TryGet();
        if (!bag) {
            continue;
        }
        if (excludeInHand && bag->State() == Bag::EState::InHand) {
            kept.push_back(ref);
            continue;
        }
        bag->Release();
        // A pool's bag stays with its pool, deactivated; one made outside the pools goes.
        if (!bag->poolsManager) {
            tivra::Destroy(&bag->Owner());
        }
    }
    AllBags = kept;
    if (!excludeInHand) {
        w.playerJig->ForgetBag();
        w.opponentJig->ForgetBag();
    }
}

// Clears the field, then starts the next round, or ends the game if an end is pending. The caller
// must have checked that another round exists, since CurrentRound's result is used here without a
// null test; BeginTurn does so before calling with false.
void GameController::BeginRound(bool isFirstRound) {
    CHWorld& w = W();
    GameState& gs = w.State();
    ClearBags(false, false);
    // An end asked for during the last round takes effect here, before the index moves on and
    // before another round is announced.
    if (PendingEndGameType != EEndgameType::None) {
        EndGame(PendingEndGameType);
        return;
    }
    gs.RoundIndex.Set(isFirstRound ? 0 : gs.RoundIndex.Get() + 1);
    RoundData* round = gs.CurrentRound();
    gs.CurrentFieldSide.Set(round->FieldSide);
    const EBoardSide player = gs.CurrentPlayerBoardSide.Get();
    // The opponent's throws are mirrored in place to suit the field side and the player's board
    // side, so this must run once per round: a second pass would mirror them again.
    for (TurnData& turn : round->Turns) {
        if (turn.Owner != EOwner::Opponent) {
            continue;
        }
        // On the East side a player on the right needs the horizontal mirror and one on the left
        // needs nothing. On the other side the field mirror is always applied, and it is the
        // player on the left who adds the horizontal one.
        if (round->FieldSide == EFieldSide::East) {
            if (player == EBoardSide::Right) {
                turn.Throw.ApplyHorizontalMirror();
            }
        } else {
            turn.Throw.ApplyFieldMirror();
            if (player == EBoardSide::Left) {
                turn.Throw.ApplyHorizontalMirror();
            }
        }
    }
    BeginRoundStart();
}

// The round's announcement is left out in the tutorial and while an end is pending, but the state
// change, the reset of the voice-over's event energy and the camera pan happen regardless.
void GameController::BeginRoundStart() {
    CHWorld& w = W();
    SetState(EState::RoundStart);
    if (!IsInTutorial && PendingEndGameType == EEndgameType::None) {
        // Rounds are counted from 0 inside and from 1 on screen: RoundIndex 0 is announced as
        // "Round 1".
        const int number = w.State().RoundIndex.Get() + 1;
        beginRoundCallout =
            w.View().TriggerCalloutImmediate(ECalloutType::BeginRound, tivra::Format("Round {0}", number), 100);
        w.PlaySound("RoundHorn");
        if (VoiceOverController* vo = w.voiceOver.TryGet()) {
            // From the second round on the "RoundEnd" line is played, as this moment also closes
            // the round before.
            vo->TriggerSingleVO(number == 1 ? "RoundStart" : "RoundEnd", false);
        }
    }
    if (VoiceOverController* vo = w.voiceOver.TryGet()) {
        vo->ClearEventEnergy();
    }
    w.mainCamera->PreparePan();
    w.mainCamera->SnapTo(MainCameraController::kPan);
}

// Moves to the next turn to be played, or on to the next round or the end of the game when the
// round has run out. The loop repeats only to step over opponent turns that the tutorial disables;
// after it, the field is prepared, a bag is put in hand and the matching state is entered.
void GameController::BeginTurn(bool isFirstTurn) {
    CHWorld& w = W();
    GameState& gs = w.State();
    bool first = isFirstTurn;
    for (;;) {
        RoundData* round = gs.CurrentRound();
        if (first) {
            gs.TurnIndex.Set(0);
        } else {
            // With four turns, index 3 is the last, so the round is over. BeginRound and EndGame
            // enter states of their own, hence the return without touching the turn.
            if (gs.TurnIndex.Get() >= int(round->Turns.size()) - 1) {
                if (gs.RoundIndex.Get() < int(gs.Rounds.size()) - 1) {
                    BeginRound(false);
                } else {
                    EndGame(EEndgameType::Complete);
                }
                return;
            }
            gs.TurnIndex.Set(gs.TurnIndex.Get() + 1);
        }
        // A pending end waits until the opponent has thrown at least as often as the player. In a
        // round ordered player, opponent, player, opponent, index 1 counts 1 against 0 and plays
        // on, so the opponent can answer; index 2 counts 1 against 1 and ends the game.
        if (PendingEndGameType != EEndgameType::None) {
            int players = 0, opponents = 0;
            for (int t = 0; t < gs.TurnIndex.Get(); ++t) {
                (round->Turns[size_t(t)].Owner == EOwner::Player ? players : opponents) += 1;
            }
            if (opponents >= players) {
                EndGame(PendingEndGameType);
                return;
            }
        }
        // The tutorial skips the opponent's turns, carrying the field's states over the skipped turn.
        TurnData& candidate = *gs.CurrentTurn();
        if (candidate.Owner == EOwner::Opponent && Tutorial_DisableOpponentThrows) {
            if (gs.TurnIndex.Get() > 0) {
                const TurnData& before = round->Turns[size_t(gs.TurnIndex.Get() - 1)];
                candidate.BagScoreStates.insert(candidate.BagScoreStates.end(), before.BagScoreStates.begin(),
                                                before.BagScoreStates.end());
            }
            // Needed when the skipped turn is the first of the round: with first still true, the
            // next pass would set the index to 0 again and the loop would not end.
            first = false;
            continue;
        }
        break;
    }
    TurnData& turn = *gs.CurrentTurn();
    // Must come before the layout is loaded, since ApplyBoardLayout creates a new one that has to
    // last through this turn.
    Tutorial_FakePrevTurn.reset();
    if (Tutorial_ClearBagsAfterThrow) {
        ClearBags(true, true);
    }
    if (!Tutorial_BoardLayoutToLoad.empty()) {
        if (const BoardLayout* layout = ShippedBoardLayouts().GetLayout(Tutorial_BoardLayoutToLoad)) {
            ApplyBoardLayout(*layout, true);
        } else {
            tivra::Log::Error("GameController failed to find Tutorial_BoardLayoutToLoad: " +
                              Tutorial_BoardLayoutToLoad);
        }
    }
    // Positions are saved once the field is cleared and laid out, but before this turn's bag joins
    // the list.
    for (auto& ref : AllBags) {
        if (Bag* bag = ref.TryGet()) {
            bag->SaveLastPosition();
        }
    }
    if (turn.Owner == EOwner::Opponent) {
        // The override goes in before the throw is published through CurrentOpponentThrow, so that
        // listeners see the final values.
        ApplyOpponentThrowOverride(turn);
        w.opponentJig->PrepareThrowAnim();
        gs.CurrentOpponentThrow.Set(&turn.Throw);
        if (Bag* bag = w.opponentJig->EnsureBagInHand(EOwner::Opponent, turn.Throw)) {
            AllBags.push_back(tivra::Ref(bag));
        }
        BeginBeforeOpponentTurn();
    } else {
        // The old throw is kept before it is replaced. In the first player turn after PopulateGame
        // it is null.
        gs.PrevPlayerThrow.Set(gs.CurrentPlayerThrow.Get());
        gs.CurrentPlayerThrow.Set(&turn.Throw);
        if (Bag* bag = w.playerJig->EnsureBagInHand(EOwner::Player, turn.Throw)) {
            AllBags.push_back(tivra::Ref(bag));
        }
        RoundData* round = gs.CurrentRound();
        // Looks ahead to the opponent's next throw in this round, so it is already published while
        // the player aims. If no opponent turn is left, CurrentOpponentThrow stays as it was. The
        // override is applied again when that turn begins, if its name is still set.
        const size_t next = size_t(gs.TurnIndex.Get()) + 1;
        for (size_t t = next; t < round->Turns.size(); ++t) {
            if (round->Turns[t].Owner == EOwner::Opponent) {
                ApplyOpponentThrowOverride(round->Turns[t]);
                gs.CurrentOpponentThrow.Set(&round->Turns[t].Throw);
                break;
            }
        }
        BeginBeforePlayerTurn();
    }
}

void GameController::BeginBeforePlayerTurn() {
    CHWorld& w = W();
    SetState(EState::BeforePlayerTurn);
    isAccelButtonActive = false;
    if (!IsInTutorial) {
        w.mainCamera->SnapTo(MainCameraController::kPlayerTurn);
        turnCallout = w.View().TriggerCalloutImmediate(ECalloutType::PlayerTurn, "Your turn", 100);
    }
}

void GameController::BeginBeforeOpponentTurn() {
    CHWorld& w = W();
    SetState(EState::BeforeOpponentTurn);
    // With an end pending, the opponent's answering throw gets neither a camera cut nor a callout;
    // only the state changes.
    if (!IsInTutorial && PendingEndGameType == EEndgameType::None) {
        w.mainCamera->SnapTo(MainCameraController::kOpponentTurn);
        turnCallout = w.View().TriggerCalloutImmediate(ECalloutType::OpponentTurn, "Opponent's turn", 100);
    }
}

void GameController::BeginBeforeThrow() {
    CHWorld& w = W();
    GameState& gs = w.State();
    SetState(EState::PrePlayerThrow);
    skipRoundIntro = false;
    ResetShotParams();
    RoundData* round = gs.CurrentRound();
    // The whole round is scanned for the player's last turn. With turns ordered player, opponent,
    // player, opponent this yields 2, so "Last Throw" appears at index 2. A round with no player
    // turn leaves -1, which matches no index.
    int lastPlayerTurn = -1;
    for (int t = 0; t < int(round->Turns.size()); ++t) {
        if (round->Turns[size_t(t)].Owner == EOwner::Player) {
            lastPlayerTurn = t;
        }
    }
    if (gs.TurnIndex.Get() == lastPlayerTurn) {
        w.View().TriggerCallout(ECalloutType::LastPlayerTurnInRound, "Last Throw");
    }
    // Cleared before the aim and throw points are worked out, so this throw begins without earlier
    // drag samples.
    dragHistory.Clear();
    UpdateAimPoint();
    UpdatePlayerThrowPoint();
}

// Ends the game at once while the player is still aiming or holding the throw. In other states the
// end is only marked as pending, and BeginTurn or BeginRound carries it out when play gets there.
void GameController::TimeoutGame() {
    endGameCallout = W().View().TriggerCalloutImmediate(ECalloutType::EndGamePending, "Timeout", 100);
    if (state == EState::AimingIdle || state == EState::AimingDrag || state == EState::ThrowIdle ||
        state == EState::ThrowH1) {
        EndGame(EEndgameType::Timeout);
    } else {
        BeginEndGame(EEndgameType::Timeout);
    }
}

void GameController::AbortGame() {
    // Relies on the order of EState: what stands before RoundStart has no game to abort yet, and
    // PreFini and Fini are already ending. A new state must be placed with this comparison in
    // mind.
    if (state >= EState::PreFini || state < EState::RoundStart) {
        return;
    }
    // The same four states as in TimeoutGame end at once, here without a callout.
    if (state == EState::AimingIdle || state == EState::AimingDrag || state == EState::ThrowIdle ||
        state == EState::ThrowH1) {
        EndGame(EEndgameType::Abort);
        return;
    }
    endGameCallout = W().View().TriggerCalloutImmediate(ECalloutType::EndGamePending, "Ending Game", 100);
    BeginEndGame(EEndgameType::Abort);
}

// Replaces the bags on the field with those of a layout, leaving a bag in hand alone. The field is
// cleared even if the deck or the bag spawner then turns out to be absent.
void GameController::ApplyBoardLayout(const BoardLayout& layout, bool injectFakePrevTurn) {
    CHWorld& w = W();
    ClearBags(true, true);
    if (injectFakePrevTurn) {
        Tutorial_FakePrevTurn.emplace();
    }
    tivra::SceneObject* plane = w.board ? w.board->InteractionPlane.TryGet() : nullptr;
    tivra::SceneObject* deck = plane ? plane->Parent() : nullptr;
    if (!deck || !w.spawnBag) {
        return;
    }
    for (const BoardLayoutBag& placed : layout.Bags) {
        Bag* bag = w.spawnBag();
        if (!bag) {
            continue;
        }
        // Raises the bag by the radius of its spheres, so they touch the deck instead of sinking
        // halfway into it.
        const float lift = bag->Tuning.BagColliderRadius();
        // The bag lies flat on the deck: its spheres on the deck's top, turned about its normal.
        BoardBagLayout pose;
        pose.owner = placed.Owner;
        pose.Position = deck->TransformPoint(tivra::Vec3(placed.across, lift, placed.along));
        // The turn stands on the right of the product, so it is made about the deck's own up axis
        // and then tilted with the deck. The other way round, the bag would turn about the world's
        // vertical and cut into a sloping deck.
        pose.Rotation = deck->Rotation() * tivra::AngleAxis(placed.turnDegrees, {0, 1, 0});
        for (const tivra::Vec3& local : bag->bagSubInitialPositions) {
            pose.Subs.emplace_back(pose.Position + pose.Rotation * local, pose.Rotation);
        }
        bag->InitializeFromLayout(pose, w.State().GetNextBagLayer());
        AllBags.push_back(tivra::Ref(bag));
        // Each placed bag is entered as lying on the board, which gives the fake turn one state
        // per bag, as if they had been thrown earlier.
        if (Tutorial_FakePrevTurn) {
            Tutorial_FakePrevTurn->BagScoreStates.push_back(EScoreState::Board);
        }
    }
}

void GameController::ApplyOpponentThrowOverride(TurnData& turn) {
    if (Tutorial_OverrideOpponentThrow.empty()) {
        return;
    }
    // An unknown name is logged and the turn keeps the throw it had, without being marked as
    // overridden.
    const ThrowData* named = W().aiTuning->GetThrow(Tutorial_OverrideOpponentThrow);
    if (!named) {
        tivra::Log::Error("GameController failed to find Tutorial_OpponentThrowOverride: " +
                          Tutorial_OverrideOpponentThrow);
        return;
    }
    turn.Throw.Set(*named);
    turn.ThrowHasBeenOverridden = true;
}

// A running tutorial controller is asked to finish by itself; without one, the cleanup is done
// directly.
void GameController::CompleteTutorial() {
    if (!IsInTutorial) {
        return;
    }
    TutorialController* t = W().tutorial.TryGet();
    if (t && t->Running()) {
        t->CompleteTutorial();
    } else {
        OnTutorialComplete();
    }
}

void GameController::OnTutorialComplete() {
    if (!IsInTutorial) {
        return;
    }
    // Cleared first, so a repeated call returns at the guard above and the tutorial is closed only
    // once.
    IsInTutorial = false;
    Tutorial_RequireOkayThrows = Tutorial_RequireSpin = Tutorial_CloneInput = Tutorial_RedirectInput = false;
    Tutorial_DisableOpponentThrows = Tutorial_ClearBagsAfterThrow = Tutorial_DisablePitchPosition = false;
    Tutorial_DisableThrowButton = Tutorial_MakeGoodThrowsPerfect = Tutorial_BlockThrow = false;
    Tutorial_ForcePullBox = Tutorial_BlockPostThrowCompletion = false;
    // The aim button comes back too, so that a game after the tutorial shows it.
    Tutorial_DisableAimButton = false;
    Tutorial_BoardLayoutToLoad.clear();
    Tutorial_OverridePlayerThrow.clear();
    Tutorial_OverrideOpponentThrow.clear();
    Tutorial_FakePrevTurn.reset();
    Tutorial_PostThrowDurationOverride = 0;
    ForceDropPlayerActivity();
    ClearBags(false, false);
    // The state and the event come last, so that listeners find the switches reset and the field
    // empty.
    SetState(EState::TutorialComplete);
    W().Delegates().TutorialComplete.Raise();
}

// Marks an end to be carried out later by BeginTurn or BeginRound. The first type stays: an abort
// after a pending time-out still ends as a time-out. The event goes out on every call with the
// type just asked for.
void GameController::BeginEndGame(EEndgameType type) {
    if (PendingEndGameType == EEndgameType::None) {
        PendingEndGameType = type;
    }
    W().Delegates().BeginEndGame.Raise(type);
}

void GameController::EndGame(EEndgameType type) {
    if (state == EState::PreFini || state == EState::Fini) {
        return;
    }
    ForceDropPlayerActivity();
    // Set before the event is raised, so a listener that asks for the end again is turned away by
    // the check above.
    SetState(EState::PreFini);
    W().Delegates().PreEndGame.Raise(type);
    endRoutine = Start(EndGameCo(type));
}

void GameController::FinishWithHost(bool aborted) {
    if (submitted) {
        return;
    }
    // Set before anything is gathered, so the result is handed over at most once.
    submitted = true;
    CHWorld& w = W();
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    for (const auto& [name, value] : results.Stats()) {
        stats.push_back({name, value});
    }
    std::vector<Tivra3PrimeCommon::SubScore> lines;
    DataLockerState& run = w.RunState();
    // Slot 0 becomes "ROUND 1". The total sent below is read from TotalScore, not added up from
    // these lines.
    for (int r = 0; r < int(run.RoundScores.Length()); ++r) {
        lines.push_back({tivra::Format("ROUND {0}", r + 1), "", run.RoundScores.Get(r)});
    }
    Tivra3PrimeCommon::FinishWithHost(run.TotalScore.Get(), stats, lines, aborted, std::nullopt);
}

// Carries the end from PreFini to Fini. The result is submitted before the first wait, so it does
// not depend on the routine running to its end.
tivra::Routine GameController::EndGameCo(EEndgameType type) {
    CHWorld& w = W();
    w.Analytics.RecordGameResult();
    // A time-out counts as aborted here too, so the stinger and the closing voice line are kept
    // for a completed game.
    const bool aborted = type != EEndgameType::Complete;
    if (!aborted) {
        w.PlaySound("GameOverStinger");
        if (VoiceOverController* vo = w.voiceOver.TryGet()) {
            vo->TriggerSingleVO(
                w.RunState().TotalScore.Get() > vo->tuning.MinScoreThreshold ? "GameEnd" : "GameEndLowScore", false);
        }
    }
    FinishWithHost(aborted);
    if (type != EEndgameType::Abort) {
        // Waits for the combo panel to close, but for no more than 50 steps of 0.1, about 5
        // seconds, and then 1 second more. Real seconds keep this independent of the game's time
        // scale. An abort skips both waits.
        for (int look = 0; look < 50 && w.View().ComboPanelOpen(); ++look) {
            co_await tivra::WaitRealSeconds(0.1);
        }
        co_await tivra::WaitRealSeconds(1);
    }
    w.View().KillCallout(endGameCallout);
    SetState(EState::Fini);
    w.Delegates().EndGame.Raise(type);
    w.View().ShowEndScreen(type);
}

}  // namespace Tivra3PrimeCornhole
