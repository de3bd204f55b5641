/*
 * Turns a start record into one running game and carries its clock from the intro to the time-out.
 * OnGameStarted reads the record, then builds the random streams, the values, the clock and the
 * board in that order, because each later step reads the earlier ones. The clock first ticks when
 * the intro callback fires, and each tick queues the next. When the time runs out, the piece in
 * hand is dropped first, and only then is it decided whether the game ends or the clock goes on.
 * Board and clock are null before the start, so the handlers test for them.
 */
#include "games/blocks/model/game_model.h"

#include <charconv>
#include <cmath>

#include "engine/core/settings.h"
#include "framework/util/proto_utility.h"
#include "games/blocks/ai/debug_model_wrapper.h"
#include "games/blocks/model/prefilled_patterns.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "games/common/world/while_alive.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

// Static, so the value outlives a single game: a start record without the key leaves it as the
// last one set it.
bool GameModel::LegacyDragGap = false;

namespace {

// The longest game the clock can hold in milliseconds with its extra second.
constexpr int kMaxSeconds = (INT32_MAX - 999) / 1000 - 1;

// A whole number from a record value: an int, a whole double, a boolean, or a text that is one.
std::optional<int64_t> WholeNumber(const tivra::Value& record, const char* key) {
    const tivra::Value* v = record.IsObject() ? record.Find(key) : nullptr;
    if (!v) {
        return std::nullopt;
    }
    if (v->IsInt()) {
        return v->AsInt();
    }
    if (v->IsBool()) {
        return v->AsBool() ? 1 : 0;
    }
    if (v->IsDouble()) {
        double d = v->AsDouble();
        // Below 9e15 a double still holds each whole number exactly and the cast to int64_t cannot
        // overflow. So 3.0 gives 3, while 3.5, infinity and NaN give nothing.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) {
            return int64_t(d);
        }
        return std::nullopt;
    }
    if (v->IsString()) {
        const std::string& text = v->AsString();
        const char* begin = text.data();
        const char* end = begin + text.size();
        // std::from_chars takes a minus sign but no plus, so the plus is stepped over here to let
        // "+5" read as 5.
        if (begin != end && *begin == '+') {
            ++begin;
        }
        int64_t parsed = 0;
        auto [at, error] = std::from_chars(begin, end, parsed);
        // The whole text must be used up: "12" gives 12, but "12s", "1.5" and an empty text give
        // nothing.
        if (error == std::errc() && at == end && begin != end) {
            return parsed;
        }
    }
    return std::nullopt;
}

// Works like WholeNumber but keeps fractions and takes no booleans. A text must be a complete,
// finite number, so "inf" is refused although std::from_chars can parse it.
std::optional<float> SingleNumber(const tivra::Value& record, const char* key) {
    const tivra::Value* v = record.IsObject() ? record.Find(key) : nullptr;
    if (!v) {
        return std::nullopt;
    }
    if (v->IsNumber()) {
        return float(v->AsDouble());
    }
    if (v->IsString()) {
        const std::string& text = v->AsString();
        float parsed = 0;
        auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error == std::errc() && at == text.data() + text.size() && !text.empty() && std::isfinite(parsed)) {
            return parsed;
        }
    }
    return std::nullopt;
}

}  // namespace

ModelTimer::ModelTimer(LMScheduler& scheduler, int duration, GameModel& model)
    : HalvexTaskBase(scheduler), _gameDuration(duration), _gameTimeLeft(duration), _gameModel(model) {}

// Queues one tick, a second of game time ahead. A tick that is already waiting is taken out first,
// so a second call moves the tick rather than doubling the speed of the clock.
void ModelTimer::StartTimer() {
    if (IsScheduled()) {
        Unschedule();
    }
    SetWakeupTime(scheduler.GetCurrentTime() + TIMER_TICK, false);
    scheduler.AddTask(*this);
}

// One tick. A limit of 60 seconds starts at 60999, shows 999 after 60 ticks and falls to -1 on the
// 61st, which starts the end routine. On that path no new tick is queued; FinishTimeOut calls Run
// again if the clock must go on.
void ModelTimer::Run() {
    _gameTimeLeft -= TIMER_TICK;
    if (_gameTimeLeft <= 0) {
        _gameModel.StartEndRoutine();
        return;
    }
    StartTimer();
    _gameModel.Dispatch(UpdateClockEvent(_gameTimeLeft));
}

