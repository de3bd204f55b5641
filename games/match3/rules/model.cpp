/*
 * Holds a match-3 run together, from the free functions that reach its parts to the steps that
 * start and end it. The accessors go through one file-level pointer to the current model, set when
 * the components are initialised. The start event then reads the seed and settings and builds the
 * gameplay, which creates the board and its helpers and later runs party time. The intro leads to
 * a short countdown, whose end starts the game timer. When time runs out, the end may wait for a
 * level-up, and AttemptGameOver then moves through its closing stages one call at a time.
 */
#include "games/match3/rules/model.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "games/common/world/start_seed.h"
#include "games/match3/rules/context.h"
#include "games/match3/rules/dynamic_board.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {

using namespace Tivra3PrimeLegacy;

namespace {

// Not an owner: OnComponentsInitialized and OnGameStarted point it at a model, and Shutdown clears
// it.
Model* currentModel = nullptr;

// Inside the model's own members its accessor of the constants hides the type's name.
using RunConstants = GameModelConstants;

// Throws rather than returning null, so the accessors below can hand out plain references without
// a check of their own.
Model& Require() {
    if (!currentModel) {
        throw std::logic_error("the match-3 rules need a running model");
    }
    return *currentModel;
}

}  // namespace

// The run's accessors.

Model& TheModel() {
    return Require();
}
// Throws in two cases: no current model, or a model whose OnGameStarted has not yet created the
// gameplay.
GameplayModel& Gameplay() {
    return Require().Gameplay();
}
// Usable only once GameplayModel::Initialize has made _board; the accessor itself does not check
// for it.
BoardModel& Board() {
    return *Require().Gameplay()._board;
}
GameModelConstants& Constants() {
    return Require().Constants();
}
GameDataLocker& Settings() {
    return Require().DataLocker();
}
ScoreModel& Score() {
    return Require().GetScoreModel();
}
LMScheduler& Scheduler() {
    return Require().Runtime().GetScheduler();
}
int Now() {
    return Require().Runtime().GetScheduler().GetCurrentTime();
}
void Dispatch(const IEvent& event) {
    // Never makes a runtime: on the way out of a scene there may be none left to tell.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->DispatchEvent(event);
    }
}

// The gameplay aggregate.

GameplayModel& GameplayModel::GetGameplay() {
    return Gameplay();
}

// OnGameStarted stores this object in the model before calling here, so Gameplay() already
// resolves while the parts are being built. Board() resolves only after the _board line, so
// nothing built earlier may use it.
void GameplayModel::Initialize() {
    Model& model = TheModel();
    _gemsWarehouseModel = std::make_unique<GemsWarehouseModel>();
    _blocksWarehouseModel = std::make_unique<BlocksWarehouseModel>();
    _board = std::make_unique<BoardModel>(model.Seed());
    // The supplier is given the model's own generator, whereas the board, the level detector and
    // the power-up model are given the seed.
    _board->Supplier.Initialize(model.Random());
    _gemSelection = std::make_unique<GemSelectionModel>();
    _matchProcess = MatchPerformFactory::CreateMatchPerform();
    _specialGemsActivator = std::make_unique<SpecialGemsActivator>();
    _comboSwapActivators = std::make_unique<ComboSwapActivators>();
    _fallEndTimesLog = std::make_unique<FallActionsRegistry>();
    _piecesFallTask = std::make_unique<PiecesFallTask>();
    _fillBoardTask = std::make_unique<FillBoardTask>();
    _cascadesLimiter = std::make_unique<CascadesLimiter>();
    _levelCompleteDetector = std::make_unique<LevelCompleteDetector>(model.Seed());
    _powerUpModel = std::make_unique<PowerUpModel>(model.Seed());
    _tooltipModel = std::make_unique<TooltipModel>();
    // While this is off, Model::AreAllBoardTooltipsShown answers true without reading the stored
    // flags.
    _tooltipModel->IsEnabled = false;
    _reminderModel = std::make_unique<ReminderModel>();
    // Stays last, so that whatever the reset reaches through Gameplay() has already been created.
    _board->ResetBoard({});
}

void GameplayModel::StartBoardIntro() {
    Scheduler().ScheduleCallback(Now() + GameModelConstants::FADE_IN_DURATION, [] { Gameplay().OnFadeInComplete(); });
}

