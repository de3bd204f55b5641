#pragma once
// The bonus mini-games: which ones a run offers, the meter that points fill, the pick of the next one, the state
// that runs one (its rewards, its time limits and its payout into the power-up slots), and the rules of the
// three games themselves: the pinata shower, the sombrero shell game and whack-a-mole.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "games/bingo/rules/game_base_state.h"
#include "games/bingo/rules/game_data_signal.h"
#include "games/bingo/rules/power_ups.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLoteria {

enum class EMiniGameType { Pinata = 0, Sombrero = 1, WhackAMole = 2, _NUM = 3, _INVALID = 4 };

struct MiniGameRewards {
    int Score = 0;
    std::vector<PowerUpType> PowerUp;
    void Reset() {
        Score = 0;
        PowerUp.clear();
    }
};

struct MiniGameTuning {
    EMiniGameType Type = EMiniGameType::_INVALID;
    std::string Name;
    std::string Description;
};

struct PinataMiniGameTuning : MiniGameTuning {
    int MinStandardPinataCount = 12;
    int MaxStandardPinataCount = 12;
    int StandardPinataScore = 5;
    float MinPinataFallingSpeed = 3;
    float MaxPinataFallingSpeed = 3.5f;
    float MinPinataSize = 0.7f;
    float MaxPinataSize = 1.1f;
    int MinShinyCount = 3;
    int MaxShinyCount = 5;
    int ShinyPinataScore = 10;
    int RequiredShinyToUnlockPowerUp = 3;
};

enum class SombreroRewardType { None = 0, Score = 1, PowerUp = 2 };

struct SombreroReward {
    SombreroRewardType RewardType = SombreroRewardType::None;
    int Score = 0;
    Tivra3PrimeLoteria::PowerUpType PowerUpType = Tivra3PrimeLoteria::PowerUpType::_INVAlID;
};

struct RewardPattern {
    std::vector<SombreroReward> rewards;
};

struct SombreroMiniGameTuning : MiniGameTuning {
    float IntroRewardShowDurationInSec = 2.5f;
    int ShuffleCount = 10;
    float TimeBetweenShufflesInSec = 0.25f;
    float ShuffleDurationInSec = 0.15f;
    std::vector<RewardPattern> RewardPatterns;
};

struct WhacAMoleMiniGameTuning : MiniGameTuning {
    float InitDelay = 1;
    int MinTotalMoles = 10;
    int MaxTotalMoles = 10;
    tivra::AnimationCurve MinMoleTimeInScreenInSec;
    tivra::AnimationCurve MaxMoleTimeInScreenInSec;
    tivra::AnimationCurve MinNextMoleTimeInSec;
    tivra::AnimationCurve MaxNextMoleTimeInSec;
    tivra::AnimationCurve MaxMolesAtTime;
    int MinChili = 1;
    int MaxChili = 2;
    tivra::AnimationCurve ChiliChanceOverTime;
    int MinShiny = 3;
    int MaxShiny = 5;
    tivra::AnimationCurve ShinyChanceOverTime;
    int StandardMoleScore = 10;
    int ShinyMoleScore = 20;
    int RequiredShinyToUnlockPowerUp = 3;
};

struct MiniGamesTuningLibrary {
    int Board1_PointsToUnlockMiniGame = 1000;
    int Board2_PointsToUnlockMiniGame = 1000;
    int Board3_PointsToUnlockMiniGame = 1000;
    float MiniGameMaxDuration = 20;
    float OutroMiniGameMaxDuration = 20;
    float NextCardDelayAfterMiniGameInSec = 1;
    Tivra3PrimeLoteria::PinataMiniGameTuning PinataMiniGameTuning;
    Tivra3PrimeLoteria::SombreroMiniGameTuning SombreroMiniGameTuning;
    Tivra3PrimeLoteria::WhacAMoleMiniGameTuning WhacAMoleMiniGameTuning;

    // Throw std::out_of_range for a board count outside 1 to 3, or a type other than the three games.
    int GetPointsToUnlockMiniGame(int boardAmount) const;
    const std::string& GetMiniGameTitle(EMiniGameType type) const;
    const std::string& GetMiniGameDescription(EMiniGameType type) const;

private:
    const MiniGameTuning& TuningOf(EMiniGameType type) const;
};

// The shipped mini-games (tuning.cpp at the game's top).
const MiniGamesTuningLibrary& ShippedMiniGamesLibrary();

class MiniGameManager {
public:
    static constexpr const char* ALL_GAMES_ENTRY = "All";

