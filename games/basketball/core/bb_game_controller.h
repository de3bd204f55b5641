#pragma once
// The game itself, apart from the scene: it builds the racks from the seed by mode, reads the pointer, runs the
// needle, decides each shot at release, scores made shots (money and power balls, bank bonuses, streaks, perfect
// racks), keeps the hype meter and its powerups, moves from rack to rack, runs the clock and the pause budget, and
// ends the game with the time bonus. The scene feeds it frames and pointer events and plays out what it asks
// through its ports: balls launched, a ball in the hand, the camera's moves.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "games/basketball/core/bb_camera_controller.h"
#include "games/basketball/core/bb_data_locker.h"
#include "games/basketball/core/bb_excitement.h"
#include "games/basketball/core/bb_game_delegates.h"
#include "games/basketball/core/bb_tuning.h"
#include "games/basketball/play/bb_court.h"
#include "games/basketball/play/bb_game_state.h"
#include "games/basketball/play/bb_player_character.h"
#include "games/basketball/play/bb_powerups.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBasketball {

enum class CalloutType { None = 0, Streak = 4, RackBonus = 6, Miss = 9, SuddenDeathPerfectGame = 10 };
enum class FlyoffPoint { ShotMade, BackboardBonus, TimeRemaining, Callout };
enum class UIScreenState { None, Start, HowToPlay, Settings, EndScreen };

// What the controller asks of the scene.
struct BBGamePorts {
    // Balls in flight that are not yet settled.
    std::function<int()> countLiveBalls;
    // A ball into the shooter's hand for `shot` (none: nothing).
    std::function<void(const std::shared_ptr<ShotDescr>& shot)> prepBall;
    // The shooter lets the decided shot go.
    std::function<void(const BBShotParams&)> launch;
    // Where a ball of the court is now (the follow camera's target).
    std::function<tivra::Vec3(int ball)> ballPosition;
    // The engine's time scale (slow motion of power-ball racks and the follow camera).
    std::function<void(float)> setTimeScale;
};

// What the controller tells the presentation, besides the hub's events.
struct BBGameOutput {
    std::function<void(EFlyoffType, int points, FlyoffPoint, EPowerupType)> flyoff;
    std::function<void(CalloutType, int streak, EFlyoffType, int points)> callout;
    std::function<void(const std::string& key, float odds, float delay)> playVO;
    std::function<void(const std::string& key)> playSound;
    std::function<void(const std::string& kind)> vibrate;
    std::function<void(float fill, bool wasPowerball)> hypeFill;
    std::function<void()> powerupAssigned;
    std::function<void()> rackTextChanged;
    std::function<void(bool on)> powerballEdge;
    // The power-ball rack's ambience by its key: started looping with the rack, stopped when its end comes.
    std::function<void(const std::string& key, bool play)> ambience;
    // The mixer moves to the named snapshot over that many seconds.
    std::function<void(const std::string& snapshot, float seconds)> audioSnapshot;
    // An input for the input log: its action, where (pixels; none for a powerup), and its key and value.
    std::function<void(const std::string& action, const tivra::Vec2* at, const std::string& key,
                       const std::string& value)>
        telemetry;
};

class BBGameController {
public:
    enum class EGameState {
        StartScreen = 0,
        BeforeFirstRack = 1,
        Live = 2,
        FollowCam = 3,
        Interrack = 4,
        GameOver = 5
    };
    enum class EState { Initialization = 0, Idle = 1, Aiming = 2 };
    enum class EPointerState { Idle = 0, Mouse = 1, Touch = 2 };

    BBGameController(BBDataLocker& config, BBCourt& court, BBPowerupLibrary powerups, GameTuningLibrary tuning);

    BBDataLocker& config;
    BBCourt& court;
    BBPowerupLibrary powerups;
    GameTuningLibrary tuning;
    BBGameDelegates hub;
    BBGameState gameState;
    BBPlayerState playerState{gameState};
    CharacterShootController shooter;
    BBCameraController camera;
    ExcitementMgr excitement{ExcitementLibrary::Shipped()};
    BBGamePorts ports;
    BBGameOutput out;
    tivra::Event<EGameState> GameStateUpdated;
    tivra::Event<EState> StateUpdated;
    tivra::Event<> IsInputProcessingSuspendedChanged;