void GameplayModel::OnFadeInComplete() {
    GameActionPerformer::Perform<BoardIntroGA>(IntroContext::GameStart, 0, nullptr);
    _board->SpawnBlocks();
    GameModelConstants& k = Constants();
    float live = float(_blocksWarehouseModel->GetNumberOfBlocks());
    float progress = 0;
    // Progress is the share of live blocks, counted after SpawnBlocks: of BLOCKS in default mode,
    // of the board's area in wrapping mode. With BLOCKS at 40 and 30 blocks live it is 75. A zero
    // divisor gives 0, and so does a run in neither mode.
    if (k.IS_DEFAULT) {
        progress = k.BLOCKS == 0 ? 0.0f : 100.0f * (live / float(k.BLOCKS));
    } else if (k.BALANCE_BOARD_WRAPPING) {
        progress = k.Area() == 0 ? 0.0f : 100.0f * (live / float(k.Area()));
    }
    Dispatch(LevelUpProgressEvent(progress, 500));
}

// The flag is cleared before the activation, so a queued request is used up even when
// ActivatePartyTime turns it down.
void GameplayModel::CheckQueuedPartyTime() {
    if (_isPartyTimeQueued) {
        _isPartyTimeQueued = false;
        ActivatePartyTime();
    }
}

// Refusing a second activation matters: it would double the multiplier again and overwrite the
// saved colour count with the reduced one. A duration of 0 switches party time off altogether.
void GameplayModel::ActivatePartyTime() {
    GameModelConstants& k = Constants();
    if (IsPartyTimeActive || k.PARTY_TIME_DURATION == 0) {
        return;
    }
    Model& model = TheModel();
    model.GetModelTimer().OnGameAction(k.PARTY_TIME_DURATION);
    // Below the last level a level-up is now owed, and OnGameTimerComplete queues a timeout for as
    // long as this is set instead of ending the run.
    IsPendingLevelUp = _levelCompleteDetector->GetCurrentLevel() < k.MAX_LEVEL;
    _gemColorsBeforeActivatingPartyTime = k.GEM_COLORS;
    _partyTimeColorsAvailable.clear();
    _partyTimeColorsRemoved.clear();
    // Splits the seven colour values at the current count: with GEM_COLORS at 5, colours 0 to 4
    // are available and 5 and 6 start out as removed.
    for (int c = 0; c < 7; ++c) {
        (c < int(k.GEM_COLORS) ? _partyTimeColorsAvailable : _partyTimeColorsRemoved).push_back(GemColor(c));
    }
    // The clamp keeps at least three colours when there were that many. With 5 colours and a
    // setting of 4, the limit is 5 - 3 = 2, so two are removed and three stay; with 3 or fewer the
    // limit is 0. The clamped value is written back to the constants.
    k.PARTY_TIME_COLORS_TO_REMOVE = std::clamp(k.PARTY_TIME_COLORS_TO_REMOVE, 0, std::max(int(k.GEM_COLORS) - 3, 0));
    k.GEM_COLORS.Set(int(k.GEM_COLORS) - k.PARTY_TIME_COLORS_TO_REMOVE);
    // Two or more colours are picked at random from the board's generator. Each pick is erased
    // from the list before the next draw, so no colour is drawn twice and the index range shrinks
    // with the list.
    if (k.PARTY_TIME_COLORS_TO_REMOVE >= 2) {
        for (int i = 0; i < k.PARTY_TIME_COLORS_TO_REMOVE && !_partyTimeColorsAvailable.empty(); ++i) {
            int index = DrawIndex(_board->Random, int(_partyTimeColorsAvailable.size()));
            _partyTimeColorsRemoved.push_back(_partyTimeColorsAvailable[size_t(index)]);
            _partyTimeColorsAvailable.erase(_partyTimeColorsAvailable.begin() + index);
        }
    } else if (_partyTimeColorsAvailable.size() > 2) {
        // With only two colours left, taking one would leave a board that always matches.
        GemColor most = _board->GetColorWithMostOccurrences();
        auto found = std::find(_partyTimeColorsAvailable.begin(), _partyTimeColorsAvailable.end(), most);
        if (found != _partyTimeColorsAvailable.end()) {
            _partyTimeColorsAvailable.erase(found);
            _partyTimeColorsRemoved.push_back(most);
        }
    }
    ScoreModel& score = Score();
    // Paired with the halving in DeactivatePartyTime; a change to the factor here must be made
    // there too.
    score.ScoreMultiplier(score.ScoreMultiplier() * 2);
    _partyTimer = std::make_unique<PowerUpTimer>(k.PARTY_TIME_DURATION, PowerUpType::PartyTime,
                                                 [] { Gameplay().DeactivatePartyTime(); });
    // Set before the timer starts and the board is told, so code run by either already sees party
    // time as active.
    IsPartyTimeActive = true;
    _tooltipModel->AddTooltip(TooltipType::PartyTimeActive, nullptr, SuggestedSwapDirection::None);
    _partyTimer->StartTimer();
    _board->OnPartyTimeActive();
}