void ModelTimer::DispatchTotalDurationEvent() {
    _gameModel.Dispatch(UpdateClockEvent(_gameDuration));
}

void ModelTimer::ReduceGameDuration(int timeToReduce) {
    // The floor of 1 means that a reduction does not end the game by itself: the next tick does,
    // through the usual time-out with its piece drop.
    _gameTimeLeft = std::max(int(int64_t(_gameTimeLeft) - timeToReduce), 1);
    _gameModel.Dispatch(UpdateClockEvent(_gameTimeLeft));
}

void ModelTimer::AddAdditionalTime(int additionalTime) {
    if (_gameModel.Runtime().GetLifeCycle().GameEnded()) {
        return;
    }
    // Total and remaining time grow together, so the score report sees the longer game. The sums
    // are made in 64 bits and capped, because a game near the longest limit would otherwise
    // overflow an int.
    _gameDuration = int(std::min<int64_t>(int64_t(_gameDuration) + additionalTime, INT32_MAX));
    _gameTimeLeft = int(std::min<int64_t>(int64_t(_gameTimeLeft) + additionalTime, INT32_MAX));
    _gameModel.Dispatch(UpdateClockEvent(_gameTimeLeft));
}

// Cells and states are matched by index; a state with no cell at its index still counts. Each time
// tile turns into a base tile as it is counted, so a later pass over the same cells cannot pay for
// it twice.
void ModelTimer::AddAdditionalTimeForScore(std::vector<CellModel*>& cells, CellStates& states) {
    double sum = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].Type == CellType::TimeExtensionType) {
            sum += _gameModel.values.TIME_TILE_VALUE_SECONDS.Get();
            states[i].Type = CellType::Base;
            if (i < cells.size()) {
                cells[i]->Type = CellType::Base;
            }
        }
    }
    if (sum > 0) {
        // Seconds become milliseconds only after summing, so fractions add up: three tiles of 2.5
        // seconds give 7500. The cap comes before the cast, since converting a double too large
        // for an int is undefined.
        AddAdditionalTime(int(std::min(sum * 1000, double(INT32_MAX))));
    }
}

// Starting again replaces the running countdown, since Reset takes the old wakeup out of the
// scheduler. The new duration is kept and becomes the default of the next plain Start.
void GameTimerTask::Start(int duration) {
    Duration = duration;
    Reset();
    HasStarted = true;
    SetWakeupTime(scheduler.GetCurrentTime() + Duration, false);
    scheduler.AddTask(*this);
}

void GameTimerTask::Reset() {
    if (HasStarted && IsScheduled()) {
        Unschedule();
    }
    HasStarted = false;
}

void GameTimerTask::Cancel() {
    Reset();
    // The handlers are copied because one of them may change the list, which would break a loop
    // over the original. They run even if the countdown was not started.
    auto handlers = OnCancel;
    for (auto& handler : handlers) {
        handler();
    }
}

// HasStarted stays true after completion, until Reset, Cancel or a new Start changes it.
void GameTimerTask::Run() {
    auto handlers = OnComplete;
    for (auto& handler : handlers) {
        handler();
    }
}

bool GameModel::DebugToolsEnabled() {
    return tivra::Settings::GetBool("blocks.debugTools");
}

// For callers that cannot work without a runtime, so its absence throws. Dispatch looks the
// runtime up in another way and drops the event if there is none.
Tivra3Runtime& GameModel::Runtime() const {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (!runtime) {
        throw std::logic_error("the block puzzle needs the legacy runtime in its scene");
    }
    return *runtime;
}

void GameModel::Dispatch(const IEvent& event) {
    // Never makes a runtime: on the way out of a scene there may be none left to tell.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->DispatchEvent(event);
    }
}

int GameModel::GetCurrentTime() const {
    return Runtime().GetScheduler().GetCurrentTime();
}

void GameModel::Destroy() {
    if (BPModel) {
        BPModel->Destroy();
    }
    // Tasks must leave the scheduler before they go.
    _modelTimer.reset();
}

