/*
 * Plays the game for the computer. Its states do what the player's states do, then schedule tasks
 * that send the same input messages a player would, after a delay. In MaxScore mode the spins are
 * drawn when the puzzle is initialized and the best-paying ones are matched with the most frequent
 * consonants; in AverageScore mode the wheel turns normally and letters come from a fixed list.
 * AIGameData carries the plan, the two positions in it and the revealed cells between the states,
 * so initialization must come before the first spin.
 */
#include <algorithm>

#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/tuning.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Model {

using Tivra3PrimeLegacy::Logger;

namespace {

std::string Bracketed(const std::vector<int>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(values[i]);
    }
    return text + "]";
}

// Ascending by the second member; equal ones keep their order.
template <typename T>
void SortBySecond(std::vector<T>& items) {
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && items[j].second < items[j - 1].second; --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

}  // namespace

RotawordDebugOptions& RotawordDebugOptions::GetRotawordDebugOptions() {
    // One instance for the whole program, created on first use.
    static RotawordDebugOptions options;
    return options;
}

// Drops the plan, the revealed cells and both positions together, since a position is only
// meaningful for the plan it was counted in. Mode is kept.
void AIGameData::Reset() {
    PrecomputedSpinEvents.clear();
    OrderedConsonantOcurrences.clear();
    UnorderedScoreValues.clear();
    OrderedScoreIndices.clear();
    RevealedLetterIndices.clear();
    CurrentSpin = 0;
    CurrentLetterSelection = 0;
}

void AIGameData::LogData() const {
    if (Mode == AIMode::AverageScore) {
        std::string text = "RotawordAI => AverageConsonants: [";
        // The list of consonants ends with a zero character, which is what stops this loop.
        for (size_t i = 0; AverageConsonants[i]; ++i) {
            text += (i ? ", " : "") + std::string(1, AverageConsonants[i]);
        }
        Logger::Debug(text + "]");
    } else if (Mode == AIMode::MaxScore) {
        std::string text = "RotawordAI => OrderedConsonantOcurrences: \n";
        for (const auto& [c, n] : OrderedConsonantOcurrences) {
            text += "[" + std::string(1, c) + ", " + std::to_string(n) + "]\n";
        }
        Logger::Debug(text);
        text = "RotawordAI => UnorderedScoreValues: \n";
        for (const auto& [k, v] : UnorderedScoreValues) {
            text += "[" + std::to_string(k) + ", " + std::to_string(v) + "]\n";
        }
        Logger::Debug(text);
        text = "RotawordAI => OrderedScoreIndices: \n";
        for (int r : OrderedScoreIndices) {
            text += "[" + std::to_string(r) + "]\n";
        }
        Logger::Debug(text);
    }
    Logger::Debug("RotawordAI => RevealedLetterIndices: " + Bracketed(RevealedLetterIndices));
}