void GameplayModel::DeactivatePartyTime() {
    // The timer is running its completion: it stays alive to the end of the run.
    if (_partyTimer) {
        endedPartyTimers.push_back(std::move(_partyTimer));
    }
    Model& model = TheModel();
    GameModelConstants& k = Constants();
    // A timeout that was put off is tried again here, with input blocked first so that no new move
    // comes in. If a level-up is still pending, OnGameTimerComplete simply queues it once more.
    if (model.IsTimeoutQueued) {
        model.BlockInput = true;
        model.OnGameTimerComplete();
    }
    // On the last level of default mode party time is never undone: the reduced colours, the
    // doubled multiplier and the active flag all stay, which also makes ActivatePartyTime refuse
    // another start.
    if (k.IS_DEFAULT && _levelCompleteDetector->GetCurrentLevel() == k.MAX_LEVEL) {
        return;
    }
    IsPartyTimeActive = false;
    k.GEM_COLORS.Set(_gemColorsBeforeActivatingPartyTime);
    ScoreModel& score = Score();
    score.ScoreMultiplier(score.ScoreMultiplier() / 2);
    // The level detector is told only after the colour count and the multiplier are back to
    // normal.
    GameActionPerformer::Perform<GeneralPurposeGA>(0, 50,
                                                   [] { Gameplay()._levelCompleteDetector->OnPartyTimeEnded(); });
}

// Returns true when the idle moment was used for new work or party time is running. An extension
// goes before a reduction, and one call performs at most one of them. Queued party time is looked
// at here only in wrapping mode.
bool GameplayModel::OnIdleBoard() {
    if (QueueBoardExtension) {
        GameActionPerformer::Perform<ExtendBoardGA>();
        return true;
    }
    if (QueueBoardReduction) {
        GameActionPerformer::Perform<ReduceBoardGA>();
        return true;
    }
    if (!Constants().BALANCE_BOARD_WRAPPING) {
        return false;
    }
    CheckQueuedPartyTime();
    return IsPartyTimeActive;
}

void GameplayModel::OnGameAction(int duration) {
    if (_partyTimer) {
        _partyTimer->OnGameAction(duration);
    }
}

// Model::OnReduceGameDuration calls this with the amount it takes off the game timer, so a running
// party time shortens by the same step.
void GameplayModel::ReduceGameDuration(int timeToReduce) {
    if (_partyTimer) {
        _partyTimer->ReduceGameDuration(timeToReduce);
    }
}

// The model.

Model* Model::GetModel() {
    return currentModel;
}

// The accessor for callers that may run without a model: it gives null where Constants() would
// throw.
GameModelConstants* Model::GameModelConstants() {
    return currentModel && currentModel->_gameModelConstants ? currentModel->_gameModelConstants.get() : nullptr;
}

Tivra3Runtime& Model::Runtime() {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime) {
        throw std::logic_error("the match-3 model needs the legacy runtime in its scene");
    }
    return *runtime;
}

GameplayModel& Model::Gameplay() {
    if (!_gameplayModel) {
        throw std::logic_error("the match-3 game has not started");
    }
    return *_gameplayModel;
}

