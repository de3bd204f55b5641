/*
 * Turns a start record into a running word-wheel game and then steers it by moving one state
 * machine between states. The components step makes the settings, score report and configuration,
 * which the start step uses without testing, so it has to come first. The start step checks and
 * stores the puzzle blocks, builds the states for classic or toss-up play, enters the
 * initialization state and schedules the end of the intro. After that, input messages act
 * according to the state that is current when they arrive. A failure sets a flag that makes
 * IsPlaying false, and later input, time reductions and end events are then ignored.
 */
#include "games/wordwheel/rules/model.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/format.h"

#include "games/wordwheel/rules/phrases.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

namespace {

// The pointer can be null, so each caller tests it before use.
Tivra3PrimeAPI::Tivra3Prime* Sdk() {
    return Tivra3PrimeAPI::Tivra3Prime::Instance().get();
}

}  // namespace

int RecordSeconds(const tivra::Value& startRecord, const char* key, int defaultMs) {
    std::optional<int32_t> seconds = RecordInt(startRecord, key);
    // Negative and too large values fall back as well. The bound is 2147483: that many seconds
    // still fits as 2147483000 ms, while 2147484 would overflow the int and gives the default
    // instead. Zero is accepted and yields 0, not the default.
    if (!seconds || *seconds < 0 || *seconds > INT32_MAX / 1000) {
        return defaultMs;
    }
    return *seconds * 1000;
}

void DebugLog(const std::string& text) {
    Logger::Debug(text);
}

void GameModel::OnComponentsInitialized() {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    settings = Constants::InitializeDatalockerValues();
    _scoreReport = std::make_shared<RotawordScoreReport>();
    // The runtime is given the same report object that the score model later receives by
    // reference, so both work on one report.
    runtime->OverrideScoreReport(_scoreReport);
    _dataSafeConfig = std::make_unique<RotawordDataSafeConfig>(*this);
    runtime->GetPauseHandler().SetUserPauseEnabled(false);
}

void GameModel::OnAssetsReady() {
    auto* sdk = Sdk();
    const tivra::Value joinRecord = sdk ? sdk->GetJoinRecord() : tivra::Value();
    // A missing "GM" is no error and plays mode 0. One that is present must be a whole number from
    // 0 to 3, or the game fails.
    const tivra::Value* gm = joinRecord.IsObject() ? joinRecord.Find("GM") : nullptr;
    int mode = 0;
    gameModeValid = true;
    if (gm) {
        std::optional<int32_t> value = RecordInt(joinRecord, "GM");
        gameModeValid = value && *value >= 0 && *value <= 3;
        mode = gameModeValid ? *value : 0;
    }
    // The mode is stored even when it is invalid, as 0. CurrentGameMode then has a value to
    // return, and the start step sees that the join record has been read.
    _gameMode = std::make_unique<DataLockerInt>(mode);
    if (!gameModeValid) {
        Fail("the join record's \"GM\" names no game mode");
    }
}

// Only records and reports the failure; it does not throw, so the caller must return by itself.
// Nothing here clears the flag again, so a failed model stays failed.
void GameModel::Fail(const std::string& reason) {
    failed = true;
    Logger::Error("Word wheel: " + reason);
    if (auto* sdk = Sdk()) {
        sdk->OnError("Word wheel: " + reason, false);
    }
}

// Built on first use with the mode known at that moment. A call before OnAssetsReady would fix
// mode 0 for good, because CurrentGameMode returns 0 until then.
TurnOptions& GameModel::GetTurnOptions() {
    if (!_turnOptions) {
        _turnOptions = std::make_unique<TurnOptions>(CurrentGameMode());
    }
    return *_turnOptions;
}

StateMachine& GameModel::GetStateMachine() {
    if (!_stateMachine) {
        _stateMachine = std::make_unique<StateMachine>(*this);
    }
    return *_stateMachine;
}