    // Keeps its progress, readiness and choice itself (tools and tests).
    MiniGameManager(const MiniGamesTuningLibrary& library, Tivra3PrimeAPI::Tivra3PrimeRandom& miniGamesRandom)
        : MiniGameManager(library, miniGamesRandom, ownAvailable, ownFill, ownSelected) {}
    // Writes them into the run state's values, whose listeners hear each change.
    MiniGameManager(const MiniGamesTuningLibrary& library, Tivra3PrimeAPI::Tivra3PrimeRandom& miniGamesRandom,
                    GameDataMutableSignal<bool>& available, GameDataMutableSignal<float>& fillProgress,
                    GameDataMutableSignal<EMiniGameType>& selected)
        : library(library),
          random(miniGamesRandom),
          miniGameAvailable(available),
          fillProgress(fillProgress),
          selected(selected) {}
    MiniGameManager(const MiniGameManager&) = delete;
    MiniGameManager& operator=(const MiniGameManager&) = delete;

    // The start record's list of mini-games: "All", or names joined by commas; anything else is skipped.
    void Initialize(const std::string& dataLockerValue);
    void AddFillProgress(int amount, bool isLate, int boardsTotalAmount);
    bool TryTriggerMiniGame();
    void EndMiniGame() { miniGameAvailable = false; }

    bool AreMiniGamesEnabled() const { return !_miniGameTypes.empty(); }
    bool MiniGameAvailable() const { return miniGameAvailable; }
    float FillProgress() const { return fillProgress; }
    EMiniGameType MiniGameSelected() const { return selected; }
    const std::vector<EMiniGameType>& Types() const { return _miniGameTypes; }

private:
    const MiniGamesTuningLibrary& library;
    Tivra3PrimeAPI::Tivra3PrimeRandom& random;
    std::vector<EMiniGameType> _miniGameTypes;
    GameDataMutableSignal<bool> ownAvailable{false};
    GameDataMutableSignal<float> ownFill{0.0f};
    GameDataMutableSignal<EMiniGameType> ownSelected{EMiniGameType::_INVALID};
    GameDataMutableSignal<bool>& miniGameAvailable;
    GameDataMutableSignal<float>& fillProgress;
    GameDataMutableSignal<EMiniGameType>& selected;
};

// What the mini-game state asks of the rest of the game.
class MiniGameStateHost {
public:
    virtual ~MiniGameStateHost() = default;
    // Points count at once on the score and the shown score.
    virtual void MiniGameScore(int /*points*/) {}
    // The running mini-game is to end now, as aborted.
    virtual void ForceMiniGameAbort() {}
    // The "Bonus" callout; its end opens the mini-game's screen.
    virtual void MiniGameCallout(const std::string& /*text*/, const std::string& /*secondText*/) {}
    // The payout is done: back to play, or to the first-time tutorial popups when some wait.
    virtual void LeaveMiniGame() {}
    // The state became current (it hears the running game from now on), is about to be left (a game still
    // running stops), and was left.
    virtual void StatePrepared() {}
    virtual void StateLeaving() {}
    virtual void StateLeft() {}
    virtual void Log(const std::string& /*message*/) {}
    // A power-up won goes into a slot; the game's host sends it through its event hub.
    virtual void ForceUnlockPowerUp(PowerUpManager& powerUps, PowerUpType type, bool setDisplayTutorialState,
                                    bool triggerCallout) {
        powerUps.ForceUnlockPowerUp(type, setDisplayTutorialState, triggerCallout);
    }
};

// The in-game state while a mini-game is on screen. The game clock stands still meanwhile.
class MinigameGameState : public GameBaseState {
public:
    // Keeps the running game's rewards itself (tools and tests).
    MinigameGameState(const MiniGamesTuningLibrary& library, PowerUpManager& powerUps, MiniGameStateHost& host)
        : MinigameGameState(library, powerUps, host, ownRewards) {}
    // Keeps them in the run state's record, which the mini-game's screens read.
    MinigameGameState(const MiniGamesTuningLibrary& library, PowerUpManager& powerUps, MiniGameStateHost& host,
                      MiniGameRewards& currentMiniGameRewards)
        : library(library), powerUps(powerUps), host(host), rewards(currentMiniGameRewards) {}
    MinigameGameState(const MinigameGameState&) = delete;
    MinigameGameState& operator=(const MinigameGameState&) = delete;

    bool PauseTimer() const override { return true; }
    bool AllowPowerUpTrigger() const override { return false; }
    void OnPrepare() override;
    void OnEnter() override;
    void Update(float deltaTime) override;
    void OnExit() override;

    void OnMiniGameRewardEarned(int points, int powerUpAmount, PowerUpType powerUpType);
    void OnCompleteMiniGameRunning(bool abort);
    void OnCompleteMiniGameOutro();

    bool Active() const { return IsActive; }
    bool InOutro() const { return _inOutro; }
    const MiniGameRewards& Rewards() const { return rewards; }

private:
    void PayOutAndLeave();

    const MiniGamesTuningLibrary& library;
    PowerUpManager& powerUps;
    MiniGameStateHost& host;
    MiniGameRewards ownRewards;
    MiniGameRewards& rewards;
    bool _inOutro = false;
    float _timeout = 0;
};

// The three games report through this: points, power-ups of a drawn or a given type, and their end. A game
// ended, by itself or forced, stops: it earns nothing more and never ends a second time.
class MiniGameScreenBase {
public:
    using RewardReport = std::function<void(int points, int powerUps, PowerUpType type)>;
    using EndReport = std::function<void(bool aborted)>;