// Uses the shared locker if one is set. Otherwise it makes its own on first call, from the SDK's
// join record or from an empty object when there is no SDK. OnGameStarted takes the presence of
// ownDataLocker as the sign that it must apply the start record itself.
GameDataLocker& Model::DataLocker() {
    if (_dataLocker) {
        return *_dataLocker;
    }
    if (!ownDataLocker) {
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        ownDataLocker = std::make_unique<GameDataLocker>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    return *ownDataLocker;
}

// The order counts: the model is published first and the constants are made before the score, so
// code run by the ScoreModel constructor can already use TheModel() and Constants().
void Model::OnComponentsInitialized() {
    currentModel = this;
    _gameModelConstants = std::make_unique<RunConstants>();
    Tivra3Runtime& runtime = Runtime();
    runtime.GetPauseHandler().SetUserPauseEnabled(false);
    _scoreModel = std::make_unique<ScoreModel>();
}

void Model::Shutdown() {
    // Another model may have taken over the pointer by now, and its registration must survive this
    // one's shutdown.
    if (currentModel == this) {
        currentModel = nullptr;
    }
}

// Answers 0 when there is no runtime, where Runtime() would throw.
int Model::GetCurrentTime() const {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    return runtime ? runtime->GetScheduler().GetCurrentTime() : 0;
}

void Model::ScheduleCallback(int at, std::function<void()> callback) {
    Runtime().GetScheduler().ScheduleCallback(at, std::move(callback));
}

void Model::OnGameStarted(const GameStartedEvent& event) {
    if (_started) {
        return;
    }
    const tivra::Value& startRecord = event.StartRecord;
    // A bad seed fails the start before anything of the run exists.
    const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
    // This call may create ownDataLocker, so it has to come before the test below.
    GameDataLocker& settings = DataLocker();
    if (ownDataLocker) {
        // Without a scene world the model applies the records itself.
        settings.OverrideStartRecordDefaults(startRecord);
        if (!settings.IsLegacy) {
            _gameModelConstants->MAX_LEVEL = 5;
        }
    }
    // Set only once the seed and settings have been read, so a start that throws before this point
    // leaves the model unstarted.
    _started = true;
    currentModel = this;
    // The constants, seed and generator must be ready before GameplayModel::Initialize, which
    // takes the seed and generator from the model.
    _gameModelConstants->InitializeGameLogic(settings, _world ? _world->GetGlobalConfig() : Tuning::Global());
    _seed = seed;
    _random = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(_seed);
    _gameplayModel = std::make_unique<GameplayModel>();
    _gameplayModel->Initialize();
    _hintFinder = std::make_unique<HintFinder>(_seed);
    _gameplayModel->StartBoardIntro();
    // Whole seconds, halves to even, kept inside an int of milliseconds; a time that is no number plays the
    // default, never a game that ends as it starts.
    double seconds = double(settings.GameTimeSeconds);
    // For example 90.5 rounds to 90 and 91.5 to 92, while an infinite value or NaN takes the
    // default.
    double whole = std::isfinite(seconds) ? std::nearbyint(std::max(seconds, 0.0)) : double(kDefaultGameTimeSeconds);
    // The limit is tested in double, before the cast to int could overflow: 90 gives 90000, but
    // 3000000 seconds would be 3000000000 milliseconds, above INT_MAX, and is held at INT_MAX.
    int duration = whole * 1000.0 >= double(INT_MAX) ? INT_MAX : int(whole) * 1000;
    // Both timers are only created here. OnIntroComplete starts the countdown, and OnGoTimeout
    // starts the game timer.
    _modelTimer = std::make_unique<ModelTimer>(duration, SecondsToMilliseconds(settings.MaxTimeSeconds));
    _goTimer = std::make_unique<GeneralPurposeTimer>(_gameModelConstants->IS_LEGACY ? 1 : 2000, 1000,
                                                     TimerReason::GoTimer, [this] { OnGoTimeout(); });
    // Switched on after the timers exist, because OnReduceGameDuration uses _modelTimer without
    // testing it.
    _reduceTimeDurationActive = true;
    Dispatch(StartIntroEvent(GetIntroTime()));
    ScheduleCallback(Now() + GetIntroTime(), [this] { OnIntroComplete(); });
}

// Only the word "true" counts, in any letter case and with spaces around it allowed. A missing
// key, other text or no SDK reads as false.
bool Model::ReadTourFlag(const char* key) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    std::string text =
        sdk ? sdk->GetLocalStorage().GetString(key, "false", Tivra3PrimeAPI::StorageScope::None) : "false";
    return tivra::ToLower(tivra::Trim(text)) == "true";
}