    // The four seeded streams; the primary one starts again from its seed after the others took theirs.
    void InitWorld(uint32_t seed);
    bool IsInitialized() const { return primary != nullptr; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& PrimaryRandomStream() { return *primary; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& ErrorRandomStream() { return *error; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& PowerupRandomStream() { return *powerup; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& InifiniteRackRandomStream() { return *infiniteRack; }

    // Set-up.
    void OnStartGame();
    void PopulateGameState();
    void PopulateGameState_Sub(const std::shared_ptr<BBStartPoint>& sp);
    void SuddenDeath_AddPosibilities(int shotCount, BBStartPointBucket& bucket,
                                     std::vector<std::shared_ptr<BBStartPoint>>& possibilities);
    void PopulatePlayerState();
    void AddExtraRack();
    std::shared_ptr<ShotDescr> AddInfiniteRackShot();

    // A frame: scaled and real seconds, and the screen shown over the game.
    void Update(float dt, float unscaledDt, UIScreenState screen, bool appFocused);
    // Pointer input in pointer units (inches for a touch, sixths of the height for a mouse) and pixels.
    void PointerPressed(EPointerState kind, tivra::Vec2 units, tivra::Vec2 pixels, float now);
    void PointerMoved(tivra::Vec2 units, tivra::Vec2 pixels);
    void PointerReleased(tivra::Vec2 units, tivra::Vec2 pixels, float now);
    void PushInputProcessingSuspended(bool& flag);
    void PopInputProcessingSuspended(bool& flag);
    bool IsInputProcessingSuspended() const { return suspendedCounter > 0; }
    bool StealInput();
    // Lets go of an aim at the next frame (a strong one shoots, a weak one is cancelled).
    void AbortAiming() { forceRelease = true; }
    // The next press is swallowed.
    void IgnoreNextPointer() { ignoreNextPointer = true; }
    // Forgets this frame's press and release.
    void EndInputFrame() { isPointerDown = isPointerUp = false; }
    bool AreMouseEventsEnabled() const { return areMouseEventsEnabled; }
    // A finished rack the shooter does not reload from until the camera neither follows nor lingers.
    bool IsRackCompletePending() const { return isRackCompletePending; }
    void InjectGameOver() { gameOverRequested = true; }
    // Moves the band powerups' easing on by `dt` of game time; run each frame by `Update`.
    void StepBandAnimations(float dt);
    bool IsBandAnimating() const { return rimAnimation.running || backboardAnimation.running; }
    // The focus came back after `deltaTime` seconds away (or went).
    void OnAppSuspended(bool focus, float deltaTime);
    // The settings screen is open this frame: false while the game stays frozen behind it.
    bool ConsumePauseTime(float unscaledDt, bool appFocused);

    // The intro countdown.
    void OnBeginIntroCountdown();
    void OnIntoCountdownInterruptable();
    void OnIntroCountdownComplete();

    // What the ball reports (through the hub).
    void OnShotTaken(const BallReport& ball);
    void OnShotMade(const BallReport& ball);
    void OnShotMissed(const BallReport& ball);
    void OnBallNearHoop(const BallReport& ball);
    void OnBallBehindHoop(const BallReport& ball);
    void OnBallHitGround(const BallReport& ball);
    void OnLastBallOfRackShotTaken(const BallReport& ball);

    bool CanInitiatePickup() const;
    bool CanInitiateShot() const;
    void UpdateHypeMeter(bool wasPowerball);
    void ChoosePowerup();
    // The hype meter filled: the slot's powerup is enabled and, when it may be now, activated.
    void MakePowerupActivation();
    bool ActivatePowerup();
    void DeactivatePowerup();
    void ClearPowerup();
    int CalculateStreakScore(int streakShots) const;
    // The shooter takes a ball from the rack (its reload's grab, or a quick pickup).
    void GrabBall(bool visible);
    void FastPickup(bool instant);

    EGameState GameState() const { return gameStateValue; }
    EState State() const { return stateValue; }
    bool WrapItUp() const { return wrapItUp; }
    bool IsAdvanceRackPending() const { return isAdvanceRackPending; }
    bool HaveAllShotsBeenTaken() const { return haveAllShotsBeenTaken; }
    bool HasBallInHand() const { return ballInHand != nullptr; }
    int ScoreMultiplier() const { return scoreMultiplier; }
    float PowerNeedlePos() const { return powerNeedlePos; }
    float PowerBarCap() const;
    BBStartPoint* CurrentStartPoint() const { return court.spots.CurrentStartPoint.get(); }
    bool QuickPickupHintShown() const { return quickPickupHint; }
    int FollowedBall() const { return currentFollowBall; }
    bool IsShotInTheAir() const { return isShotInTheAir; }
    bool IsPowerballSpot() const;

private:
    void SetGameState(EGameState value);
    void SetState(EState value);
    void UpdatePointerInput();
    void Update_TimeRemaining(float unscaledDt);
    void Update_PowerBar(float dt);
    void UpdatePowerup(float unscaledDt);
    bool ShouldDeactivatePowerup();
    void CheckPowerupDeactivation();
    void CheckInfiniteRackActivationOnLastShot(ShotDescr& shot);
    void InitiateAction();
    void ProcessPowerShot(float power);
    void AdvanceRack();
    void BeginRack(int rackIndex);
    void DoGameOver();
    void StopPowerballAmbiance();
    void ReleaseFollow(const BallReport& ball, float linger, bool unfollowOnly);
    int ShotMade_ShotPoints(const BallReport& ball);
    int ShotMade_ShotStreak(const BallReport& ball);
    int ShotMade_RackPoints(const BallReport& ball);
    void OnShotIndexChanged(int index);
    void OnShotsRemainingChanged(int remaining);
    void OnPowerupActivated(EPowerupType kind);
    void OnPowerupFinished(EPowerupType kind);
    // The wide rim and the wide backboard change the bands of the spot in play and of every spot visited while they
    // last; each is undone when its powerup ends. At its start and its end the change of the spot in play eases in
    // (or out) over its scale's duration; a spot reached while it lasts takes it at once.
    void ApplyWideRimPowerup(BBStartPoint& spot, bool immediately);
    void ApplyWideBackboardPowerup(BBStartPoint& spot, bool immediately);
    void ResetBandPowerups(EPowerupType kind);
    struct BandAnimation {
        // The spot in play when it began (the court holds its spots for the whole game) and its option that moves.
        BBStartPoint* spot = nullptr;
        size_t option = 0;
        float elapsed = 0, duration = 0.5f;
        float endPowerBandWidth = 0, endPowerTarget = 0, endPerfectTargetRatio = 0;
        bool running = false;
    };
    void StartBandAnimation(BandAnimation& anim, BBStartPoint& spot, size_t option, float duration,
                            const ShotSelectionSingle& goal);
    static void StepBandAnimation(BandAnimation& anim, float dt, const BBStartPoint* current);
    // Writes the goals of the running band animations at once (the spot in play changes).
    void FinishBandAnimations();
    void CountShotTaken(const BallReport& ball);
    void CountShotMade(const BallReport& ball);
    void CountShotMissed(const BallReport& ball);
    int ShotBucketValue(const BallReport& ball) const;
    void EnsureHasBall();
    void Telemetry(const std::string& action, const tivra::Vec2* at, const std::string& key = "",
                   const std::string& value = "");

    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> primary, error, powerup, infiniteRack;
    EGameState gameStateValue = EGameState::StartScreen;
    EState stateValue = EState::Initialization;
    std::vector<EPowerupType> availablePowerUpTypes;
    EPowerupType currentPowerupType = EPowerupType::NONE;
    int scoreMultiplier = 1;
    int shotsInBetweenBackboardBonuses = 0;
    bool isShotInTheAir = false;
    bool hasIntroCountdownInputSuspenseActivated = false;
    bool isInfiniteRackActivationPendingOnLastShot = false;
    int currentFollowBall = -1;
    // Pointer.
    bool isPointerDown = false, isPointerUp = false;
    tivra::Vec2 pointerDownPosition{0}, pointerDownPositionScreen{0};
    tivra::Vec2 pointerPosition{0}, pointerPositionScreen{0}, pointerLastPosition{0};
    tivra::Vec2 pointerUpPosition{0}, pointerUpPositionScreen{0};
    EPointerState pointerState = EPointerState::Idle;
    int suspendedCounter = 0;
    bool forceRelease = false;
    bool ignoreNextPointer = false;
    bool isRackCompletePending = false;
    bool areMouseEventsEnabled = true;
    bool wrapItUp = false;
    bool gameOverRequested = false;
    float shotTimeAccum = 0;
    float powerNeedlePos = 0, powerNeedleVel = 0;
    bool shotIndexChangedPending = false;
    bool isAdvanceRackPending = false;
    bool haveAllShotsBeenTaken = false;
    bool newRackBegan = false;
    bool deductedPauseTimeThisFrame = false;
    bool appFocused = true;
    bool quickPickupHint = false;
    bool pickupSpedUp = false;
    bool powerballAmbiancePlaying = false;
    std::shared_ptr<ShotDescr> ballInHand;
    UIScreenState screenState = UIScreenState::None;
    // The spots whose bands the active band powerup changed, with their bands before it.
    std::vector<std::pair<BBStartPoint*, std::vector<ShotSelectionSingle>>> startPointsSincePowerUpActivated;
    BandAnimation rimAnimation, backboardAnimation;
};

const char* GameStateName(BBGameController::EGameState state);

}  // namespace Tivra3PrimeBasketball