void GameModel::OnGameStarted(const GameStartedEvent& event) {
    // A reference, not a copy: the changes made below are seen by whatever reads the event's
    // record afterwards.
    tivra::Value& record = event.StartRecord;
    if (!record.IsObject()) {
        record = tivra::Value::MakeObject();
    }
    // The clock's length; a "T" that is not a positive number of seconds counts as absent, a fraction is taken
    // whole, and a huge one is held to what the clock can count.
    record = Tivra3PrimeCommon::WithUsableTimeLimit(record, Constants::START_RECORD_TIME_OVERRIDE);
    // Must be read before the key is overwritten below. The limit that is really used moves, as
    // text, to the pause override key. With no usable limit, -1 selects TOTAL_TIME.
    int64_t t = WholeNumber(record, Constants::START_RECORD_TIME_OVERRIDE).value_or(-1);
    int64_t seconds = t == -1 ? Constants::TOTAL_TIME : std::clamp<int64_t>(t, INT32_MIN / 1000, kMaxSeconds);
    std::string kept = std::to_string(seconds);
    record[Constants::START_RECORD_TIME_OVERRIDE] = "2000000000";
    record[ModelConstants::PAUSE_TIME_DURATION_OVERRIDE] = kept;

    // Comes before the board, because Random() dereferences this pointer and the pattern choice
    // below draws from it.
    _randomUtils = std::make_unique<RandomUtils>(Tivra3PrimeCommon::StartSeed(record, 3));
    values = GameValues();
    if (auto tbv = SingleNumber(record, Constants::SR_TIME_BONUS_TILE_VALUE)) {
        values.TIME_TILE_VALUE_SECONDS.Set(double(*tbv));
    }

    // The extra 999 ms keep the clock above zero through the last full second: 90 seconds become
    // 90999.
    int64_t clockMs = std::max<int64_t>(seconds * 1000 + 999, INT32_MIN);
    _modelTimer = std::make_unique<ModelTimer>(Runtime().GetScheduler(), int(clockMs), *this);

    bool bonus = WholeNumber(record, Constants::START_RECORD_BONUS).value_or(0) != 0;
    _modelTimer->DispatchTotalDurationEvent();
    if (DebugToolsEnabled()) {
        BPModel = std::make_unique<DebugBlockPlacementModelWrapper>(*this, *this);
    } else {
        BPModel = std::make_unique<BlockPlacementModelWrapper>(*this);
    }
    // The report gets functions rather than numbers because the values change later: the bonus
    // tile count is set further down and the duration grows with collected time. The null tests
    // cover a clock that Destroy has already dropped.
    BPModel->GetScoreReport().context = ScoreContext{
        [this] { return values.TIME_BONUS_TILE_COUNT.Get(); },
        [this] { return _modelTimer ? _modelTimer->GetGameDuration() : 0; },
        [this] { return IsBonusEnabled(); },
        [this] { return BPModel && BPModel->GetEndedDueToNoMoves(); },
    };
    const Pattern* pattern = nullptr;
    if (WholeNumber(record, Constants::SR_RANDOMIZE_START_TILES) == 1) {
        const PrefilledPatternData& data = PrefilledPatternData::Load();
        if (data.patterns.empty()) {
            // Play then starts on an empty board rather than on none.
            Logger::Error("MISSING DATA IN PREFILLED PATTERNS!");
        } else {
            int index = _randomUtils->GetBonusTileRandomRange(0, int(data.patterns.size()));
            // Points into the pattern data, which is not copied. The clamp keeps the index within
            // the list, 0 to 5 for six patterns.
            pattern = &data.patterns[size_t(std::clamp(index, 0, int(data.patterns.size()) - 1))];
            if (pattern->timeBlockMax >= 1) {
                float u = TivProto::ProtoUtility::RandomFloat01(_randomUtils->BonusTileRandom());
                float span = float(pattern->timeBlockMax - pattern->timeBlockMin + 1);
                // Spreads the draw over the whole numbers from minimum to maximum. For a range of
                // 3 to 6 the span is 4, so odds of 0.5 give floor(0.5 * 4 + 3) = 5.
                values.TIME_BONUS_TILE_COUNT.Set(
                    int(std::floor(pattern->Odds(u) * span + float(pattern->timeBlockMin))));
            }
        }
    }
    // Must follow the pattern choice, since the last argument depends on the count set there. A
    // null pattern means that no prefilled board was chosen.
    BPModel->Init(bonus, pattern, values.TIME_BONUS_TILE_COUNT > 0);
    if (record.Has(Constants::SR_LEGACY_DRAG_GAP)) {
        LegacyDragGap = WholeNumber(record, Constants::SR_LEGACY_DRAG_GAP).value_or(0) == 1;
    }
    Dispatch(StartIntroEvent(Constants::INTRO_TIME));
    // The clock starts in this callback, so the intro costs the player no time. WhileAlive keeps
    // it from reaching a model that is gone.
    Runtime().GetScheduler().ScheduleCallback(
        GetCurrentTime() + Constants::INTRO_TIME,
        Tivra3PrimeCommon::WhileAlive(this, [](GameModel& model) { model.OnIntroComplete(); }));
}