// Takes effect only before ClassicSetUp chooses the state classes; a later call changes the stored
// mode but does not swap states already built. It may create the state machine ahead of the game's
// start.
void GameModel::ActivateAI(AIMode mode) {
    GetStateMachine().GetAIGameData().Mode = mode;
}

Tivra3PrimeAPI::Tivra3PrimeRandom& GameModel::Random() {
    auto* sdk = Sdk();
    // The function returns a reference, so it has no way to report a missing SDK other than
    // throwing.
    if (!sdk) {
        throw std::logic_error("the word-wheel model needs the SDK's generator");
    }
    return sdk->GetRandom();
}

int GameModel::GetCurrentTime() const {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    return runtime ? runtime->GetScheduler().GetCurrentTime() : 0;
}

LMScheduler& GameModel::Scheduler() const {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime) {
        throw std::logic_error("the word-wheel model needs the legacy runtime in its scene");
    }
    return runtime->GetScheduler();
}

void GameModel::Schedule(int delay, std::function<void()> step) const {
    // The scheduler takes an absolute time: at 5000 with a delay of 2000 the step is due at 7000.
    // A negative delay counts as 0. Without a runtime this throws, whereas Dispatch drops its
    // event.
    Scheduler().ScheduleCallback(GetCurrentTime() + std::max(delay, 0), std::move(step));
}

// There is one wait state for the whole game, so a second call replaces the duration and action of
// the first. The state must already have been built by one of the set-up methods.
void GameModel::Wait(int duration, std::function<void()> then) {
    _waitCustomDurationState->SetDuration(duration);
    _waitCustomDurationState->SetOnTimerDoneAction(std::move(then));
    GetStateMachine().EnterState(*_waitCustomDurationState);
}

void GameModel::HideMessageThenNextTurn() {
    // With one turn left the wait branch opens the next turn; with none left only the message is
    // hidden. Toss-up takes the second branch whatever the turn count, since it has no player
    // input state to return to.
    if (CurrentGameMode() != GameModes::TossUp && _scoreModel->Turns() >= 1) {
        // The wait is current meanwhile, so no input reaches the turn that ended.
        Wait(Constants::MESSAGE_VISIBLE_DURATION, [this] {
            Dispatch(MessageVisibilityEvent(false));
            GetStateMachine().EnterState(GetPlayerInputState());
        });
        return;
    }
    Schedule(Constants::MESSAGE_VISIBLE_DURATION, [this] {
        // The step may fire after the game has failed or its settings have gone, so it checks
        // again at that point.
        if (IsPlaying()) {
            Dispatch(MessageVisibilityEvent(false));
        }
    });
}

// With no runtime the event is dropped silently; Send and EndGame treat that case the same way.
void GameModel::Dispatch(const IEvent& event) const {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->DispatchEvent(event);
    }
}

void GameModel::Send(std::shared_ptr<InputMessage> message) const {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->Send(std::move(message));
    }
}

void GameModel::EndGame(GameEndType reason) const {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->GetLifeCycle().EndGame(reason);
    }
}

bool GameModel::CheckBlocks(const tivra::Value& startRecord) {
    bool tossUp = CurrentGameMode() == GameModes::TossUp;
    // The keys must match those that OnGameStarted stores. All blocks are checked before the first
    // is stored, so a bad "R3" leaves "R1" and "R2" unstored too.
    std::vector<const char*> keys =
        tossUp ? std::vector<const char*>{"R1", "R2", "R3"} : std::vector<const char*>{"M", "B"};
    for (const char* key : keys) {
        const tivra::Value* block = startRecord.IsObject() ? startRecord.Find(key) : nullptr;
        if (!block) {
            Fail(std::string("the start record has no puzzle block \"") + key + "\"");
            return false;
        }
        if (auto problem = Phrases::CheckDataBlock(*block, tossUp ? 2 : 1)) {
            Fail(std::string("the puzzle block \"") + key + "\" " + *problem);
            return false;
        }
    }
    return true;
}

