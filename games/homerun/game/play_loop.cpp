/*
 * Runs one game from the countdown to the round end as a state machine that polls field actors and
 * timers once per frame. Update advances the clock first and then the current sub-state, while
 * LateUpdate judges a tap once the field has moved. A good tap goes through OnHit and OnBallHit
 * into the Hit state, and the board's result arrives later through OnBillBoardHit; a caught pitch
 * goes to OnBallMiss instead. Both paths can register an out, and points go through AddScore.
 * Outs, streaks, the multiplier and the end type live in the shared store under string keys, so
 * the end type has to be written before RoundEnd is entered.
 */
#include "games/homerun/game/play_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/homerun/field/character_handedness.h"
#include "games/homerun/field/environment_audio.h"
#include "games/homerun/field/layout.h"

namespace Tivra3PrimeBaseball {

const char* SubStateName(SubState state) {
    switch (state) {
        case SubState::GettingReady:
            return "IngamePlayingGettingReadyState";
        case SubState::Ready:
            return "IngamePlayingReadyState";
        case SubState::Pitch:
            return "IngamePlayingPitchState";
        case SubState::Hit:
            return "IngamePlayingHitState";
        case SubState::RoundEnd:
            return "IngamePlayingRoundEndState";
        case SubState::Miss:
            return "IngamePlayingMissState";
        case SubState::None:
            break;
    }
    return "";
}

namespace {
// Replaces the first "{0}" with the number; the 3 skipped is the length of that mark. "x{0}!" with
// 4 gives "x4!", and a text without the mark comes back unchanged, so a translation may leave the
// number out.
std::string Formatted(const std::string& format, int value) {
    const size_t at = format.find("{0}");
    return at == std::string::npos ? format : format.substr(0, at) + std::to_string(value) + format.substr(at + 3);
}
}  // namespace

PlayLoop::PlayLoop(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& sdkStore,
                   Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store, Tivra3PrimeAppKit::SafeTimerManager& timers,
                   Tivra3PrimeAPI::Tivra3PrimeRandom* random, const GameDataLocker& config, PlayView& view)
    : store(store),
      config(config),
      view(view),
      context{&store, &timers, random, this},
      scoreReport(sdkStore, config.Mode()),
      environment(context),
      billboards(context),
      powerups(context, *this) {
    // The store belongs to the caller and may hold values from an earlier game, so the per-game
    // counters are put back to zero here.
    for (const char* name : {"outs", "end_game_type", "hr_combo", "singles_streak", "gs_streak", "gs_streak_broken",
                             "runnershome", "ScoringInProgress"}) {
        store.SetInt(name, 0);
    }
    store.SetInt("score_multiplier", 1);
    // -1 means no board carries a powerup; OnBillBoardHit tests for 0 or more before it compares
    // slots.
    store.SetInt("powerup_position", -1);
    // Links the billboards to the powerups. The callback holds this, so the loop must stay at its
    // address while the billboards can call it.
    billboards.onNewRound = [this] { powerups.OnNewRound(); };
}

// The ready timer's callback also holds this, so the timers are given back before the loop is
// gone.
PlayLoop::~PlayLoop() {
    context.Release(m_gameTimer);
    context.Release(m_readyTimer);
    context.Release(m_delayTimer);
}

void PlayLoop::Begin() {
    environment.Initialize(config.Mode());
    billboards.Initialize();
    powerups.Initialize();
    m_timeWarningState = TimeWarningState::Minute;
    m_last5Seconds = 5;
    // The in-game UI stays hidden through the countdown; entering Ready shows it.
    view.IngameUI(false);
    SetSubState(SubState::GettingReady);
}

// Puts the warning steps back to their start, and UpdateClock then walks them again, one per call.
// With 20 seconds left, the first call vibrates and moves to HalfMinute, and the second vibrates
// and moves to Last.
void PlayLoop::Resumed() {
    m_timeWarningState = TimeWarningState::Minute;
    m_last5Seconds = 5;
}

// Before the countdown has ended there is no game timer, so the full configured length is
// returned, or 90 if none is stored.
float PlayLoop::TimeRemaining() const {
    return m_gameTimer ? m_gameTimer->TimeRemaining() : float(store.GetDouble("cfg_gametime", 90));
}

// The exit steps run while subState still holds the old state, and the entry steps run after it
// holds the new one, because each switches on subState. Old and new are not compared, so setting
// the current state again runs its exit and entry steps again.
void PlayLoop::SetSubState(SubState next) {
    const SubState previous = subState;
    ExitSubState();
    previousSubState = previous;
    subState = next;
    EnterSubState(previous);
}

// Gives back a running timer before asking for a new one, so this also restarts the clock. The
// length comes from "cfg_gametime", which must be in the store before the call.
void PlayLoop::StartGameTimer() {
    context.Release(m_gameTimer);
    m_gameTimer = context.Timer("cfg_gametime", true);
}

// Runs on each tick of the ready timer, not just the last. While calls remain it shows how many;
// at 0 it starts the game clock and enters Ready, so the countdown costs no game time.
void PlayLoop::OnReadyTimerFinished() {
    const int left = m_readyTimer ? m_readyTimer->CallsRemaining() : 0;
    view.Countdown(left, true);
    if (left > 0) {
        view.PlaySound("GameStartCountdown");
        return;
    }
    view.PlaySound("CrowdCheerLarge");
    StartGameTimer();
    SetSubState(SubState::Ready);
}

void PlayLoop::EnterSubState(SubState previous) {
    switch (subState) {
        case SubState::GettingReady: {
            context.Release(m_readyTimer);
            const int count = config.Mode() == GameModeType::DailySwing ? 5 : 3;
            environment.SpawnPitcher();
            // The pitcher has to be on the field before the ball can be given to him.
            environment.GiveBallToPitcher();
            environment.SpawnBatter();
            view.PlayCutscene("GettingReady0");
            m_readyTimer = context.timers->GetNewUnsafeTimer(1, false);
            m_readyTimer->SetCallback([this](const Tivra3PrimeAppKit::SafeTimer::Params&) { OnReadyTimerFinished(); },
                                      count);
            view.Countdown(count, true);
            view.PlaySound("GameStartCountdown");
            view.FadeOutMusic(0.25f);
            view.PlaySound(EnvironmentAudio::kCrowdAmbient);
            view.PlaySound(EnvironmentAudio::kOrganAmbient);
            break;
        }
        case SubState::Ready:
            billboards.SetHitWindowIndicator(false, 0);
            // The multiplier ends on the way back from a hit that used it. AddScore marks it used
            // only for a positive award, so after a minus board it stays on for the next pitch. An
            // out board returns through Miss, not Hit, and so keeps it too. A missing key reads as
            // used.
            if (previous == SubState::Hit && store.GetInt("multiplier_used", 1) == 1) {
                DisableScoreMultiplier();
            }
            view.IngameUI(true);
            m_homeRunHit = false;
            // With no batter left from the last play the pitcher is spawned without asking
            // SpawnNewPitcher; with one still there, that call decides from the score.
            if (!environment.Batter() || environment.SpawnNewPitcher(scoreReport.GetScore())) {
                environment.SpawnPitcher();
            }
            environment.GiveBallToPitcher();
            if (!environment.Batter()) {
                environment.SpawnBatter();
            }
            // The first Ready comes straight from the countdown and keeps the boards already up;
            // later ones bring the next set.
            if (previous != SubState::GettingReady) {
                billboards.SpawnNextSet(false);
                view.PlaySound("ImpactBillboardAllSpin");
            }
            break;
        case SubState::Pitch:
            // The pitch is not thrown on entry. UpdateSubState polls this timer and sends the
            // pitcher into his throw when it has finished.
            context.Release(m_delayTimer);
            m_delayTimer = context.Timer("cfg_pitch_delay_time");
            break;
        case SubState::Hit:
            // Splits Hit into two phases: first the swing has to finish, then the runners and the
            // ball have to settle.
            m_waitingForBatter = true;
            break;
        case SubState::RoundEnd:
            EnterRoundEnd();
            break;
        default:
            break;
    }
}

// Leaving Pitch gives the delay timer back even if it has not finished, so a swing or a quit
// before the throw cannot set it off later.
void PlayLoop::ExitSubState() {
    switch (subState) {
        case SubState::GettingReady:
            view.Countdown(0, false);
            view.StopCutscene();
            view.HideLogo();
            break;
        case SubState::Pitch:
            context.Release(m_delayTimer);
            break;
        default:
            break;
    }
}

// Reads the end type from the store, so callers set it with SetEndGame before they enter RoundEnd.
// The perfect game bonus is added here, before RoundEndBegan, so that the score is complete when
// the view is told.
void PlayLoop::EnterRoundEnd() {
    powerups.Cleanup();
    if (m_gameTimer) {
        m_gameTimer->Pause();
    }
    view.IngameUI(false);
    const EndGameType type = EndGame();
    // Picks the cutscene for the batter's side. When an out board ends the game, this still sees
    // the hand that swung, because OnBillBoardHit changes hands only after RegisterOut has
    // returned.
    const bool right = CharacterHandednessManager(&store).BattersHand() == Handedness::Right;
    std::string finish;
    switch (type) {
        case EndGameType::TimeOut:
            view.PlayCutscene("TimeOut");
            if (environment.Catcher()) {
                environment.Catcher()->SetState("ActorCatcherTimeOutState");
            }
            finish = "OutOfTime";
            break;
        case EndGameType::StrikeOut:
            view.PlayCutscene(right ? "GameOver0" : "GameOver1");
            finish = "OutOfOuts";
            break;
        case EndGameType::PerfectGame:
            view.PlayCutscene(right ? "GameOver0" : "GameOver1");
            ActivatePerfectGameFlyout(Cfg("cfg_perfectgame_points"));
            if (environment.Catcher()) {
                environment.Catcher()->SetState("ActorCatcherTimeOutState");
            }
            finish = "PerfectGame";
            break;
        case EndGameType::Quit:
            finish = "Quit";
            break;
    }
    view.Counted("GameFinish_Type=" + finish);
    if (Actor* batter = environment.Batter()) {
        // Stores the enum's number, so the values of EndGameType must stay as they are for the
        // actor's state.
        batter->outType = int(type);
        batter->SetState("ActorGameOverState");
    }
    view.RoundEndBegan(type);
}

// Needs a game timer; Update checks for one before the call. The clock holds during scoring if the
// configuration asks for it. While no scoring is in progress, a paused timer is resumed here,
// whoever paused it.
void PlayLoop::UpdateClock() {
    if (PauseTimeWhileScoreInProgress() && ScoringInProgress() && !m_gameTimer->IsPaused()) {
        m_gameTimer->Pause();
    } else if (!ScoringInProgress() && m_gameTimer->IsPaused()) {
        m_gameTimer->Resume(0);
    }
    const float r = m_gameTimer->TimeRemaining();
    // The warnings are a chain of one-way steps at 60 and 30 seconds, so each vibrates once and
    // not on every frame below its limit.
    if (r <= 60 && m_timeWarningState == TimeWarningState::Minute) {
        m_timeWarningState = TimeWarningState::HalfMinute;
        view.Vibrate(VibrationType::Warning);
    } else if (r <= 30 && m_timeWarningState == TimeWarningState::HalfMinute) {
        m_timeWarningState = TimeWarningState::Last;
        view.Vibrate(VibrationType::Warning);
    } else if (m_timeWarningState == TimeWarningState::Last && m_last5Seconds > 0 && r <= float(m_last5Seconds)) {
        // The sound plays only at the first step. At 4.9 seconds it plays and the counter drops to
        // 4; the steps at 4, 3, 2 and 1 only lower the counter further.
        if (m_last5Seconds == 5) {
            view.PlaySound("GameTimeWarning");
            view.Vibrate(VibrationType::Warning);
        }
        --m_last5Seconds;
    }
    // Time running out does not cut off a play. A pitch, hit or out still under way is finished
    // first, and the round ends once the loop is back in Ready.
    if (r <= 0 && subState == SubState::Ready) {
        m_timeWarningState = TimeWarningState::Complete;
        // TimeOut is the default and is overwritten for a perfect game. In the daily swing, any
        // score above zero is enough for that.
        SetEndGame(EndGameType::TimeOut);
        if (PerfectGameTest() || (config.Mode() == GameModeType::DailySwing && scoreReport.GetScore() > 0)) {
            SetEndGame(EndGameType::PerfectGame);
        }
        billboards.ResetMotions();
        SetSubState(SubState::RoundEnd);
    }
}

// Requires every home run to have been a grand slam in one unbroken streak, since gs_streak must
// equal Homeruns. Two slams and one plain home run leave 2 against 3 and fail. Singles are
// allowed, as they load the bases; doubles, triples, outs and a minus board are not.
bool PlayLoop::PerfectGameTest() const {
    const int gs = store.GetInt("gs_streak", 0);
    return gs >= Cfg("cfg_perfectgame_gs_count") && Doubles == 0 && Triples == 0 && Outs() == 0 && gs == Homeruns &&
           !m_minus1BillboardHit;
}

void PlayLoop::Update(float dt) {
    // RoundEnd is left out because UpdateClock would resume the timer that EnterRoundEnd has
    // paused. As the clock runs before the sub-state, expired time in Ready ends the round before
    // another pitch can begin.
    if (m_gameTimer && subState != SubState::RoundEnd) {
        UpdateClock();
    }
    UpdateSubState(dt);
    if (subState != SubState::RoundEnd && subState != SubState::GettingReady) {
        billboards.UpdateState(dt);
    }
    billboards.UpdateBillboards(dt);
    environment.Update(dt);
    powerups.Update(dt);
}

void PlayLoop::UpdateSubState(float dt) {
    // Both pointers are fetched once per call. After a step that destroys the batter, this copy
    // must not be used again; ask the environment instead.
    Actor* batter = environment.Batter();
    Ball* ball = environment.GetBall();
    switch (subState) {
        case SubState::Ready:
            if (environment.Bases().ActiveRunners().empty() && batter && batter->IsReadyToBat()) {
                SetSubState(SubState::Pitch);
            }
            break;
        case SubState::Pitch:
            if (m_delayTimer && m_delayTimer->IsFinished()) {
                if (Actor* pitcher = environment.Pitcher()) {
                    pitcher->SetState("ActorPitcherPitchState");
                }
                // Giving the timer back makes the throw happen once; the checks above would
                // otherwise pass again on the next frame.
                context.Release(m_delayTimer);
            }
            // An early or late swing leaves the loop in Pitch, so both that and no swing at all
            // end here, when the catcher can take the ball.
            if (ball && ball->CanBeCaught()) {
                if (Actor* catcher = environment.Catcher()) {
                    catcher->SetState("ActorCatcherCatchState");
                }
                ball->Caught(Layout::kCatcherGlove);
                OnBallMiss();
            }
            break;
        case SubState::Hit: {
            BillboardSlot* target = billboards.TargetBillboard();
            // Boards that move no runners, and a hit without a target, give 0. The number also
            // decides below what becomes of the batter.
            const int k = target ? BasesToRun(target->SafeContentID()) : 0;
            if (m_waitingForBatter) {
                if (!batter || batter->IsSwingFinished()) {
                    m_waitingForBatter = false;
                    if (k > 0 && batter) {
                        environment.Bases().RunBases(k);
                        // The batter is a runner from now on. Dropping him as batter lets the next
                        // Ready see an empty plate and spawn another.
                        environment.ForgetBatter();
                    }
                }
            } else if (environment.Bases().IsBasesReady() && (!ball || ball->IsHeld())) {
                // With no bases to run he never left the plate, so he is removed here to make room
                // for the next batter.
                if (k == 0 && environment.Batter()) {
                    environment.DestroyActor(environment.Batter());
                }
                SetSubState(SubState::Ready);
            }
            break;
        }
        case SubState::Miss:
            if (batter && batter->IsSwingFinished()) {
                // Takes several updates: the swing ends, the out state is set, its animation ends,
                // and then the batter is removed and play goes on.
                if (!batter->IsInOutState()) {
                    batter->SetState("ActorBatterOutState");
                } else if (batter->IsOutFinished()) {
                    environment.DestroyActor(batter);
                    SetSubState(SubState::Ready);
                }
            } else if (!batter) {
                SetSubState(SubState::Ready);
            }
            break;
        case SubState::RoundEnd:
            // Polled on each frame, so the flag makes sure the results are asked for once. A quit
            // game asks for none.
            if (!roundEndReported && EndGame() != EndGameType::Quit && view.CutsceneFinished()) {
                roundEndReported = true;
                view.ResultsDue();
            }
            break;
        default:
            break;
    }
    (void)dt;
}

void PlayLoop::LateUpdate() {
    // The field moves first, so the indicator and the tap below are judged on the same position of
    // the ball.
    environment.LateUpdate();
    if (subState == SubState::Pitch) {
        float pos = 0.5f;
        const bool canBeHit = environment.GetBall() && environment.GetBall()->CalculateHitWindowOverlap(pos);
        billboards.SetHitWindowIndicator(canBeHit, pos);
    }
    if (m_hitButtonPressed) {
        // -1 asks OnHit to measure the timing itself. As the button only sets a flag, several taps
        // within one frame make one swing.
        OnHit(-1);
    }
}

// An override other than -1 is taken as the hit position and skips the timing check. Every tap in
// a wrong state is reported and dropped.
void PlayLoop::OnHit(float hitOverride) {
    // Cleared before the checks, so that a refused tap is not tried again on the next frame.
    m_hitButtonPressed = false;
    Actor* batter = environment.Batter();
    Ball* ball = environment.GetBall();
    const std::string state = std::string("currentState:") + SubStateName(subState);
    if (!batter || !batter->IsReadyToBat() || (subState != SubState::Ready && subState != SubState::Pitch)) {
        view.Report("Hit button", "invalid state", state + ", Batter not ready");
        return;
    }
    // Ready passed the test above but is refused here, so a swing can start only in Pitch.
    if (subState == SubState::Ready || !batter->IsSwingFinished()) {
        view.Report("Hit button", "invalid state", state + ", Swing not finished");
        return;
    }
    float pos = 0.5f;
    bool inside = true;
    if (hitOverride != -1) {
        pos = hitOverride;
    } else {
        inside = ball && ball->CalculateHitWindowOverlap(pos);
    }
    if (!inside) {
        int kind = -1;
        // Late only for a ball on its way: before the release there is no pitch to be behind.
        if (ball && ball->State() == Ball::StateId::Pitched && ball->BehindHitZone()) {
            view.Report("Hit button", "miss", "late");
            kind = -2;
        } else if (!ball || ball->BeforeHitZone()) {
            view.Report("Hit button", "miss", "early");
        }
        // The old target is cleared so that this swing aims at no board. The state stays Pitch,
        // and the out is counted when the ball is caught.
        batter->swingTarget = BallTarget{};
        batter->Swing(kind, 0.5f);
        return;
    }
    OnBallHit(pos);
    if (BillboardSlot* target = billboards.TargetBillboard()) {
        view.Report("Hit button", "hit billboard", target->SafeContentID());
    }
}

void PlayLoop::OnBallHit(float pos) {
    // Starts the count of runners brought home by this hit, from which RunnerHome picks its
    // points.
    store.SetInt("runnershome", 0);
    const int n = int(billboards.Billboards().size());
    // Timing and the batter's hand together choose the board; without boards the target is -1 and
    // the hit has no result to run.
    billboards.SetTargetBillboard(
        n > 0 ? BillboardManager::SlotOf(pos, int(CharacterHandednessManager(&store).BattersHand()), n) : -1);
    if (BillboardSlot* target = billboards.TargetBillboard(); target && environment.Batter()) {
        const std::string id = target->SafeContentID();
        const int k = BasesToRun(id);
        Actor* batter = environment.Batter();
        const int slot = billboards.TargetBillboardPosition();
        batter->swingTarget = {slot, Layout::BillboardSlot(slot), Layout::kBillboardScale, id,
                               environment.Bases().QueryHomeruns(4) == 4};
        batter->Swing(k, pos);
        if (Ball* ball = environment.GetBall()) {
            ball->trail = Ball::Trail::None;
        }
        // Four bases give the heavy impact; three or fewer give the medium one.
        view.Vibrate(k > 3 ? VibrationType::HeavyImpact : VibrationType::MediumImpact);
    } else {
        view.Vibrate(VibrationType::LightImpact);
    }
    SetSubState(SubState::Hit);
    // From here UpdateClock may hold the clock until the flag is cleared.
    store.SetInt("ScoringInProgress", 1);
}

// Marks the grand slam streak as broken but leaves its number in gs_streak; the next grand slam
// sees the mark and counts from one again. The home run combo is cleared separately by the
// callers.
void PlayLoop::StreakReset() {
    store.SetInt("singles_streak", 0);
    store.SetInt("gs_streak_broken", 1);
}

// Applies the result of the board chosen in OnBallHit, as a callback from the field. It sets
// counters, streaks, effects and sounds by the board's id, then collects an offered powerup and
// shows the points.
void PlayLoop::OnBillBoardHit() {
    BillboardSlot* target = billboards.TargetBillboard();
    if (!target) {
        return;
    }
    const std::string id = target->SafeContentID();
    const int slot = billboards.TargetBillboardPosition();
    const tivra::Vec3 at = Layout::BillboardSlot(slot);
    target->hitReaction = true;
    view.PlaySound("ImpactBillboardSpin");
    // The crowd's reaction to the board and the organ's sting for it.
    for (const std::string& sound :
         {EnvironmentAudio::CheerSound(EnvironmentAudio::CheerOf(id)), EnvironmentAudio::OrganSting(id)}) {
        if (!sound.empty()) {
            view.PlaySound(sound);
        }
    }
    const Ball* ball = environment.GetBall();
    // The spin follows the side that was struck: -1 when the ball is below the board's centre, 1
    // otherwise or without a ball.
    target->spinSpeed = ball && at.y > ball->position.y ? -1.0f : 1.0f;
    int streakIndex = 0;
    if (id == "bbhr") {
        m_homeRunHit = true;
        ++Homeruns;
        const int combo = store.GetInt("hr_combo", 0);
        const int s = combo + 1;
        if (s >= 2 && s > HighestStreak) {
            HighestStreak = s;
        }
        // The first home run has combo 0 and earns no streak points. The second has combo 1 and
        // earns "cfg_streak1_points"; the index then grows up to the configured maximum.
        streakIndex = std::min(combo, Cfg("cfg_streaks_streakPointsMax"));
#ifndef NDEBUG
        tivra::Log::Info("Homerun Streak " + std::to_string(streakIndex));
#endif
        ActivateHomerunFlyout(s, streakIndex == 0 ? 0 : Cfg("cfg_streak" + std::to_string(streakIndex) + "_points"));
        if (streakIndex == 1) {
            ++HomerunStreaks;
        }
        store.SetInt("hr_combo", s);
        target->StartSpin();
        const int home = environment.Bases().QueryHomeruns(4);
        // The number who would come home on four bases, the batter included, picks the effect; 4
        // means the bases were loaded.
        if (home >= 1 && home <= 3) {
            const EffectEnum effects[] = {EffectEnum::SingleHomeRun, EffectEnum::DoubleHomeRun,
                                          EffectEnum::TripleHomeRun};
            view.Effect(effects[home - 1], at);
        } else if (home == 4) {
            view.Effect(EffectEnum::GrandSlam, std::nullopt);
            if (Actor* batter = environment.Batter()) {
                batter->grandSlamTrail = true;
            }
        }
        view.Count("Billboard_HR");
    } else if (id == "bbout") {
        RegisterOut();
        // On the last out RegisterOut has already entered RoundEnd, and moving to Miss would take
        // the game out of it again.
        if (Outs() < Cfg("cfg_gameOverCondition") && subState != SubState::RoundEnd) {
            SetSubState(SubState::Miss);
        }
        view.Effect(EffectEnum::OutBillboard, at);
        StreakReset();
        target->StartShake();
        CharacterHandednessManager(&store).BatterChangeHand();
        view.Count("Billboard_OUT");
    } else if (id == "bb-1s") {
        view.Effect(EffectEnum::MinusBillboard, at);
        CharacterHandednessManager(&store).BatterChangeHand();
        StreakReset();
        target->StartShake();
        // Nothing in the loop clears this, so one minus board rules out a perfect game for good.
        m_minus1BillboardHit = true;
        view.Count("Billboard_-1");
    } else if (id == "bb1b" || id == "bb2b" || id == "bb3b") {
        const EffectEnum effect = id == "bb1b"   ? EffectEnum::SingleBillboard
                                  : id == "bb2b" ? EffectEnum::DoubleBillboard
                                                 : EffectEnum::TripleBillboard;
        view.Effect(effect, at);
        target->StartSpin();
        if (id == "bb1b") {
            ++Singles;
            // A single does not break the grand slam streak, but it is counted: more than three
            // before the next slam start that streak anew.
            store.SetInt("singles_streak", store.GetInt("singles_streak", 0) + 1);
            view.Count("Billboard_1B");
        } else {
            StreakReset();
            ++(id == "bb2b" ? Doubles : Triples);
            view.Count(id == "bb2b" ? "Billboard_2B" : "Billboard_3B");
        }
    }
    // The hit sound by the board, a grand slam's sting, or a home run streak's.
    if (id != "bbhr") {
        view.PlaySound("Hit_" + id);
    } else if (environment.Bases().QueryHomeruns(4) == 4) {
        view.PlaySound("GrandSlamSting");
    } else if (streakIndex >= 1) {
        view.PlaySound("HomeRunStreak" + std::to_string(std::min(streakIndex, 5)));
    } else {
        view.PlaySound("Hit_bbhr");
    }
    // The combo counts home runs in a row, so any other board ends it.
    if (id != "bbhr") {
        store.SetInt("hr_combo", 0);
    }
    const int offered = store.GetInt("powerup_position", -1);
    if (offered >= 0 && offered == slot) {
        powerups.CollectPowerup();
    }
    if (slot >= 0) {
        // A home run shows nothing here, because ActivateHomerunFlyout has already scored it.
        ActivateBillboardFlyout(slot, BillboardPoints(id));
    }
    billboards.OnBillboardHit();
    // The daily swing is over after one struck board. A clock of length 0 lets this play finish
    // and ends the round at the next Ready.
    if (config.Mode() == GameModeType::DailySwing) {
        context.Release(m_gameTimer);
        store.SetDouble("cfg_gametime", 0);
        StartGameTimer();
    }
}

void PlayLoop::OnBallMiss() {
    store.SetInt("hr_combo", 0);
    StreakReset();
    RegisterOut();
    ActivateStrikeFlyout(view.Translate("OUT!"));
    view.PlaySound("CrowdBoo");
    view.Counted("Cheer");
    if (Outs() < Cfg("cfg_gameOverCondition") && subState != SubState::RoundEnd) {
        SetSubState(SubState::Miss);
    }
}

void PlayLoop::RegisterOut() {
    const int outs = Outs() + 1;
    store.SetInt("outs", outs);
    if (outs >= Cfg("cfg_gameOverCondition")) {
        // The type goes first, because entering RoundEnd reads it at once.
        SetEndGame(EndGameType::StrikeOut);
        SetSubState(SubState::RoundEnd);
    }
    view.OutsChanged(outs);
}

bool PlayLoop::OnPowerupPressed(int place) {
    const Powerup* held = powerups.Held(place);
    if (!held || !powerups.CanActivate(place)) {
        return false;
    }
    // Places count from 0 but are reported from 1. The id is read before UsePowerup, while the
    // powerup is still held.
    view.Report("Powerup " + std::to_string(place + 1), "type", held->id);
    if (!powerups.UsePowerup(place)) {
        return false;
    }
    view.Effect(EffectEnum::PowerupActivate, std::nullopt);
    return true;
}

void PlayLoop::Quit() {
    SetEndGame(EndGameType::Quit);
    SetSubState(SubState::RoundEnd);
    environment.ClearPitcher();
    environment.DestroyBall();
    billboards.ResetMotions();
}

// The award goes to its own category unmultiplied, and the multiplier's share goes to the powerup
// extra points. With 200 points and a multiplier of 2, both receive 200. Negative and zero awards
// are never multiplied and do not use the multiplier up.
void PlayLoop::AddScore(ScoreType type, int score, bool apply, int* multiplierScore) {
    int extra = 0;
    if (score > 0 && apply) {
        const int m = store.GetInt("score_multiplier", 1);
        store.SetInt("multiplier_used", 1);
        extra = score * (m - 1);
        scoreReport.SetPowerUpExtraPoints(scoreReport.PowerUpExtraPoints() + extra);
    }
    if (multiplierScore) {
        *multiplierScore = extra;
    }
    ScoreReport& r = scoreReport;
    switch (type) {
        case ScoreType::BillboardPoints:
            r.SetBillboardPoints(r.BillboardPoints() + score);
            break;
        case ScoreType::BillboardPenalty:
            r.SetBillboardPenalty(r.BillboardPenalty() + score);
            break;
        case ScoreType::RunnersHomePoints:
            r.SetRunnersHomePoints(r.RunnersHomePoints() + score);
            break;
        case ScoreType::PowerUpPoints:
            r.SetPowerUpExtraPoints(r.PowerUpExtraPoints() + score);
            break;
        case ScoreType::HomeRunStreakPoints:
            r.SetHomeRunStreakPoints(r.HomeRunStreakPoints() + score);
            break;
        case ScoreType::GrandSlamPoints:
            r.SetGrandSlamPoints(r.GrandSlamPoints() + score);
            break;
        case ScoreType::GrandSlamStreakPoints:
            r.SetGrandSlamStreakPoints(r.GrandSlamStreakPoints() + score);
            break;
        case ScoreType::PerfectGame:
            r.SetPerfectGamePoints(r.PerfectGamePoints() + score);
            break;
    }
    const int total = r.GetScore();
    view.ScoreShown(total);
    view.ScoreReported(total);
}

void PlayLoop::ActivateBillboardFlyout(int position, int score) {
    BillboardSlot* target = billboards.TargetBillboard();
    const std::string id = target ? target->SafeContentID() : "";
    if (id == "bb1b" || id == "bb2b" || id == "bb3b") {
        view.Flyout(FlyoutKind::Billboard, "+" + std::to_string(score), position, FlyoutStyle::Positive);
        AddScore(ScoreType::BillboardPoints, score, true);
    } else if (id == "bb-1s") {
        view.Flyout(FlyoutKind::Billboard, std::to_string(score), position, FlyoutStyle::Negative);
        AddScore(ScoreType::BillboardPenalty, score, true);
    } else if (id == "bbout") {
        ActivateStrikeFlyout(view.Translate("OUT!"));
    }
}

// Takes the length of the home run streak and its bonus. A plain home run books the bonus and the
// board's points together as streak points; a grand slam adds its own points and goes through
// ActivateGrandSlamFlyout.
void PlayLoop::ActivateHomerunFlyout(int s, int p) {
    int total = p + Cfg("cfg_bbhr_points");
    const std::string homeRun = view.Translate("Home Run!");
    const bool streak = s != 1;
    if (environment.Bases().QueryHomeruns(4) == 4) {
        total = p + Cfg("cfg_bbhr_points") + Cfg("cfg_grandslam_points");
        // Three singles are enough to load the bases, so a fourth starts the streak again, as does
        // a broken mark. With one slam before and three singles since, g is 1 and n becomes 2.
        const int g = store.GetInt("gs_streak_broken", 0) == 1 || store.GetInt("singles_streak", 0) > 3
                          ? 0
                          : store.GetInt("gs_streak", 0);
        const int n = g + 1;
        if (n > HighestGSStreak && n >= 2) {
            HighestGSStreak = n;
        }
        int j = 0;
        if (n < 2) {
            if (streak) {
                view.Flyout(FlyoutKind::Streak, Formatted(view.Translate("Streak"), s), -1, FlyoutStyle::Plain);
            }
        } else {
            // The bonus level is one below the streak and capped, so the second slam in a row pays
            // level 1.
            j = std::min(g, Cfg("cfg_gs_streaks_streakPointsMax"));
            if (j >= 1) {
                view.Flyout(FlyoutKind::Streak, Formatted(view.Translate("GS Streak"), n), -1, FlyoutStyle::Plain);
            } else if (streak) {
                view.Flyout(FlyoutKind::Streak, Formatted(view.Translate("Streak"), s), -1, FlyoutStyle::Plain);
            }
        }
        ActivateGrandSlamFlyout(total, j);
        store.SetInt("gs_streak", n);
        store.SetInt("singles_streak", 0);
        store.SetInt("gs_streak_broken", 0);
        return;
    }
    store.SetInt("gs_streak_broken", 1);
    view.Flyout(FlyoutKind::HomeRun, homeRun, -1, FlyoutStyle::Plain);
    if (streak) {
        view.Flyout(FlyoutKind::Streak, Formatted(view.Translate("Streak"), s), -1, FlyoutStyle::Plain);
    }
    view.Flyout(FlyoutKind::HomeRunScore, "+" + std::to_string(total), -1, FlyoutStyle::Plain);
    AddScore(ScoreType::HomeRunStreakPoints, total, true);
}

// Shows one sum but books two categories: 700 and a bonus of 200 appear as "+900". The bonus is
// multiplied only if "multcorrection" is 1.
void PlayLoop::ActivateGrandSlamFlyout(int a, int j) {
    const int q = j == 0 ? 0 : Cfg("cfg_gs_streak" + std::to_string(j) + "_points");
    view.Flyout(FlyoutKind::GrandSlam, view.Translate("GrandSlamFlyout"), -1, FlyoutStyle::Plain);
    view.Flyout(FlyoutKind::GrandSlamScore, "+" + std::to_string(a + q), -1, FlyoutStyle::Plain);
    AddScore(ScoreType::GrandSlamPoints, a, true);
    AddScore(ScoreType::GrandSlamStreakPoints, q, Cfg("multcorrection") == 1);
}

void PlayLoop::ActivatePerfectGameFlyout(int a) {
    if (config.Mode() == GameModeType::DailySwing) {
        return;
    }
    view.Flyout(FlyoutKind::PerfectGame, view.Translate("PerfectGameFlyout"), -1, FlyoutStyle::Plain);
    view.Flyout(FlyoutKind::PerfectGameScore, "+" + std::to_string(a), -1, FlyoutStyle::Plain);
    AddScore(ScoreType::PerfectGame, a, true);
}

void PlayLoop::ActivateRunFlyout(int score) {
    view.Flyout(FlyoutKind::Run, "+" + std::to_string(score), -1, FlyoutStyle::Plain);
}

void PlayLoop::ActivatePowerupScoreFlyout(int score) {
    view.Flyout(FlyoutKind::PowerupScore, "+" + std::to_string(score), -1, FlyoutStyle::Plain);
    view.Effect(EffectEnum::PowerupScore, std::nullopt);
}

// Adds to the bonus still on screen: 5 seconds while "10" is showing become 15. The sum is for
// display; the timer gets its time in AddGameTime.
void PlayLoop::ActivateTimeFlyout(int b) {
    if (view.TimeFlyoutShowing()) {
        b += m_existingTimeBonus;
    }
    m_existingTimeBonus = b;
    view.Flyout(FlyoutKind::Time, Formatted(view.Translate("TimeFlyout"), b), -1, FlyoutStyle::Plain);
}

void PlayLoop::ActivateStrikeFlyout(const std::string& text) {
    view.Flyout(FlyoutKind::Strike, text, -1, FlyoutStyle::Plain);
}

void PlayLoop::EnableScoreMultiplier() {
    store.SetInt("score_multiplier", 2);
    // Starts unused, so the multiplier lasts until a positive award has been made.
    store.SetInt("multiplier_used", 0);
    billboards.ChangeBillboardTrim(true, true);
    view.MultiplierBanner(true, view.Translate("ScoreMultiplier"));
}

void PlayLoop::DisableScoreMultiplier() {
    store.SetInt("score_multiplier", 1);
    billboards.ChangeBillboardTrim(false, true);
    view.MultiplierBanner(false, "");
}

// Reads the running count of this hit but does not raise it. A count of 2 pays
// "cfg_2runner_points", and 4 also counts a grand slam.
void PlayLoop::RunnerHome() {
    const int n = store.GetInt("runnershome", 0);
    ++Runs;
    const int points = Cfg("cfg_" + std::to_string(n) + "runner_points");
    AddScore(ScoreType::RunnersHomePoints, points, true);
    ActivateRunFlyout(points);
    if (n == 4) {
        ++Grandslams;
    }
}

void PlayLoop::AddGameTime(int seconds) {
    if (m_gameTimer) {
        m_gameTimer->AddTime(float(seconds));
    }
    ActivateTimeFlyout(seconds);
}

// With no timer yet, as in the countdown, the state alone decides.
bool PlayLoop::PigeonsMayFly() const {
    if (m_gameTimer && m_gameTimer->TimeRemaining() <= 0) {
        return false;
    }
    return subState != SubState::RoundEnd && subState != SubState::None;
}

void PlayLoop::PigeonHit() {
    ++pigeonsHit;
    view.Count("PigeonsHit");
}

void PlayLoop::ShowHomeRunSet() {
    billboards.SpawnBillboards("cfg_hrset");
    billboards.SetIgnoreNextSet(true);
    billboards.UpdateTrim();
    view.PlaySound("ImpactBillboardAllSpin");
}

// Refuses while the bases are not ready, and returns false so that the caller knows nothing was
// done. Runners already on a base stay, and just the empty ones are filled.
bool PlayLoop::LoadBases() {
    if (!environment.Bases().IsBasesReady()) {
        return false;
    }
    view.Effect(EffectEnum::SmokeExplosion, environment.Bases().SecondBase().position);
    for (int base = 1; base <= 3; ++base) {
        if (!environment.Bases().Base(base).m_batter) {
            environment.SpawnRunnerOn(base);
        }
    }
    // Counts the filled bases as three singles, so one more single restarts the grand slam streak.
    // A higher count is left as it is.
    if (store.GetInt("singles_streak", 0) <= 2) {
        store.SetInt("singles_streak", 3);
    }
    return true;
}

void PlayLoop::AddPowerupScore(int points) {
    AddScore(ScoreType::PowerUpPoints, points, true);
    ActivatePowerupScoreFlyout(points);
}

}  // namespace Tivra3PrimeBaseball
