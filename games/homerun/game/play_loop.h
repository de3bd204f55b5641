#pragma once
// A game of the derby: a timed series of pitches, each answered by at most one swing. The play loop runs the
// playing sub-states (getting ready, ready, pitch, hit, miss, round end), the game clock with its warnings, turns a
// tap into a swing, maps the swing's timing to one of six billboards, applies the board's result (single,
// double, triple, home run, minus one, out), counts outs and streaks, scores every award through one operation
// and decides how the game ends: time out, strike out or perfect game.

#include <memory>
#include <optional>
#include <string>

#include "games/homerun/field/billboards.h"
#include "games/homerun/field/environment.h"
#include "games/homerun/field/powerups.h"
#include "games/homerun/game/config.h"
#include "games/homerun/game/score_report.h"

namespace Tivra3PrimeBaseball {

enum class SubState { None, GettingReady, Ready, Pitch, Hit, RoundEnd, Miss };
const char* SubStateName(SubState state);

enum class EndGameType { TimeOut = 0, StrikeOut = 1, PerfectGame = 2, Quit = 3 };
enum class TimeWarningState { Minute = 0, HalfMinute = 1, Last = 2, Complete = 3 };
enum class ScoreType {
    BillboardPoints = 0,
    BillboardPenalty = 1,
    RunnersHomePoints = 2,
    PowerUpPoints = 3,
    HomeRunStreakPoints = 4,
    GrandSlamPoints = 5,
    GrandSlamStreakPoints = 6,
    PerfectGame = 7,
};
// The derby's vibration kinds: each plays the SDK kind of the same number.
enum class VibrationType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

enum class FlyoutKind {
    Billboard,
    Run,
    HomeRun,
    HomeRunScore,
    Streak,
    GrandSlam,
    GrandSlamScore,
    Time,
    Strike,
    PowerupScore,
    PerfectGame,
    PerfectGameScore,
};
enum class FlyoutStyle { Plain, Positive, Negative };

// What the play loop shows and plays through the presentation; every step does nothing by default.
class PlayView {
public:
    virtual ~PlayView() = default;
    virtual std::string Translate(const std::string& key) { return key; }
    virtual void Flyout(FlyoutKind kind, const std::string& text, int slot, FlyoutStyle style) {}
    virtual bool TimeFlyoutShowing() const { return false; }
    virtual void ScoreShown(int score) {}
    virtual void OutsChanged(int outs) {}
    virtual void Countdown(int value, bool shown) {}
    // The first countdown is over: the game's logo goes.
    virtual void HideLogo() {}
    // The music fades out over that many seconds and stops (music still waiting to start stops at once).
    virtual void FadeOutMusic(float seconds) {}
    virtual void PlayCutscene(const std::string& name) {}
    virtual void StopCutscene() {}
    virtual bool CutsceneFinished() const { return true; }
    virtual void Vibrate(VibrationType type) {}
    virtual void PlaySound(const std::string& name) {}
    virtual int PlayLoopingSound(const std::string& name) { return 0; }
    // A sound after `delay` seconds; `music` puts it on the music stack.
    virtual void PlaySoundAfter(const std::string& name, float delay, bool music) { PlaySound(name); }
    virtual void StopLoopingSound(int handle) {}
    virtual void Effect(EffectEnum effect, std::optional<tivra::Vec3> at) {}
    virtual void ShakeCamera(bool homeRun) {}
    // Whether a player is out of the camera's sight; nothing shown sees everyone.
    virtual bool IsOffScreen(int actorId, tivra::Vec3 feet) const { return false; }
    virtual void IngameUI(bool shown) {}
    virtual void QueueBaseAnimation(int base, const std::string& name) {}
    virtual void MultiplierBanner(bool on, const std::string& text) {}
    virtual void TrayChanged() {}
    virtual void Report(const std::string& action, const std::string& key, const std::string& value) {}
    virtual void Count(const std::string& summaryKey) {}
    virtual void ScoreReported(int score) {}
    // The round end began (the score goes out now), or its cutscene ended (the results come).
    virtual void RoundEndBegan(EndGameType type) {}
    virtual void ResultsDue() {}
    virtual void Counted(const std::string& what) {}
};

class PlayLoop : public FieldHooks, public PowerupHooks {
public:
    PlayLoop(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& sdkStore, Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store,
             Tivra3PrimeAppKit::SafeTimerManager& timers, Tivra3PrimeAPI::Tivra3PrimeRandom* random,
             const GameDataLocker& config, PlayView& view);
    ~PlayLoop() override;

    // The in-game controller is entered: the field, the billboards and the powerups are set up (drawing the
    // seeded stream in that order) and the countdown begins.
    void Begin();
    void Update(float dt);
    void LateUpdate();

    // A tap of the hit button, handled at the end of the frame.
    void HitPressed() { m_hitButtonPressed = true; }
    void InvalidPress() { view.Report("Invalid input", "", ""); }
    void OnHit(float hitOverride);
    void OnBallHit(float pos);
    void OnBallMiss();
    void RegisterOut();
    bool OnPowerupPressed(int place);
    // The player ends the game from the pause screen.
    void Quit();