void GameModel::OnGameStarted(const GameStartedEvent& event) {
    // Both are tested because ActivateAI can create the state machine before any game has started.
    // Only together do they show a repeated start event, which is ignored.
    if (_stateMachine && _scoreModel) {
        return;
    }
    // Held by reference, so the overrides written below change the event's own record, not a copy.
    tivra::Value& startRecord = event.StartRecord;
    if (!_gameMode) {
        OnAssetsReady();
    }
    // Catches an invalid mode, whether it was found just now or in an earlier assets step.
    if (failed) {
        return;
    }
    // The game has no overall clock: its length is bounded by turns, rounds and the states' timers.
    const tivra::Value* total = startRecord.Find(Constants::TOTAL_TIME_OVERRIDE);
    // The text is copied out before the next line overwrites the same key. In the reverse order
    // the pause duration would receive the infinite value. A total in the record takes precedence
    // over the settings.
    std::string totalText = total ? total->ToText() : std::to_string(settings->TOTAL_TIME.Get());
    startRecord[Constants::TOTAL_TIME_OVERRIDE] = std::to_string(ModelConstants::INFINITE_GAME_DURATION);
    startRecord[ModelConstants::PAUSE_TIME_DURATION_OVERRIDE] = totalText;
    const tivra::Value* seed = startRecord.Find("Seed");
    // A string seed is read as decimal, so "42" gives 42, and text without a leading number gives
    // 0, the same as no seed.
    _seed = seed ? uint32_t(seed->IsString() ? std::strtoul(seed->AsString().c_str(), nullptr, 10)
                                             : uint64_t(seed->IntOr(0)))
                 : 0;
    // Three draws for the mock puzzles open every game, so the first spin is the generator's fourth draw.
    _dataSafeConfig->Init(_seed);
    // On failure no score model is built, so IsPlaying stays false and later messages do nothing.
    if (!CheckBlocks(startRecord)) {
        return;
    }
    bool tossUp = CurrentGameMode() == GameModes::TossUp;
    for (const char* key : tossUp ? std::vector<const char*>{"R1", "R2", "R3"} : std::vector<const char*>{"M", "B"}) {
        std::string name = tivra::ToLower(key);
        const tivra::Value& block = startRecord[key];
        // Text blocks are stored unchanged and other values in their text form, under the
        // lower-case key, such as "r1" for "R1".
        SafeDataLockerUtils::SetLargeString(name, block.IsString() ? block.AsString() : block.ToText());
    }
    const tivra::Value* puzzleData = startRecord.Find("PuzzleData");
    _puzzleData = puzzleData ? puzzleData->ToText() : "";
    GameModes mode = CurrentGameMode();
    if (tossUp) {
        TossUpSetUp(startRecord);
        Dispatch(RoundTypeChangeEvent(mode, ERoundType::MAIN_ROUND, _currentTossUpRound));
        Dispatch(TurnChangeEvent(settings->TOSS_UP_TURNS.Get()));
        _scoreModel->AddToBaseScore(0);
    } else {
        ClassicSetUp(startRecord);
        // Classic play passes -1 where toss-up passes its round number, which is 1 at this point.
        Dispatch(RoundTypeChangeEvent(mode, ERoundType::MAIN_ROUND, -1));
        Dispatch(TurnChangeEvent(settings->TURNS.Get()));
        _scoreModel->AddToBaseScore(0);
        Dispatch(ShowWheelEvent(_wheelCurrentIndex));
    }
    Dispatch(StartIntroEvent(Constants::INTRO_DURATION));
    // The set-up has already entered the initialization state, which the scheduled step tells that
    // the intro is over.
    Schedule(Constants::INTRO_DURATION, [this] { OnIntroTimeComplete(); });
}

