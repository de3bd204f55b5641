#include <algorithm>

#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/tuning.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Model {

namespace {

void BotLog(const std::string& text) {
    Tivra3PrimeLegacy::Logger::Debug("RotawordAI => " + text);
}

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
    static RotawordDebugOptions options;
    return options;
}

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
        std::string text = "AverageConsonants: [";
        for (size_t i = 0; AverageConsonants[i]; ++i) {
            text += (i ? ", " : "") + std::string(1, AverageConsonants[i]);
        }
        BotLog(text + "]");
    } else if (Mode == AIMode::MaxScore) {
        std::string text = "OrderedConsonantOcurrences: \n";
        for (const auto& [c, n] : OrderedConsonantOcurrences) {
            text += "[" + std::string(1, c) + ", " + std::to_string(n) + "]\n";
        }
        BotLog(text);
        text = "UnorderedScoreValues: \n";
        for (const auto& [k, v] : UnorderedScoreValues) {
            text += "[" + std::to_string(k) + ", " + std::to_string(v) + "]\n";
        }
        BotLog(text);
        text = "OrderedScoreIndices: \n";
        for (int r : OrderedScoreIndices) {
            text += "[" + std::to_string(r) + "]\n";
        }
        BotLog(text);
    }
    BotLog("RevealedLetterIndices: " + Bracketed(RevealedLetterIndices));
}