// The plan is built inside the puzzle's answer, not when this method returns. AverageScore needs
// no plan and stops after logging.
void AIInitializationState::OnPuzzleInitializedImpl() {
    GameModel& model = Model();
    AIGameData& data = _stateMachine.GetAIGameData();
    Logger::Debug(data.Mode == AIMode::MaxScore ? "RotawordAI => AI running in MAX SCORE Mode"
                                                : "RotawordAI => AI running in AVERAGE SCORE Mode");
    model.Puzzle()->FetchPuzzle([this, &model, &data](const std::string& solution) {
        Logger::Debug("RotawordAI => The puzzle is: " + solution);
        if (data.Mode != AIMode::MaxScore) {
            return;
        }
        std::vector<std::pair<char, int>> counts;
        for (char c : solution) {
            if (c < 'A' || c > 'Z' || std::string("AEIOU").find(c) != std::string::npos) {
                continue;
            }
            auto found = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
            if (found == counts.end()) {
                counts.push_back({c, 1});
            } else {
                ++found->second;
            }
        }
        // Sorted ascending and then reversed, so the most frequent consonant comes first and ties
        // end up in reverse order of appearance: "TESTS" counts T 2 and S 2 and gives S, T.
        SortBySecond(counts);
        std::reverse(counts.begin(), counts.end());
        data.OrderedConsonantOcurrences = counts;
        _validWedgesIndices.clear();
        // Only money wedges are candidates, so a planned spin always pays an amount that can be
        // ranked.
        const auto& wedges = model.GetSettings().WEDGES;
        for (size_t i = 0; i < wedges.size(); ++i) {
            if (wedges[i]->OptionType() == WheelOptionType::Money) {
                _validWedgesIndices.push_back(int(i));
            }
        }
        _random = &model.Random();
        // One spin for each different consonant, plus a miss for every turn but the last. Five
        // consonants and 4 turns give 8 spins: five hits and three misses.
        int spins = int(counts.size()) + model.GetSettings().TURNS.Get() - 1;
        // The plan counts from wedge 0, and each later spin from the wedge where the previous one
        // ended.
        int previous = 0;
        for (int k = 0; k < spins; ++k) {
            int j = _random->GetNextRange(0, int32_t(_validWedgesIndices.size()));
            int w = _validWedgesIndices[size_t(j)];
            // Steps forward to the target, wrapping past the end. On a wheel of 24 wedges, 20 to 3
            // is 3 + 24 - 20 = 7; landing on the same wedge again counts as a full 24. Another
            // full turn is added below, giving 31 and 48 steps.
            int distance = previous < w ? w - previous : w + Tuning::kWedgeCount - previous;
            int steps = Tuning::kWedgeCount + distance;
            data.PrecomputedSpinEvents.push_back({steps, steps * Tuning::kSpinWedgeDuration, w});
            // std::stoi throws on text that doesn't start with a number, so a money wedge's option
            // must be its amount.
            data.UnorderedScoreValues.push_back({k, std::stoi(wedges[size_t(w)]->Option())});
            previous = w;
        }
        // Turns the values into a rank for each spin, 0 being the best paid. Spins worth 300, 900
        // and 500 sort to spins 1, 2, 0, so the ranks by spin are 2, 0, 1. The sort works on a
        // copy because the original stays in spin order.
        auto ordered = data.UnorderedScoreValues;
        SortBySecond(ordered);
        std::reverse(ordered.begin(), ordered.end());
        data.OrderedScoreIndices.assign(size_t(spins), 0);
        for (size_t r = 0; r < ordered.size(); ++r) {
            data.OrderedScoreIndices[size_t(ordered[r].first)] = int(r);
        }
        data.LogData();
    });
}

// In MaxScore mode the base class is not entered; the planned end wedge, steps and duration are
// put in its place and announced with the same kind of event. CurrentSpin moves on with each
// planned spin and has to stay level with CurrentLetterSelection, because the letter for a spin is
// looked up by the same number.
void AIWheelRotatingState::EnterState() {
    AIGameData& data = _stateMachine.GetAIGameData();
    if (data.Mode != AIMode::MaxScore) {
        WheelRotatingState::EnterState();
        return;
    }
    if (data.CurrentSpin >= int(data.PrecomputedSpinEvents.size())) {
        return;
    }
    const auto& spin = data.PrecomputedSpinEvents[size_t(data.CurrentSpin)];
    _endIndex.Set(spin.EndIndex);
    _steps = spin.Steps;
    _duration = spin.Duration;
    Model().Dispatch(SpinWheelEvent(spin.Steps, spin.Duration, spin.EndIndex));
    ++data.CurrentSpin;
}

// The bot's scheduled inputs.

AIPlayerInputTask::AIPlayerInputTask(StateMachine& stateMachine, State& state)
    : HalvexTaskBase(stateMachine.Model().Scheduler()),
      _stateMachine(stateMachine),
      _state(state),
      _puzzle(stateMachine.Model().Puzzle()) {}