void GameModel::ClassicSetUp(const tivra::Value& startRecord) {
    if (!_puzzleData.empty()) {
        _dataSafeConfig->InitWithCustomData(_puzzleData);
    }
    _scoreModel = std::make_unique<ScoreModel>(*this, *_scoreReport);
    StateMachine& machine = GetStateMachine();
    RotawordDebugOptions& debug = RotawordDebugOptions::GetRotawordDebugOptions();
    // The debug option has to be applied before the mode is tested below, since that test decides
    // which classes are built.
    if (debug.ActivateAI) {
        ActivateAI(debug.ModeAI);
    }
    // The AI variants are kept behind the same base pointers, so the casts in HandleMessage accept
    // them like the ordinary states.
    if (machine.GetAIGameData().Mode != AIMode::None) {
        _initializationState = std::make_unique<AIInitializationState>(machine);
        _wheelRotatingState = std::make_unique<AIWheelRotatingState>(machine);
        _playerInputState = std::make_unique<AIPlayerInputState>(machine, startRecord);
        _letterSelectionState = std::make_unique<AILetterSelectionState>(machine, startRecord);
        _solveState = std::make_unique<AISolveState>(machine, startRecord);
    } else {
        _initializationState = std::make_unique<InitializationState>(machine);
        _wheelRotatingState = std::make_unique<WheelRotatingState>(machine);
        _playerInputState = std::make_unique<PlayerInputState>(machine, startRecord);
        _letterSelectionState = std::make_unique<LetterSelectionState>(machine, startRecord);
        _solveState = std::make_unique<SolveState>(machine, startRecord);
    }
    _letterDisplayState = std::make_unique<LetterDisplayState>(machine);
    _puzzleCompleteState = std::make_unique<PuzzleCompleteState>(machine);
    _bonusRoundState = std::make_unique<BonusRoundState>(machine, startRecord);
    _waitCustomDurationState = std::make_unique<WaitCustomDurationState>(machine);
    _bonusTimer = std::make_unique<BonusTimer>(Constants::SPEED_BONUS_DURATION, *this, Constants::ONE_SECOND);
    Dispatch(InitWheelEvent(settings->WedgeViews()));
    Dispatch(DisableTurnOptionsEvent(CurrentGameMode()));
    // Entered last, because a state may reach any other through the model's getters, which
    // dereference without a test.
    machine.EnterState(*_initializationState);
}

void GameModel::TossUpSetUp(const tivra::Value& startRecord) {
    _currentTossUpRound = 1;
    // A record without a whole number of rounds plays the most.
    std::optional<int32_t> rounds = RecordInt(startRecord, Constants::TOSS_UP_TOTAL_ROUNDS_SR_KEY);
    // A missing count gives the maximum, 0 or a negative one gives 1, and one above the maximum is
    // cut down to it.
    int n = std::clamp(rounds.value_or(Constants::TOSS_UP_MAX_TOTAL_ROUNDS), 1, Constants::TOSS_UP_MAX_TOTAL_ROUNDS);
    // The setting is replaced by the clamped count, so code that reads it sees the number of
    // rounds really played.
    settings->TOSS_UP_TOTAL_ROUNDS = std::make_unique<DataLockerInt>(n);
    _scoreModel = std::make_unique<ScoreModel>(*this, *_scoreReport);
    _tossUpLettersToRevealBag = std::make_unique<TossUpLettersToRevealBag>(*this);
    StateMachine& machine = GetStateMachine();
    // Toss-up builds just five states. Player input, wheel, letter selection, letter display and
    // bonus round stay null, so their getters must not be used in this mode.
    _initializationState = std::make_unique<TossUpInitializationState>(machine);
    _tossUpRevealState = std::make_unique<TossUpRevealState>(machine);
    _solveState = std::make_unique<SolveState>(machine, startRecord);
    _puzzleCompleteState = std::make_unique<TossUpPuzzleCompleteState>(machine);
    _waitCustomDurationState = std::make_unique<WaitCustomDurationState>(machine);
    _bonusTimer = std::make_unique<BonusTimer>(Constants::SPEED_BONUS_DURATION, *this, Constants::QUARTER_OF_A_SECOND);
    Dispatch(DisableTurnOptionsEvent(CurrentGameMode()));
    Dispatch(HideWheelEvent());
    machine.EnterState(*_initializationState);
}

