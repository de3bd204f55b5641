#include "games/wordwheel/rules/puzzle.h"

#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/phrases.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

std::vector<int> ToCells(const tivra::Value& list) {
    std::vector<int> cells;
    if (!list.IsArray()) {
        return cells;
    }
    for (const tivra::Value& v : list.AsArray()) {
        if (v.IsNumber()) {
            double d = v.DoubleOr(-1);
            if (d >= 0 && d <= 1e6 && d == double(int(d))) {
                cells.push_back(int(d));
            }
        }
    }
    return cells;
}

void RotawordDataSafePuzzle::Init(GameModel& model, const std::function<void()>& onPuzzleInitialized) {
    _gameModel = &model;
    _dataSafeFacade = &Tivra3Runtime::GetTivra3Runtime()->GetDataSafeFacade();
    if (onPuzzleInitialized) {
        onPuzzleInitialized();
    }
}

std::string RotawordDataSafePuzzle::GetCurrentDatablockType() const {
    if (_gameModel->CurrentGameMode() == GameModes::TossUp) {
        return TOSSUP_DATABLOCK_TYPE_PREFIX + std::to_string(_gameModel->CurrentTossUpRound());
    }
    return _gameModel->IsBonusPuzzle() ? BONUS_DATABLOCK_TYPE : MAIN_DATABLOCK_TYPE;
}

void RotawordDataSafePuzzle::FetchText(const std::string& block, const char* path, const char* name,
                                       std::function<void(std::string)> callback) {
    bool spaces = std::string(path) == PUZZLE_SPACES_PATH;
    _dataSafeFacade->GetDataSafeEntryString(
        block, path, [this, spaces, name, callback](bool exists, const tivra::Value& value) {
            if (exists && value.IsString()) {
                Logger::Debug(std::string("OnFetchPuzzle") + name + " completed...");
                if (spaces) {
                    _puzzleSpaces = value.AsString();
                }
                callback(value.AsString());
                return;
            }
            Logger::Debug(std::string("OnFetchPuzzle") + name + " fail something went wrong...");
            callback("");
        });
}

void RotawordDataSafePuzzle::FetchPuzzleSpaces(std::function<void(std::string)> callback) {
    FetchText(GetCurrentDatablockType(), PUZZLE_SPACES_PATH, "Spaces", std::move(callback));
}

void RotawordDataSafePuzzle::FetchHint(std::function<void(std::string)> callback) {
    FetchText(GetCurrentDatablockType(), PUZZLE_HINT_PATH, "Hint", std::move(callback));
}

void RotawordDataSafePuzzle::FetchPuzzle(std::function<void(std::string)> callback) {
    FetchText(GetCurrentDatablockType(), PUZZLE_SOLUTION_PATH, "Solution", std::move(callback));
}

void RotawordDataSafePuzzle::FetchIndices(const std::string& block, char letter,
                                          std::function<void(std::vector<int>)> callback) {
    std::string path(1, letter);
    _dataSafeFacade->GetDataSafeEntryList(block, path, [letter, callback](bool exists, const tivra::Value& value) {
        if (!exists) {
            Logger::Debug("OnGetRoundIndices no results...");
            callback({});
            return;
        }
        std::vector<int> cells = ToCells(value);
        Logger::Debug("Round Indices exists for " + std::string(1, letter) +
                      "| Amount:" + std::to_string(cells.size()));
        callback(cells);
    });
}

void RotawordDataSafePuzzle::FetchLetterIndices(char letter, std::function<void(std::vector<int>)> callback) {
    FetchIndices(GetCurrentDatablockType(), letter, std::move(callback));
}

void RotawordDataSafePuzzle::FetchBonusRoundIndices(char letter, std::function<void(std::vector<int>, char)> callback) {
    FetchIndices(BONUS_DATABLOCK_TYPE, letter,
                 [letter, callback](const std::vector<int>& cells) { callback(cells, letter); });
}

void RotawordDataSafePuzzle::FetchMask(char mark, const std::vector<int>& cells, const char* name,
                                       std::function<void(bool)> callback) {
    std::string key = _puzzleSpaces;
    for (char& c : key) {
        c = c == '$' ? '0' : '_';
    }
    for (int cell : cells) {
        if (cell >= 0 && cell < int(key.size())) {
            key[size_t(cell)] = mark;
        }
    }
    _dataSafeFacade->GetDataSafeEntryString(GetCurrentDatablockType(), key,
                                            [name, callback](bool exists, const tivra::Value&) {
                                                Logger::Debug(std::string("OnFetch") + name + "Complete completed...");
                                                callback(exists);
                                            });
}

void RotawordDataSafePuzzle::FetchConsonantsComplete(const std::vector<int>& cells,
                                                     std::function<void(bool)> callback) {
    FetchMask('1', cells, "Consonants", std::move(callback));
}

void RotawordDataSafePuzzle::FetchVowelsComplete(const std::vector<int>& cells, std::function<void(bool)> callback) {
    FetchMask('2', cells, "Vowels", std::move(callback));
}