// Decides between solving and spinning. The delay leaves time for the game to end or the state to
// change, so both are checked again before anything is sent.
void AIPlayerInputTask::Run() {
    GameModel& model = _stateMachine.Model();
    if (!model.IsPlaying() || _stateMachine.GetCurrentState() != &_state || !_puzzle) {
        return;
    }
    AIGameData& data = _stateMachine.GetAIGameData();
    bool lastTurn = model.GetScoreModel().Turns() == 1;
    if (lastTurn) {
        Logger::Debug("RotawordAI => Last turn!");
    }
    // The answer captures the model and the data but nothing of the task, so it doesn't depend on
    // the task still existing.
    _puzzle->FetchConsonantsComplete(data.RevealedLetterIndices, [&model, &data, lastTurn](bool all) {
        if (all) {
            Logger::Debug("RotawordAI => All consonants revealed!");
        }
        // AverageScore also solves on its last turn, ready or not. MaxScore waits until every
        // consonant is revealed, as its plan has a spin for each of them.
        bool solve = data.Mode == AIMode::AverageScore ? (lastTurn || all) : all;
        if (solve) {
            model.Send(std::make_shared<SolveInputMessage>());
            model.Dispatch(DisableTurnOptionsEvent(model.CurrentGameMode()));
        } else {
            model.Send(std::make_shared<SpinInputMessage>());
        }
    });
}

// Uses the platform's random source rather than the model's, so choosing a letter to miss with
// doesn't advance the sequence the spins are drawn from.
AILetterSelectionInputTask::AILetterSelectionInputTask(StateMachine& stateMachine, State& state)
    : HalvexTaskBase(stateMachine.Model().Scheduler()),
      _stateMachine(stateMachine),
      _state(state),
      _puzzle(stateMachine.Model().Puzzle()),
      _random(Tivra3PrimeAPI::Tivra3Prime::Instance()->GetUnsafeRandom()) {}

void AILetterSelectionInputTask::Run() {
    GameModel& model = _stateMachine.Model();
    if (!model.IsPlaying() || _stateMachine.GetCurrentState() != &_state) {
        return;
    }
    AIGameData& data = _stateMachine.GetAIGameData();
    int i = data.CurrentLetterSelection;
    if (data.Mode == AIMode::AverageScore) {
        // From the 21st selection on, the index stays at 20 and the same letter is repeated.
        _letterSelected = std::string(1, AIGameData::AverageConsonants[std::min(i, 20)]);
    } else {
        // The spin's rank picks the consonant: the best-paid spin takes the most frequent one. A
        // rank past the last consonant is a miss, so with five consonants rank 4 hits and rank 5
        // misses. Selections beyond the plan get INT32_MAX and so miss as well.
        int r = i < int(data.OrderedScoreIndices.size()) ? data.OrderedScoreIndices[size_t(i)] : INT32_MAX;
        if (r < int(data.OrderedConsonantOcurrences.size())) {
            _letterSelected = std::string(1, data.OrderedConsonantOcurrences[size_t(r)].first);
        } else {
            // A planned miss: a consonant that is not in the puzzle.
            const auto& consonants = Constants::CONSONANTS();
            auto inPuzzle = [&data](char c) {
                return std::any_of(data.OrderedConsonantOcurrences.begin(), data.OrderedConsonantOcurrences.end(),
                                   [c](const auto& e) { return e.first == c; });
            };
            // Draws again until the consonant is one the puzzle doesn't contain.
            do {
                _letterSelected = consonants[size_t(_random.GetNextRange(0, 20))];
            } while (inPuzzle(_letterSelected[0]));
            Logger::Debug("RotawordAI => <color=red>Losing turn by incorrectly selecting consonant " + _letterSelected +
                          "</color>");
        }
    }
    Logger::Debug("RotawordAI => <color=yellow>Letter selected: " + _letterSelected + "</color>");
    // The letter is meant for the whole puzzle, so the index is -1; the solve's messages carry a
    // real cell there.
    model.Send(std::make_shared<LetterSelectedInputMessage>(_letterSelected, -1));
    ++data.CurrentLetterSelection;
}

AISolveInputTask::AISolveInputTask(StateMachine& stateMachine,
                                   std::shared_ptr<Tivra3PrimeLegacy::InputMessage> inputMessage)
    : HalvexTaskBase(stateMachine.Model().Scheduler()),
      _stateMachine(stateMachine),
      _inputMessage(std::move(inputMessage)) {}

// The branches only choose the log text; the message is sent whatever its type.
void AISolveInputTask::Run() {
    if (auto* letter = dynamic_cast<LetterSelectedInputMessage*>(_inputMessage.get())) {
        Logger::Debug("RotawordAI => <color=#00ff00>Solving puzzle... letter selected <b>" + letter->Letter +
                      "</b> at cell <b>" + std::to_string(letter->Index) + "</b></color>");
    } else if (_inputMessage->InputType == GameInputEventConstants::SUBMIT_INPUT_EVENT) {
        Logger::Debug("RotawordAI => Submit puzzle solved");
    } else if (_inputMessage->InputType == GameInputEventConstants::GIVE_UP_INPUT_EVENT) {
        Logger::Debug("RotawordAI => Give up in bonus puzzle!");
    }
    _stateMachine.Model().Send(_inputMessage);
}