void GameModel::OnIntroTimeComplete() {
    if (!IsPlaying()) {
        return;
    }
    // Until this is set ReduceGameDuration ignores its events, so time lost during the intro is
    // not deducted.
    _reduceTimeDurationActive = true;
    Dispatch(IntroCompleteEvent());
    _initializationState->OnIntroComplete();
}

void GameModel::HandleMessage(const InputMessageEvent& event) {
    if (!IsPlaying()) {
        return;
    }
    State* current = _stateMachine->GetCurrentState();
    const InputMessage& message = event.Message;
    GameModes mode = CurrentGameMode();
    // Null unless the player is solving, which makes the typing, cancel and submit cases below do
    // nothing in other states. With no current state every cast gives null and the message is
    // ignored.
    auto* solve = dynamic_cast<SolveState*>(current);
    switch (message.InputType) {
        case SpinInputMessage::ID:
            if (dynamic_cast<PlayerInputState*>(current)) {
                Dispatch(DisableTurnOptionsEvent(mode));
                _stateMachine->EnterState(*_wheelRotatingState);
            }
            break;
        case BuyVowelInputMessage::ID:
            if (dynamic_cast<PlayerInputState*>(current)) {
                Dispatch(DisableTurnOptionsEvent(mode));
                _scoreReport->IncreasePurchasedVowels();
                // The cost is passed as a negative amount: a cost of 250 would set -250. Cash and
                // letter kind are both set before the state is entered.
                _letterSelectionState->SetCash(-settings->VOWEL_COST.Get());
                _letterSelectionState->SetLetterSelection(Constants::LetterSelection::VOWEL);
                _stateMachine->EnterState(*_letterSelectionState);
            }
            break;
        case SolveInputMessage::ID:
            if (dynamic_cast<PlayerInputState*>(current)) {
                _solveState->StartSolvingPuzzle(_letterSelectionState->GetAllAvailableLetters());
            } else if (dynamic_cast<TossUpRevealState*>(current)) {
                // Toss-up has no letter selection state to ask for the remaining letters, so the
                // whole alphabet is offered, vowels first.
                std::vector<std::string> letters = Constants::VOWELS();
                letters.insert(letters.end(), Constants::CONSONANTS().begin(), Constants::CONSONANTS().end());
                _solveState->StartSolvingPuzzle(letters);
            }
            break;
        case LetterSelectedInputMessage::ID: {
            const auto* m = dynamic_cast<const LetterSelectedInputMessage*>(&message);
            // The ID chose the case, but the cast still confirms the message's real type before
            // its fields are read. An empty letter is ignored.
            if (!m || m->Letter.empty()) {
                break;
            }
            // The same message means different things by state: a letter typed into the solution,
            // a letter chosen for the turn, or a guess in the bonus round.
            if (solve) {
                solve->OnLetterTyped(m->Letter, m->Index);
            } else if (auto* selection = dynamic_cast<LetterSelectionState*>(current)) {
                selection->AddUseLetters(m->Letter);
            } else if (auto* bonus = dynamic_cast<BonusRoundState*>(current)) {
                bonus->CheckLetter(m->Letter);
            }
            break;
        }
        case BackspaceInputMessage::ID:
            if (solve) {
                solve->OnBackspace();
            }
            break;
        case CancelInputMessage::ID:
            if (solve) {
                solve->OnCancel();
            }
            break;
        case GiveUpInputMessage::ID:
            if (solve) {
                solve->OnGiveUp();
            }
            break;
        case SubmitInputMessage::ID:
            if (solve) {
                solve->OnSubmit();
            }
            break;
        case CustomCellHighlightInputMessage::ID:
            if (const auto* m = dynamic_cast<const CustomCellHighlightInputMessage*>(&message); m && solve) {
                solve->HandleCustomCellHighlight(m->Index);
            }
            break;
        case ArrowNavigationInputMessage::ID:
            if (const auto* m = dynamic_cast<const ArrowNavigationInputMessage*>(&message); m && solve) {
                solve->HandleArrowNavigation(m->ArrowDirection, m->IndexAfterUpOrDown);
            }
            break;
        default:
            break;
    }
}