    virtual ~MiniGameScreenBase() = default;
    void Init(RewardReport onReward, EndReport onEnd) {
        reward = std::move(onReward);
        onMiniGameEnd = std::move(onEnd);
    }
    virtual EMiniGameType Type() const = 0;

    bool IsActive() const { return isActive; }
    void End() { Finish(false); }
    void Abort() { Finish(true); }

protected:
    void Begin() { isActive = true; }
    void AddPoints(int points);
    void AddPowerUp(int amount);
    void AddPowerUp(PowerUpType type);

private:
    void Finish(bool aborted);

    RewardReport reward;
    EndReport onMiniGameEnd;
    bool isActive = false;
};

// Falling pinatas: break them before they reach the floor; shiny ones count towards a power-up.
class PinataGame : public MiniGameScreenBase {
public:
    explicit PinataGame(const PinataMiniGameTuning& tuning) : tuning(tuning) {}
    EMiniGameType Type() const override { return EMiniGameType::Pinata; }

    void Prepare(Tivra3PrimeAPI::Tivra3PrimeRandom& miniGamesRandom);
    // Spawns the pinatas; which of them are shiny follows the seed.
    void Open(Tivra3PrimeAPI::Tivra3PrimeRandom& miniGamesRandom);
    // A touch on pinata i, or its fall past the floor.
    void Break(int index);
    void ReachFloor(int index);

    int StandardCount() const { return standardCount; }
    int ShinyCount() const { return shinyCount; }
    const std::vector<bool>& Shiny() const { return shiny; }
    const std::vector<bool>& Running() const { return running; }

private:
    void CheckGameEnd();

    const PinataMiniGameTuning& tuning;
    int standardCount = 0;
    int shinyCount = 0;
    int shinyBroken = 0;
    std::vector<bool> shiny;
    std::vector<bool> running;
};

// A column of hats over rewards: they close, swap places, and the player lifts one.
class SombreroGame : public MiniGameScreenBase {
public:
    SombreroGame(const SombreroMiniGameTuning& tuning, std::function<int(int)> unseededIndex)
        : tuning(tuning), unseededIndex(std::move(unseededIndex)) {}
    EMiniGameType Type() const override { return EMiniGameType::Sombrero; }

    // Draws the pattern on the seeded stream and lays the rewards out in an unseeded order; false when the
    // tuning has no pattern of two or more rewards, which leaves nothing to play.
    bool Open(Tivra3PrimeAPI::Tivra3PrimeRandom& miniGamesRandom);
    // The swaps after the rewards are shown, all at once; the hats can be picked only afterwards.
    void Shuffle();
    // One swap of the shuffle, of two different hats drawn unseeded; {-1, -1} with fewer than two hats.
    std::pair<int, int> NextSwap();
    // The last swap has played out: the hats can be picked.
    void FinishShuffle() { interactable = IsActive(); }
    void SwapSombreros(int i, int j);
    // A pick; the game ends half a second later (kPickEndDelay).
    bool Pick(int hat);
    static constexpr float kPickEndDelay = 0.5f;

    const std::vector<SombreroReward>& Hats() const { return hats; }
    bool CanBeInteracted() const { return interactable; }

private:
    const SombreroMiniGameTuning& tuning;
    std::function<int(int)> unseededIndex;
    std::vector<SombreroReward> hats;
    bool interactable = false;
};

enum class EMuleTargetType { Default = 0, Chili = 1, Shiny = 2 };

// Moles from a sequence built from the seed; a chili ends the game at once.
class WhackAMoleGame : public MiniGameScreenBase {
public:
    explicit WhackAMoleGame(const WhacAMoleMiniGameTuning& tuning) : tuning(tuning) {}
    EMiniGameType Type() const override { return EMiniGameType::WhackAMole; }

    void Prepare(Tivra3PrimeAPI::Tivra3PrimeRandom& miniGamesRandom);
    void Open() { Begin(); }
    // Throws std::out_of_range naming "Type" for a type outside the enumeration.
    void OnMoleHit(EMuleTargetType type);
    // The sequence's last step has passed.
    void SequenceDone() { End(); }

    // The curves at the progress of step i of the sequence.
    float Progress(int step) const { return defaultMoles > 0 ? float(step) / float(defaultMoles) : 1.0f; }
    int MaxMolesAt(int step) const;

    const std::vector<EMuleTargetType>& Sequence() const { return sequence; }
    int DefaultMoles() const { return defaultMoles; }
    int TotalChili() const { return totalChili; }
    int TotalShiny() const { return totalShiny; }

private:
    const WhacAMoleMiniGameTuning& tuning;
    int defaultMoles = 0;
    int totalChili = 0;
    int totalShiny = 0;
    int shinyHits = 0;
    std::vector<EMuleTargetType> sequence;
};

}  // namespace Tivra3PrimeLoteria