    // Scoring.
    void AddScore(ScoreType type, int score, bool applyScoreMultiplier, int* multiplierScore = nullptr);
    void ActivateBillboardFlyout(int position, int score);
    void ActivateHomerunFlyout(int streakLevel, int points);
    void ActivateGrandSlamFlyout(int score, int gsLevel);
    void ActivatePerfectGameFlyout(int score);
    void ActivateRunFlyout(int score);
    void ActivatePowerupScoreFlyout(int score);
    void ActivateTimeFlyout(int timeBonus);
    void ActivateStrikeFlyout(const std::string& text);
    void EnableScoreMultiplier() override;
    void DisableScoreMultiplier();

    SubState State() const { return subState; }
    EndGameType EndGame() const { return EndGameType(store.GetInt("end_game_type", 0)); }
    void SetEndGame(EndGameType type) { store.SetInt("end_game_type", int(type)); }
    int Outs() const { return store.GetInt("outs", 0); }
    bool ScoringInProgress() const { return store.GetInt("ScoringInProgress", 0) == 1; }
    Tivra3PrimeAppKit::SafeTimer* GameTimer() const { return m_gameTimer; }
    bool GameTimerRunOut() const { return m_gameTimer && m_gameTimer->TimeRemaining() <= 0; }
    float TimeRemaining() const;
    bool PauseTimeWhileScoreInProgress() const { return config.PauseTimeDuringScoring.Get(); }
    GameModeType Mode() const { return config.Mode(); }
    bool HomeRunHit() const override { return m_homeRunHit; }
    ScoreReport& Score() { return scoreReport; }
    BaseballEnvironment& Environment() { return environment; }
    BillboardManager& Billboards() { return billboards; }
    PowerupManager& Powerups() { return powerups; }
    FieldContext& Context() { return context; }
    // A pause began or ended: the warnings count again for the time that is left.
    void Resumed();

    int Singles = 0, Doubles = 0, Triples = 0, Homeruns = 0, Runs = 0, Grandslams = 0, HomerunStreaks = 0,
        HighestStreak = 0, HighestGSStreak = 0;
    int powerupCollectCount = 0, powerupUseCount = 0, pigeonsHit = 0;

    // FieldHooks.
    void PlaySound(const std::string& name) override { view.PlaySound(name); }
    int PlayLoopingSound(const std::string& name) override { return view.PlayLoopingSound(name); }
    void StopLoopingSound(int handle) override { view.StopLoopingSound(handle); }
    void TriggerEffect(EffectEnum effect, std::optional<tivra::Vec3> at) override { view.Effect(effect, at); }
    void ShakeCamera(bool homeRun) override { view.ShakeCamera(homeRun); }
    void OnBillBoardHit() override;
    void RunnerHome() override;
    void QueueBaseAnimation(int base, const std::string& name) override { view.QueueBaseAnimation(base, name); }
    void AddGameTime(int seconds) override;
    bool PigeonsMayFly() const override;
    bool IsOffScreen(int actorId, tivra::Vec3 feet) const override { return view.IsOffScreen(actorId, feet); }
    void PigeonHit() override;
    // PowerupHooks.
    bool InPitchOrReady() const override { return subState == SubState::Pitch || subState == SubState::Ready; }
    void ShowHomeRunSet() override;
    void AddPowerupTime(int seconds) override { AddGameTime(seconds); }
    bool LoadBases() override;
    void AddPowerupScore(int points) override;
    void Count(const std::string& key) override { view.Count(key); }
    void TrayChanged() override { view.TrayChanged(); }
    void PowerupCollected() override { ++powerupCollectCount; }
    void PowerupUsed() override { ++powerupUseCount; }

private:
    void SetSubState(SubState next);
    void EnterSubState(SubState previous);
    void ExitSubState();
    void UpdateSubState(float dt);
    void UpdateClock();
    void StartGameTimer();
    void OnReadyTimerFinished();
    void StreakReset();
    bool PerfectGameTest() const;
    void EnterRoundEnd();
    int BillboardPoints(const std::string& id) const { return store.GetInt("cfg_" + id + "_points", 0); }
    int BasesToRun(const std::string& id) const { return store.GetInt("cfg_" + id + "_bases_to_run", 0); }
    int Cfg(const std::string& key, int fallback = 0) const { return store.GetInt(key, fallback); }

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store;
    const GameDataLocker& config;
    PlayView& view;
    FieldContext context;
    ScoreReport scoreReport;
    BaseballEnvironment environment;
    BillboardManager billboards;
    PowerupManager powerups;

    SubState subState = SubState::None;
    SubState previousSubState = SubState::None;
    bool m_hitButtonPressed = false;
    bool m_minus1BillboardHit = false;
    bool m_homeRunHit = false;
    int m_existingTimeBonus = 0;
    TimeWarningState m_timeWarningState = TimeWarningState::Minute;
    int m_last5Seconds = 5;
    // Lent by the timer manager, which outlives the loop; given back in the destructor.
    Tivra3PrimeAppKit::SafeTimer* m_gameTimer = nullptr;
    Tivra3PrimeAppKit::SafeTimer* m_readyTimer = nullptr;
    Tivra3PrimeAppKit::SafeTimer* m_delayTimer = nullptr;
    bool m_waitingForBatter = true;
    bool roundEndReported = false;
};

}  // namespace Tivra3PrimeBaseball