void AIInitializationState::OnPuzzleInitializedImpl() {
    GameModel& model = Model();
    AIGameData& data = _stateMachine.GetAIGameData();
    BotLog(data.Mode == AIMode::MaxScore ? "AI running in MAX SCORE Mode" : "AI running in AVERAGE SCORE Mode");
    model.Puzzle()->FetchPuzzle([this, &model, &data](const std::string& solution) {
        BotLog("The puzzle is: " + solution);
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
        SortBySecond(counts);
        std::reverse(counts.begin(), counts.end());
        data.OrderedConsonantOcurrences = counts;
        _validWedgesIndices.clear();
        const auto& wedges = model.GetSettings().WEDGES;
        for (size_t i = 0; i < wedges.size(); ++i) {
            if (wedges[i]->OptionType() == WheelOptionType::Money) {
                _validWedgesIndices.push_back(int(i));
            }
        }
        int spins = int(counts.size()) + model.GetSettings().TURNS.Get() - 1;
        int previous = 0;
        for (int k = 0; k < spins; ++k) {
            int j = model.Random().GetNextRange(0, int32_t(_validWedgesIndices.size()));
            int w = _validWedgesIndices[size_t(j)];
            int distance = previous < w ? w - previous : w + Tuning::WEDGE_COUNT - previous;
            int steps = Tuning::WEDGE_COUNT + distance;
            data.PrecomputedSpinEvents.push_back({steps, steps * Tuning::SPIN_WEDGE_DURATION, w});
            data.UnorderedScoreValues.push_back({k, std::stoi(wedges[size_t(w)]->Option())});
            previous = w;
        }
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

void AIPlayerInputState::EnterState() {
    PlayerInputState::EnterState();
    GameModel& model = Model();
    model.Schedule(Constants::AI_INPUT_DELAY, [this, &model] {
        if (!model.IsPlaying() || model.GetStateMachine().GetCurrentState() != this) {
            return;
        }
        AIGameData& data = _stateMachine.GetAIGameData();
        bool lastTurn = model.GetScoreModel().Turns() == 1;
        if (lastTurn) {
            BotLog("Last turn!");
        }
        model.Puzzle()->FetchConsonantsComplete(data.RevealedLetterIndices, [&model, &data, lastTurn](bool all) {
            if (all) {
                BotLog("All consonants revealed!");
            }
            bool solve = data.Mode == AIMode::AverageScore ? (lastTurn || all) : all;
            if (solve) {
                model.Send(std::make_shared<SolveInputMessage>());
                model.Dispatch(DisableTurnOptionsEvent(model.CurrentGameMode()));
            } else {
                model.Send(std::make_shared<SpinInputMessage>());
            }
        });
    });
}

void AILetterSelectionState::EnterState() {
    LetterSelectionState::EnterState();
    GameModel& model = Model();
    model.Schedule(Constants::AI_INPUT_DELAY, [this, &model] {
        if (!model.IsPlaying() || model.GetStateMachine().GetCurrentState() != this) {
            return;
        }
        AIGameData& data = _stateMachine.GetAIGameData();
        int i = data.CurrentLetterSelection;
        std::string letter;
        if (data.Mode == AIMode::AverageScore) {
            letter = std::string(1, AIGameData::AverageConsonants[std::min(i, 20)]);
        } else {
            int r = i < int(data.OrderedScoreIndices.size()) ? data.OrderedScoreIndices[size_t(i)] : INT32_MAX;
            if (r < int(data.OrderedConsonantOcurrences.size())) {
                letter = std::string(1, data.OrderedConsonantOcurrences[size_t(r)].first);
            } else {
                // A planned miss: a consonant that is not in the puzzle.
                auto& random = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetUnsafeRandom();
                const auto& consonants = Constants::CONSONANTS();
                auto inPuzzle = [&data](char c) {
                    return std::any_of(data.OrderedConsonantOcurrences.begin(), data.OrderedConsonantOcurrences.end(),
                                       [c](const auto& e) { return e.first == c; });
                };
                do {
                    letter = consonants[size_t(random.GetNextRange(0, 20))];
                } while (inPuzzle(letter[0]));
                BotLog("<color=red>Losing turn by incorrectly selecting consonant " + letter + "</color>");
            }
        }
        BotLog("<color=yellow>Letter selected: " + letter + "</color>");
        model.Send(std::make_shared<LetterSelectedInputMessage>(letter, -1));
        ++data.CurrentLetterSelection;
    });
}

void AILetterSelectionState::OnCorrectLetterSelectedImpl(const std::string& letter, const std::vector<int>& cells) {
    AIGameData& data = _stateMachine.GetAIGameData();
    BotLog("<color=cyan>Letter revealed: " + letter + "</color>");
    data.RevealedLetterIndices.insert(data.RevealedLetterIndices.end(), cells.begin(), cells.end());
    data.LogData();
}

void AISolveState::EnterState() {
    SolveState::EnterState();
    GameModel& model = Model();
    if (model.IsBonusPuzzle()) {
        model.Schedule(Constants::AI_INPUT_DELAY, [&model] {
            BotLog("Give up in bonus puzzle!");
            model.Send(std::make_shared<GiveUpInputMessage>());
        });
        return;
    }
    model.Puzzle()->FetchPuzzle([this, &model](const std::string& solution) {
        const auto& revealed = _stateMachine.GetAIGameData().RevealedLetterIndices;
        int delay = 0;
        for (size_t i = 0; i < solution.size(); ++i) {
            char c = solution[i];
            if (c < 'A' || c > 'Z' || std::find(revealed.begin(), revealed.end(), int(i)) != revealed.end()) {
                continue;
            }
            delay += Constants::AI_INPUT_DELAY_DURING_SOLVE;
            std::string letter(1, c);
            int cell = int(i);
            model.Schedule(delay, [&model, letter, cell] {
                BotLog("<color=#00ff00>Solving puzzle... letter selected <b>" + letter + "</b> at cell <b>" +
                       std::to_string(cell) + "</b></color>");
                model.Send(std::make_shared<LetterSelectedInputMessage>(letter, cell));
            });
        }
        model.Schedule(delay + Constants::AI_INPUT_DELAY_DURING_SOLVE, [&model] {
            BotLog("Submit puzzle solved");
            model.Send(std::make_shared<SubmitInputMessage>());
        });
    });
}

}  // namespace RotawordTivra3Prime::Model