// Reached from the scheduled callback and from OnTourComplete; IsTourComplete lets the body run
// once. If the mode's tour has not been seen it returns with nothing changed, and the countdown
// waits until OnTourComplete calls again.
void Model::OnIntroComplete() {
    if (IsTourComplete || !_gameplayModel) {
        return;
    }
    RunConstants& k = *_gameModelConstants;
    if (_world && _world->HasFirstGameTour()) {
        if (k.IS_DEFAULT && !ReadTourFlag(RunConstants::DEFAULT_MODE_TOUR_KEY)) {
            return;
        }
        if (k.BALANCE_BOARD_WRAPPING && !ReadTourFlag(RunConstants::WRAPPING_MODE_TOUR_KEY)) {
            return;
        }
    }
    IsTourComplete = true;
    Dispatch(BoardIntroCompletedEvent(IntroContext::GameStart));
    if (_goTimer) {
        _goTimer->StartTimer();
    }
}

// The flag is stored before OnIntroComplete is called, since that method reads it back to decide
// whether the tour still stands in the way.
void Model::OnTourComplete() {
    if (!_gameplayModel) {
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (sdk) {
        if (_gameModelConstants->IS_DEFAULT) {
            sdk->GetLocalStorage().SetString(RunConstants::DEFAULT_MODE_TOUR_KEY, "true",
                                             Tivra3PrimeAPI::StorageScope::None);
        }
        if (_gameModelConstants->BALANCE_BOARD_WRAPPING) {
            sdk->GetLocalStorage().SetString(RunConstants::WRAPPING_MODE_TOUR_KEY, "true",
                                             Tivra3PrimeAPI::StorageScope::None);
        }
    }
    OnIntroComplete();
}

void Model::OnGoTimeout() {
    // The countdown is running its completion: it stays alive to the end of the run.
    if (_goTimer) {
        // The move also leaves _goTimer null, so later input and time reductions no longer touch
        // the countdown.
        endedGoTimers.push_back(std::move(_goTimer));
    }
    _gameplayModel->_tooltipModel->OnIntroComplete();
    _gameplayModel->_board->OnIntroComplete();
    _modelTimer->StartTimer();
}

void Model::OnPauseRemainingTimeUpdate(int remainingPauseMS) {
    if (remainingPauseMS == 0 && _modelTimer) {
        _modelTimer->StartTimer();
    }
}

std::unique_ptr<HintData> Model::GetHint() {
    return _hintFinder ? _hintFinder->GetHint() : nullptr;
}

// Only ever moves the restore time later: with 5000 set, a request for 3000 changes nothing, so
// overlapping blocks last until the latest of them ends.
void Model::BlockInputUntil(int inputRestoreTime) {
    if (inputRestoreTime > _inputRestoreTime) {
        _inputRestoreTime = inputRestoreTime;
    }
}

// Disabled tooltips, or no gameplay yet, count as shown, so a caller is not kept waiting for
// tooltips that will not appear.
bool Model::AreAllBoardTooltipsShown() {
    if (!_gameplayModel || !_gameplayModel->_tooltipModel->IsEnabled) {
        return true;
    }
    for (const char* key : {RunConstants::TOOLTIP_MATCH3_KEY, RunConstants::TOOLTIP_MATCH4_OR_MORE_KEY,
                            RunConstants::TOOLTIP_MATCH_OR_SWAP_SPECIAL_KEY}) {
        if (!ReadTourFlag(key)) {
            return false;
        }
    }
    return true;
}

void Model::OnInputMessage(const InputMessageEvent& event) {
    if (!_gameplayModel || _gameIsOver) {
        return;
    }
    GameplayModel& g = *_gameplayModel;
    // When this setting is on, input that arrives while the board is busy is dropped, not kept for
    // later.
    if (_gameModelConstants->PREVENT_MOVES_UNTIL_IDLE_BOARD && !g._board->IsIdle()) {
        return;
    }
    if (_inputRestoreTime > Now() || BlockInput) {
        return;
    }
    // A message that passes the checks above takes all the remaining time off the countdown,
    // whatever its type, so a player who acts early does not wait it out.
    if (_goTimer) {
        _goTimer->ReduceGameDuration(_goTimer->TimeLeft());
    }
    const InputMessage& message = event.Message;
    switch (message.InputType) {
        case GameInputMessageTypes::GemSelect: {
            // The cast guards against a message whose type tag does not match its class: m is then
            // null and the message is ignored.
            const auto* m = dynamic_cast<const GemSelectInputMessage*>(&message);
            if (m) {
                g._gemSelection->OnGemSelect(m->gemID, false, m->pointerEventData.get());
            }
            break;
        }
        case GameInputMessageTypes::GemSwap: {
            const auto* m = dynamic_cast<const GemSwapInputMessage*>(&message);
            if (m) {
                g._gemSelection->OnGemSwap(m->gemID, m->swapDirectionX, m->swapDirectionY, m->pointerEventData.get());
            }
            break;
        }
        case GameInputMessageTypes::HintPressed:
            _scoreModel->OnHintUsed();
            g._tooltipModel->OnHintPressed();
            break;
        case GameInputMessageTypes::PowerUpPressed:
            g._powerUpModel->ActivatePowerUp(nullptr);
            break;
        case GameInputMessageTypes::GemDoubleTap: {
            const auto* m = dynamic_cast<const GemDoubleTapInputMessage*>(&message);
            GemModel* gem = m ? g._gemsWarehouseModel->GetGem(m->gemID) : nullptr;
            // A double tap counts only for an existing, unlocked gem while the gem upgrade is the
            // current power-up. The earlier selection is released and the tapped gem selected
            // before the power-up is activated.
            if (gem && !gem->IsLocked() && g._powerUpModel->GetCurrentPowerUpType() == PowerUpType::GemUpgrade) {
                g._gemSelection->GemNoLongerSelectable(g._gemSelection->LastSelection);
                g._gemSelection->OnGemSelect(m->gemID, true, m->pointerEventData.get());
                g._powerUpModel->ActivatePowerUp(m->pointerEventData.get());
            }
            break;
        }
        default:
            break;
    }
}

// Takes the same amount off the game timer, the countdown, party time and the board, so that they
// stay in step with one another.
void Model::OnReduceGameDuration(const ReduceGameDurationEvent& event) {
    if (_gameIsOver || !_reduceTimeDurationActive || !_gameplayModel) {
        return;
    }
    int t = event.ReducedTime;
    _modelTimer->ReduceGameDuration(t);
    // IsTourComplete is set just before the countdown starts, so a countdown still waiting for the
    // intro or a tour is not shortened.
    if (_goTimer && IsTourComplete) {
        _goTimer->ReduceGameDuration(t);
    }
    _gameplayModel->ReduceGameDuration(t);
    _gameplayModel->_board->ReduceGameDuration(t);
}

void Model::OnGameTimerComplete() {
    if (_gameIsOver) {
        return;
    }
    // A party time or level-up that is still owed goes first: the timeout is only noted, and
    // DeactivatePartyTime tries it again.
    if (_gameplayModel->IsPartyTimeQueued() || _gameplayModel->IsPendingLevelUp) {
        IsTimeoutQueued = true;
        return;
    }
    RunQueuedTimeout();
}

void Model::RunQueuedTimeout() {
    if (_gameIsOver) {
        return;
    }
    IsTimeoutQueued = false;
    // From here on input, time reductions and further timeouts are ignored, and AttemptGameOver,
    // which does nothing without this flag, can proceed.
    _gameIsOver = true;
    BoardModel& board = *_gameplayModel->_board;
    board.UnlockGems(nullptr);
    if (board.IsIdle()) {
        AttemptGameOver();
    }
    if (retryUnlocks) {
        // The hook receives true if the board was still busy and false once AttemptGameOver has
        // set _isTimesUp, when no more unlocking is needed.
        retryUnlocks(!_isTimesUp);
    }
}

// Returns false when there is nothing to retry: no gameplay, time not yet up, or the times-up
// stage already reached. The attempt that succeeds still returns true, and the next call returns
// false.
bool Model::RetryUnlock() {
    if (!_gameplayModel || _isTimesUp || !_gameIsOver) {
        return false;
    }
    _gameplayModel->_board->UnlockGems(nullptr);
    if (_gameplayModel->_board->IsIdle()) {
        AttemptGameOver();
    }
    return true;
}

// Each call moves the ending one stage on. The first blocks input and performs the times-up
// action. The second activates the special gems, except in legacy runs, and stops there if that
// reports success. Otherwise the same call goes on to end the run and shake the gems; after an
// activation, the third call does so. Later calls change nothing and return true. It returns false
// only while the game is not over.
bool Model::AttemptGameOver() {
    if (!_gameIsOver) {
        return false;
    }
    if (!_isTimesUp) {
        _isTimesUp = true;
        BlockInput = true;
        Runtime().NotifyGameEnd();
        GameActionPerformer::Perform<TimesUpGA>();
        return true;
    }
    if (!_autoDetonateSpecialGemsOnGameEnd) {
        _autoDetonateSpecialGemsOnGameEnd = true;
        if (!_gameModelConstants->IS_LEGACY && _gameplayModel->_board->ActivateSpecialGems()) {
            return true;
        }
    } else if (_timesUpGemsShaken) {
        return true;
    }
    // Set before EndRun, so a call that comes back in while the run is ending stops at the check
    // above and cannot end it twice.
    _timesUpGemsShaken = true;
    EndRun(GameEndType::TIMEOUT);
    GameActionPerformer::Perform<TimesUpShakeGemsGA>();
    return true;
}

void Model::EndRun(GameEndType type) {
    Runtime().GetLifeCycle().EndGame(type);
}

void Model::OnEndOfGame(const EndOfGameEvent& event) {
    // Tells the hook to stop retrying, whichever way the game ended.
    if (retryUnlocks) {
        retryUnlocks(false);
    }
    if (_gameplayModel) {
        _scoreModel->GetScoreReport().AddScoreForLevel(_gameplayModel->_levelCompleteDetector->GetCurrentLevel(),
                                                       _scoreModel->GetScore());
    }
    // An abort does not pass through RunQueuedTimeout, so the over flag is set here to shut out
    // further input and timeouts.
    if (event.gameEndType == GameEndType::ABORT) {
        _gameIsOver = true;
        _wasGameAborted = true;
    }
}

// Debug operations.

void Model::DebugConvertGem(const std::string& gemId, GemType type) {
    if (BuildData::environment != Environment::DEBUG || !_gameplayModel || !_gameplayModel->_board->IsIdle()) {
        return;
    }
    GemModel* gem = _gameplayModel->_gemsWarehouseModel->GetGem(gemId);
    if (!gem || gem->gemType != GemType::Normal) {
        return;
    }
    switch (type) {
        case GemType::Power:
            GameActionPerformer::Perform<PowerGemCreationGA>(gem, nullptr);
            break;
        case GemType::Star:
            GameActionPerformer::Perform<StarGemCreationGA>(gem, nullptr);
            break;
        case GemType::Rocket:
            GameActionPerformer::Perform<RocketGemCreationGA>(gem, nullptr);
            break;
        case GemType::Hypercube:
            // The hypercube is taken from the finished action, so that the selection call below
            // works on it and not on the gem that was passed in.
            gem = GameActionPerformer::Perform<HypercubeCreationGA>(gem, nullptr)->GetHypercube();
            break;
        default:
            return;
    }
    _gameplayModel->_gemSelection->GemNoLongerSelectable(gem);
}

void Model::DebugChangeGemColor(const std::string& gemId, GemColor color) {
    if (BuildData::environment != Environment::DEBUG || !_gameplayModel || !_gameplayModel->_board->IsIdle()) {
        return;
    }
    GemModel* gem = _gameplayModel->_gemsWarehouseModel->GetGem(gemId);
    if (!gem || gem->gemType == GemType::Hypercube || !gem->CurrentSpace) {
        return;
    }
    // The gem is replaced, not recoloured: its space and type are read first, then it is destroyed
    // and announced under its old id, and a new gem of the same type goes into the same space.
    // Hypercubes and gems without a space were turned away above.
    SpaceModel* space = gem->CurrentSpace;
    GemType type = gem->gemType;
    space->DestroyGem(false);
    Dispatch(GemDestructionEvent(gemId, false));
    space->SetGem(_gameplayModel->_gemsWarehouseModel->CreateGem(color, type, true));
}

void Model::DebugDestroyGemsWithBlocks() {
    if (_gameplayModel) {
        _gameplayModel->_board->DebugDestroyGemsWithBlocks();
    }
}

void Model::DebugAddScore(int score) {
    _scoreModel->DebugAddScore(score);
}

}  // namespace Tivra3PrimeMatch3