void RotawordDataSafePuzzle::FetchLettersInSpacesQuery(std::vector<std::pair<int, std::string>> letters,
                                                       std::function<void(bool)> callback) {
    std::vector<std::string> paths;
    for (const auto& [cell, letter] : letters) {
        paths.push_back("is_" + std::to_string(cell) + "_" + letter);
    }
    if (paths.empty()) {
        callback(false);
        return;
    }
    _dataSafeFacade->GetDataSafeEntries(GetCurrentDatablockType(), paths,
                                        [callback](const std::vector<DataSafeEntry>& entries) {
                                            bool solved = !entries.empty();
                                            for (const DataSafeEntry& e : entries) {
                                                if (!e.Exists()) {
                                                    solved = false;
                                                    break;
                                                }
                                            }
                                            callback(solved);
                                        });
}

void RotawordDataSafePuzzle::FetchMultipleLettersIndices(const std::vector<std::string>& letters,
                                                         std::function<void(LetterCells)> callback) {
    if (letters.empty()) {
        callback({});
        return;
    }
    _dataSafeFacade->GetDataSafeEntries(GetCurrentDatablockType(), letters,
                                        [letters, callback](const std::vector<DataSafeEntry>& entries) {
                                            LetterCells found;
                                            for (size_t i = 0; i < entries.size() && i < letters.size(); ++i) {
                                                if (entries[i].Exists()) {
                                                    found.push_back({letters[i], ToCells(entries[i].Value())});
                                                }
                                            }
                                            callback(found);
                                        });
}

// Mock puzzles.

void RotawordDataSafeConfig::Init(uint32_t seed) {
    RotawordDebugOptions& debug = RotawordDebugOptions::GetRotawordDebugOptions();
    if (debug.IsConsoleActive && debug.MainRoundPuzzle != Constants::DEFAULT_MAIN_PUZZLE) {
        _mockMainSolution = debug.MainRoundPuzzle;
        _mockMainHint = debug.MainRoundHint;
        _mockBonusHint = debug.BonusRoundHint;
        _mockBonusSolution = debug.BonusRoundPuzzle;
        _usePuzzleFromConsole = true;
    } else {
        const auto& main = Phrases::Main();
        const auto& bonus = Phrases::Bonus();
        size_t index = main.empty() ? 0 : seed % main.size();
        if (index >= main.size() || index >= bonus.size()) {
            Logger::Error("Invalid index for new puzzle: " + std::to_string(index));
        } else {
            _mockMainSolution = main[index].solution;
            _mockMainHint = main[index].hint;
            _mockBonusSolution = bonus[index].solution;
            _mockBonusHint = bonus[index].hint;
        }
    }
    InitMockTossUpSolutions(seed, true);
    if (UseMockData()) {
        Logger::Debug("Mock solution Main: " + _mockMainSolution);
        Logger::Debug("Mock solution Bonus: " + _mockBonusSolution);
        for (const auto& [solution, hint] : _mockTossUpSolutions) {
            Logger::Debug("Mock solution TossUp: " + solution);
        }
    }
}

void RotawordDataSafeConfig::InitMockTossUpSolutions(uint32_t seed, bool chooseRandomSolutions) {
    const auto& list = Phrases::TossUp();
    int k = 0;
    while (_mockTossUpSolutions.size() < 3 && !list.empty()) {
        size_t index = chooseRandomSolutions ? size_t(_gameModel.Random().GetNextRange(0, int32_t(list.size())))
                                             : size_t(k++) % list.size();
        _mockTossUpSolutions.push_back({list[index].solution, list[index].hint});
    }
}

void RotawordDataSafeConfig::InitWithCustomData(const std::string& puzzleData) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t comma = puzzleData.find(',', from);
        parts.push_back(puzzleData.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) {
            break;
        }
        from = comma + 1;
    }
    // Fewer than four parts leave the rest empty.
    parts.resize(std::max<size_t>(parts.size(), 4));
    _mockMainSolution = parts[0];
    _mockMainHint = parts[1];
    _mockBonusSolution = parts[2];
    _mockBonusHint = parts[3];
}

tivra::Value RotawordDataSafeConfig::GetMockDataBlock(const std::string& blockName) {
    std::string solution;
    std::string hint;
    if (blockName == MAIN_DATABLOCK_TYPE) {
        solution = _mockMainSolution;
        hint = _mockMainHint;
    } else if (blockName == BONUS_DATABLOCK_TYPE) {
        solution = _mockBonusSolution;
        hint = _mockBonusHint;
    } else if (blockName == "r1" || blockName == "r2" || blockName == "r3") {
        size_t i = size_t(blockName[1] - '1');
        if (i < _mockTossUpSolutions.size()) {
            solution = _mockTossUpSolutions[i].first;
            hint = _mockTossUpSolutions[i].second;
        }
    }
    return tivra::Value(Phrases::BuildDataBlock(solution, hint));
}

}  // namespace RotawordTivra3Prime::Model