void GameModel::ReduceGameDuration(const ReduceGameDurationEvent& event) {
    // Zero and negative amounts are refused, so an event cannot give time back.
    if (!_reduceTimeDurationActive || !IsPlaying() || event.ReducedTime <= 0) {
        return;
    }
    // The model keeps the running sum while the timer gets each part alone: reductions of 3000 and
    // 2000 leave 5000 here.
    _reducedTime += event.ReducedTime;
    _bonusTimer->ReduceTime(event.ReducedTime);
    _stateMachine->ReduceGameDuration();
}

// Resumes whichever step was held up for want of letters. Each branch clears its waiting flag
// before moving on, so a further notice does not resume the same wait twice.
void GameModel::OnTossUpBagLettersAvailable() {
    if (!IsPlaying()) {
        return;
    }
    State* current = _stateMachine->GetCurrentState();
    if (!current) {
        return;
    }
    // In classic play the reveal state is null and cannot equal the current state, so the flag
    // behind it is not read.
    if (current == _tossUpRevealState.get() && _tossUpRevealState->IsWaitingForAvailableLetters()) {
        _tossUpRevealState->IsWaitingForAvailableLetters(false);
        _stateMachine->EnterState(*_tossUpRevealState);
        return;
    }
    auto* init = dynamic_cast<TossUpInitializationState*>(current);
    if (init && init->IsWaitingForAvailableLetters()) {
        init->IsWaitingForAvailableLetters(false);
        init->OnIntroComplete();
        return;
    }
    auto* complete = dynamic_cast<TossUpPuzzleCompleteState*>(_puzzleCompleteState.get());
    // Between rounds the flag belongs to the puzzle-complete state although the shared wait state
    // is current, so both are checked. Play then continues from the initialization state.
    if (current == _waitCustomDurationState.get() && complete && complete->IsWaitingForAvailableLetters()) {
        complete->IsWaitingForAvailableLetters(false);
        _stateMachine->EnterState(*_initializationState);
    }
}

void GameModel::OnGameEnded(const EndOfGameEvent& event) {
    if (!IsPlaying()) {
        return;
    }
    // Applies just to an abort with the main puzzle unsolved; other endings leave the speed bonus
    // alone. The score is adjusted before the current state is left.
    if (event.gameEndType == GameEndType::ABORT && !_scoreReport->MainPuzzleSolved()) {
        _scoreModel->SetSpeedBonusMainPuzzleNotSolved();
    }
    _stateMachine->ExitCurrentState();
    if (_bonusTimer) {
        _bonusTimer->StopTimer();
    }
    Dispatch(DisableTurnOptionsEvent(CurrentGameMode()));
    Dispatch(VisibilityChangeTurnOptionsEvent(CurrentGameMode(), false));
}

void GameModel::Destroy() {
    // The score model is missing if the game never got through its set-up.
    if (_scoreModel) {
        _scoreModel->Destroy();
    }
    // Once the settings are gone IsPlaying is false, so scheduled steps and messages that still
    // arrive return early.
    Constants::ClearDataLockerValues(settings);
}

void GameModel::Shutdown() {
    // The timer is unscheduled before Destroy drops the settings, so it cannot fire on a model
    // without them.
    if (_bonusTimer && _bonusTimer->IsScheduled()) {
        _bonusTimer->Unschedule();
    }
    Destroy();
}

GameModel::~GameModel() = default;

}  // namespace RotawordTivra3Prime::Model