void GameModel::OnIntroComplete() {
    // Until here ReduceGameDuration ignores its event, so the time cannot shrink during the intro.
    _reduceTimeDurationActive = true;
    if (_modelTimer) {
        _modelTimer->StartTimer();
    }
    Dispatch(BaseGameEvent(EventConstants::INTRO_COMPLETE));
}

void GameModel::StartEndRoutine() {
    if (startTimeOut) {
        startTimeOut();
    } else {
        // A model run on its own, with no host to wait out the frame, takes both steps at once.
        BeginTimeOut();
        FinishTimeOut();
    }
}

void GameModel::BeginTimeOut() {
    // Whatever handles this may place the piece, and the scoring may add time. That is why the
    // remaining time is looked at only in FinishTimeOut.
    Dispatch(AutoDropPieceEvent());
}

void GameModel::FinishTimeOut() {
    if (!_modelTimer) {
        return;
    }
    if (_modelTimer->_gameTimeLeft < 1) {
        Dispatch(UpdateClockEvent(0));
        if (!Runtime().GetLifeCycle().GameEnded()) {
            Runtime().GetLifeCycle().EndGame(GameEndType::TIMEOUT);
        }
    } else {
        // The dropped piece collected time: the clock goes on.
        _modelTimer->Run();
    }
}

void GameModel::HandleMessage(const InputMessageEvent& event) {
    if (!BPModel) {
        return;
    }
    switch (event.Message.InputType) {
        case GameInputEventConstants::ADD_PIECE_EVENT:
            // The type number alone is not relied on: a message whose class does not match it is
            // ignored.
            if (const auto* add = dynamic_cast<const AddPieceInputEvent*>(&event.Message)) {
                BPModel->AddPiece(add->PieceId, add->X, add->Y);
            }
            break;
        case GameInputEventConstants::UNDO_EVENT:
            BPModel->Undo();
            break;
        case GameInputEventConstants::UPDATE_DEBUG_OPTIONS:
            if (const auto* debug = dynamic_cast<const UpdateDebugOptionsInputEvent*>(&event.Message)) {
                Dispatch(UpdateDebugOptionsEvent(debug->IsAI, debug->AITimeStep, debug->NextPieces));
            }
            break;
        default:
            break;
    }
}

void GameModel::ReduceGameDuration(const ReduceGameDurationEvent& event) {
    if (!_reduceTimeDurationActive || !_modelTimer) {
        return;
    }
    _modelTimer->ReduceGameDuration(event.ReducedTime);
}

void GameModel::AddAdditionalTimeForScore(std::vector<CellModel*>& cells, CellStates& states) {
    if (_modelTimer) {
        _modelTimer->AddAdditionalTimeForScore(cells, states);
    }
}

void GameModel::EndGame(GameEndType type) {
    Runtime().GetLifeCycle().EndGame(type);
}

void GameModel::OnGameEnd(const EndOfGameAnimationStartEvent&) {
    if (!BPModel) {
        return;
    }
    // The result is recorded before the board is told to end, so the report is read as play left
    // it.
    Analytics.RecordGameResult(BPModel->GetScoreReport(), BPModel->GetEndedDueToNoMoves());
    BPModel->EndGame();
}

}  // namespace Tivra3PrimeTilepath