namespace {

// The scheduler is given the task by reference, so the caller must keep it alive until it has run.
// The wake-up time is set before the task is added, and a negative delay counts as none.
template <typename Task>
void ScheduleTask(GameModel& model, Task& task, int delay) {
    task.SetWakeupTime(model.GetCurrentTime() + std::max(delay, 0), false);
    model.Scheduler().AddTask(task);
}

}  // namespace

void AIPlayerInputState::EnterState() {
    PlayerInputState::EnterState();
    // Storing the new task destroys the one from the previous entry, so this state holds one input
    // at a time.
    inputTask = std::make_unique<AIPlayerInputTask>(_stateMachine, *this);
    ScheduleTask(Model(), *inputTask, Constants::AI_INPUT_DELAY);
}

void AILetterSelectionState::EnterState() {
    LetterSelectionState::EnterState();
    inputTask = std::make_unique<AILetterSelectionInputTask>(_stateMachine, *this);
    ScheduleTask(Model(), *inputTask, Constants::AI_INPUT_DELAY);
}

// The cells collected here are read twice later: to ask whether all consonants are revealed, and
// to skip filled cells when solving.
void AILetterSelectionState::OnCorrectLetterSelectedImpl(const std::string& letter,
                                                         const std::vector<int>& letterIndices) {
    AIGameData& data = _stateMachine.GetAIGameData();
    Logger::Debug("RotawordAI => <color=cyan>Letter revealed: " + letter + "</color>");
    data.RevealedLetterIndices.insert(data.RevealedLetterIndices.end(), letterIndices.begin(), letterIndices.end());
    data.LogData();
}

void AISolveState::ScheduleInput(int delay, std::shared_ptr<Tivra3PrimeLegacy::InputMessage> inputMessage) {
    // Inputs that have been sent are done with; those still waiting keep their place.
    std::erase_if(inputTasks, [](const auto& task) { return !task->IsScheduled(); });
    // Added only after the sweep above, because a new task isn't scheduled yet and would be swept
    // away. Holding it by pointer keeps its address fixed while the list grows, which the
    // scheduler relies on.
    inputTasks.push_back(std::make_unique<AISolveInputTask>(_stateMachine, std::move(inputMessage)));
    ScheduleTask(Model(), *inputTasks.back(), delay);
}

// Gives up on a bonus puzzle after one delay. Otherwise it types every letter not yet revealed,
// vowels included, and then submits.
void AISolveState::EnterState() {
    SolveState::EnterState();
    GameModel& model = Model();
    if (model.IsBonusPuzzle()) {
        ScheduleInput(Constants::AI_INPUT_DELAY, std::make_shared<GiveUpInputMessage>());
        return;
    }
    model.Puzzle()->FetchPuzzle([this](const std::string& solution) {
        const auto& revealed = _stateMachine.GetAIGameData().RevealedLetterIndices;
        int delay = 0;
        for (size_t i = 0; i < solution.size(); ++i) {
            char c = solution[i];
            // Blanks and punctuation need no input, and positions in the solution are compared
            // directly with the revealed cells.
            if (c < 'A' || c > 'Z' || std::find(revealed.begin(), revealed.end(), int(i)) != revealed.end()) {
                continue;
            }
            // The delay adds up, so letters arrive one by one in reading order. With a step of 500
            // and three hidden letters they go out at 500, 1000 and 1500, and the submit at 2000,
            // after the last letter. With nothing hidden, the submit still waits one step.
            delay += Constants::AI_INPUT_DELAY_DURING_SOLVE;
            ScheduleInput(delay, std::make_shared<LetterSelectedInputMessage>(std::string(1, c), int(i)));
        }
        ScheduleInput(delay + Constants::AI_INPUT_DELAY_DURING_SOLVE, std::make_shared<SubmitInputMessage>());
    });
}

}  // namespace RotawordTivra3Prime::Model
