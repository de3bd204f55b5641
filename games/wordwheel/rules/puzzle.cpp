/*
 * Answers the model's questions about the current puzzle by looking up keys in its data block, and
 * supplies mock puzzles from which such blocks can be built. RotawordDataSafePuzzle derives the
 * block name from the game's mode and round and hands it to a query object, which asks the facade
 * and passes the result to the callback. Two orders matter: Init comes before the fetches, since
 * it sets the facade and creates the queries, and the spaces must have arrived before the two mask
 * questions, whose keys are built from them. RotawordDataSafeConfig separately chooses mock
 * solutions and hints and turns them into blocks on request.
 */
#include "games/wordwheel/rules/puzzle.h"

#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"

#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/phrases.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

// A value that is not a list gives no cells, the same result as an empty list.
std::vector<int> ToCells(const tivra::Value& list) {
    std::vector<int> cells;
    if (!list.IsArray()) {
        return cells;
    }
    for (const tivra::Value& v : list.AsArray()) {
        if (v.IsNumber()) {
            double d = v.DoubleOr(-1);
            // The range is tested before the conversion, because converting a double outside the
            // range of int is undefined. The last comparison drops fractions: 2.5 becomes 2 and no
            // longer matches, while 6.0 is kept as 6.
            if (d >= 0 && d <= 1e6 && d == double(int(d))) {
                cells.push_back(int(d));
            }
        }
    }
    return cells;
}

// The queries.

namespace {

// A text query of one key; the answer is the empty text when the key is missing.
void FetchTextPath(DataSafeFacade& facade, const std::string& datablockType, const char* path, const char* foundLine,
                   const char* failLine, std::function<void(std::string)> onComplete,
                   std::function<void(const std::string&)> onFound) {
    // The callback runs whether or not the key is found, so a caller waiting for it is not left
    // hanging; a value that is no string counts as missing. The two log lines are captured as bare
    // pointers and must outlive the request, which string literals do.
    facade.GetDataSafeEntryString(datablockType, path,
                                  [foundLine, failLine, onComplete = std::move(onComplete),
                                   onFound = std::move(onFound)](bool exists, const tivra::Value& value) {
                                      if (exists && value.IsString()) {
                                          Logger::Debug(foundLine);
                                          if (onFound) {
                                              // Runs before onComplete, so that whatever onFound
                                              // stores is already in place when the caller's code
                                              // continues.
                                              onFound(value.AsString());
                                          }
                                          onComplete(value.AsString());
                                          return;
                                      }
                                      Logger::Debug(failLine);
                                      onComplete("");
                                  });
}

// The key of a mask query: the mark at the given cells, "0" at the puzzle's other letters, "_" elsewhere.
std::string MaskPath(const std::string& puzzleSpaces, char mark, const std::vector<int>& cells) {
    // For spaces "$$$$ $$$" (ICED TEA), mark '1' and cells 1, 3 and 5 the key is "0101_100",
    // exactly the consonant mask in the block. With cell 5 still hidden it is "0101_000", a key
    // that block does not have.
    std::string key = puzzleSpaces;
    for (char& c : key) {
        c = c == '$' ? '0' : '_';
    }
    for (int cell : cells) {
        // Cells outside the puzzle are skipped, which also covers an empty puzzleSpaces: the key
        // is then the empty text.
        if (cell >= 0 && cell < int(key.size())) {
            key[size_t(cell)] = mark;
        }
    }
    return key;
}

}  // namespace

// On success the spaces are also stored in the puzzle, where the consonant and vowel questions
// read them. The lambda refers to the puzzle and not to this query, so it does not depend on the
// query object, which Init replaces; the puzzle itself must outlive the answer.
void GetPuzzleSpaces::Fetch(DataSafeFacade& facade, std::function<void(std::string)> onComplete) {
    _onComplete = std::move(onComplete);
    RotawordDataSafePuzzle& puzzle = _rotawordDataSafePuzzle;
    FetchTextPath(facade, _datablockType, RotawordDataSafePuzzle::PUZZLE_SPACES_PATH,
                  "OnFetchPuzzleSpaces completed...", "OnFetchPuzzleSpaces fail something went wrong...", _onComplete,
                  [&puzzle](const std::string& spaces) { puzzle.SetPuzzleSpaces(spaces); });
}

void GetPuzzleSolution::Fetch(DataSafeFacade& facade, std::function<void(std::string)> onComplete) {
    _onComplete = std::move(onComplete);
    // Nothing is kept besides the callback, hence the null onFound.
    FetchTextPath(facade, _datablockType, RotawordDataSafePuzzle::PUZZLE_SOLUTION_PATH,
                  "OnFetchPuzzleSolution completed...", "OnFetchPuzzleSolution fail something went wrong...",
                  _onComplete, nullptr);
}

void GetPuzzleHint::Fetch(DataSafeFacade& facade, std::function<void(std::string)> onComplete) {
    _onComplete = std::move(onComplete);
    FetchTextPath(facade, _datablockType, RotawordDataSafePuzzle::PUZZLE_HINT_PATH, "OnFetchPuzzleHint completed...",
                  "OnFetchPuzzleHint fail something went wrong...", _onComplete, nullptr);
}

void GetRoundIndices::Fetch(DataSafeFacade& facade, char letter, std::function<void(std::vector<int>)> onComplete) {
    _letter = letter;
    _onComplete = std::move(onComplete);
    Query(facade);
}

// This form hands the letter back with the cells, so that answers to several letters can be told
// apart. It fills a different member than the other overload, and Query prefers this one when both
// are set; use a fresh object for each request.
void GetRoundIndices::Fetch(DataSafeFacade& facade, char letter,
                            std::function<void(std::vector<int>, char)> onCompleteWithLetter) {
    _letter = letter;
    _onCompleteWithLetter = std::move(onCompleteWithLetter);
    Query(facade);
}

void GetRoundIndices::Query(DataSafeFacade& facade) {
    _path = std::string(1, _letter);
    // The lambda holds copies of the letter and the callbacks instead of this, because the callers
    // below create the query as a local variable that is gone by the time a later answer arrives.
    facade.GetDataSafeEntryList(_datablockType, _path,
                                [letter = _letter, onComplete = _onComplete,
                                 onCompleteWithLetter = _onCompleteWithLetter](bool exists, const tivra::Value& value) {
                                    // A letter that is not in the puzzle has no key, so the
                                    // callback receives an empty list and not an error.
                                    std::vector<int> cells;
                                    if (exists) {
                                        cells = ToCells(value);
                                        Logger::Debug("Round Indices exists for " + std::string(1, letter) +
                                                      "| Amount:" + std::to_string(cells.size()));
                                    } else {
                                        Logger::Debug("OnGetRoundIndices no results...");
                                    }
                                    if (onCompleteWithLetter) {
                                        onCompleteWithLetter(cells, letter);
                                    } else if (onComplete) {
                                        onComplete(cells);
                                    }
                                });
}

void GetConsonantsComplete::Fetch(DataSafeFacade& facade, const std::string& puzzleSpaces,
                                  const std::vector<int>& consonantIndices, std::function<void(bool)> onComplete) {
    // The block holds one consonant mask, with every consonant marked. The key built here equals
    // it when the given cells are exactly the consonant cells, so the existence of the key is the
    // whole answer.
    _path = MaskPath(puzzleSpaces, '1', consonantIndices);
    _onComplete = std::move(onComplete);
    facade.GetDataSafeEntryString(_datablockType, _path, [onComplete = _onComplete](bool exists, const tivra::Value&) {
        Logger::Debug("OnFetchConsonantsComplete completed...");
        onComplete(exists);
    });
}

void GetVowelsComplete::Fetch(DataSafeFacade& facade, const std::string& puzzleSpaces,
                              const std::vector<int>& vowelIndices, std::function<void(bool)> onComplete) {
    // Works like the consonant question with mark '2': for ICED TEA the vowel cells 0, 2, 6 and 7
    // give "2020_022".
    _path = MaskPath(puzzleSpaces, '2', vowelIndices);
    _onComplete = std::move(onComplete);
    facade.GetDataSafeEntryString(_datablockType, _path, [onComplete = _onComplete](bool exists, const tivra::Value&) {
        Logger::Debug("OnFetchVowelsComplete completed...");
        onComplete(exists);
    });
}

// Asks whether the given letters stand in the given cells, one key a pair. For ICED TEA the pairs
// (1, "C") and (5, "T") give is_1_C and is_5_T, which both exist; (5, "D") gives is_5_D, which
// does not, and one missing key makes the answer false.
void GetLettersInSpacesQuery::Fetch(DataSafeFacade& facade, std::vector<std::pair<int, std::string>> letters,
                                    std::function<void(bool)> onComplete) {
    _onComplete = std::move(onComplete);
    std::vector<std::string> paths;
    for (const auto& [cell, letter] : letters) {
        paths.push_back("is_" + std::to_string(cell) + "_" + letter);
    }
    // No letters means not solved, and the callback runs at once, before Fetch returns.
    if (paths.empty()) {
        _onComplete(false);
        return;
    }
    facade.GetDataSafeEntries(_datablockType, paths,
                              [onComplete = _onComplete](const std::vector<DataSafeEntry>& entries) {
                                  // An empty answer must not pass as solved just because the loop
                                  // finds nothing missing.
                                  bool solved = !entries.empty();
                                  for (const DataSafeEntry& e : entries) {
                                      if (!e.Exists()) {
                                          solved = false;
                                          break;
                                      }
                                  }
                                  onComplete(solved);
                              });
}

void GetMultipleLettersIndices::Fetch(DataSafeFacade& facade, const std::vector<std::string>& letters,
                                      std::function<void(LetterCells)> onComplete) {
    _letters = letters;
    _onComplete = std::move(onComplete);
    // As with the cell question, an empty request is answered at once without asking the facade.
    if (_letters.empty()) {
        _onComplete({});
        return;
    }
    facade.GetDataSafeEntries(
        _datablockType, _letters,
        [letters = _letters, onComplete = _onComplete](const std::vector<DataSafeEntry>& entries) {
            LetterCells found;
            // An entry belongs to the letter at the same position in the request; the double bound
            // covers an answer of a different length.
            for (size_t i = 0; i < entries.size() && i < letters.size(); ++i) {
                // Letters absent from the puzzle are left out of the result, so it can be shorter
                // than the request and must be read by its letters, not by index.
                if (entries[i].Exists()) {
                    found.push_back({letters[i], ToCells(entries[i].Value())});
                }
            }
            onComplete(found);
        });
}

// The accessor: each question goes to its query object with the name of the current block.

void RotawordDataSafePuzzle::Init(GameModel& model, const std::function<void()>& onPuzzleInitialized) {
    // The fetch methods use the model, the facade and the query objects without a null check, so
    // this has to run first. The callback comes last, when fetching is already possible.
    _gameModel = &model;
    _dataSafeFacade = &Tivra3Runtime::GetTivra3Runtime()->GetDataSafeFacade();
    _getPuzzleSpaces = std::make_unique<GetPuzzleSpaces>(*this);
    _getPuzzleSolution = std::make_unique<GetPuzzleSolution>();
    _getPuzzleHint = std::make_unique<GetPuzzleHint>();
    _getConsonantsComplete = std::make_unique<GetConsonantsComplete>();
    _getVowelsComplete = std::make_unique<GetVowelsComplete>();
    _getLettersInSpacesQuery = std::make_unique<GetLettersInSpacesQuery>();
    _getMultipleLettersIndices = std::make_unique<GetMultipleLettersIndices>();
    if (onPuzzleInitialized) {
        onPuzzleInitialized();
    }
}

// Read anew at each fetch, so questions follow the model as its round changes. Toss-up mode is
// tested first and names its block by round, "r2" for round 2; the bonus flag counts in other
// modes only.
std::string RotawordDataSafePuzzle::GetCurrentDatablockType() const {
    if (_gameModel->CurrentGameMode() == GameModes::TossUp) {
        return TOSSUP_DATABLOCK_TYPE_PREFIX + std::to_string(_gameModel->CurrentTossUpRound());
    }
    return _gameModel->IsBonusPuzzle() ? BONUS_DATABLOCK_TYPE : MAIN_DATABLOCK_TYPE;
}

void RotawordDataSafePuzzle::FetchPuzzleSpaces(std::function<void(std::string)> callback) {
    _getPuzzleSpaces->_datablockType = GetCurrentDatablockType();
    _getPuzzleSpaces->Fetch(*_dataSafeFacade, std::move(callback));
}

void RotawordDataSafePuzzle::FetchHint(std::function<void(std::string)> callback) {
    _getPuzzleHint->_datablockType = GetCurrentDatablockType();
    _getPuzzleHint->Fetch(*_dataSafeFacade, std::move(callback));
}

// Despite its general name, this yields the solution text.
void RotawordDataSafePuzzle::FetchPuzzle(std::function<void(std::string)> callback) {
    _getPuzzleSolution->_datablockType = GetCurrentDatablockType();
    _getPuzzleSolution->Fetch(*_dataSafeFacade, std::move(callback));
}

void RotawordDataSafePuzzle::FetchLetterIndices(char letter, std::function<void(std::vector<int>)> callback) {
    // A query of its own for each letter keeps requests apart that are outstanding together.
    GetRoundIndices query;
    query._datablockType = GetCurrentDatablockType();
    query.Fetch(*_dataSafeFacade, letter, std::move(callback));
}

void RotawordDataSafePuzzle::FetchBonusRoundIndices(char letter, std::function<void(std::vector<int>, char)> callback) {
    GetRoundIndices query;
    // Names the bonus block directly instead of asking the model, so the answer does not depend on
    // which puzzle is current.
    query._datablockType = BONUS_DATABLOCK_TYPE;
    query.Fetch(*_dataSafeFacade, letter, std::move(callback));
}

void RotawordDataSafePuzzle::FetchConsonantsComplete(const std::vector<int>& revealedConsonantIndices,
                                                     std::function<void(bool)> callback) {
    _getConsonantsComplete->_datablockType = GetCurrentDatablockType();
    // _puzzleSpaces is filled by the answer to FetchPuzzleSpaces. Before that it is empty, or
    // still holds the previous puzzle's text, and the key built from it does not belong to the
    // current block.
    _getConsonantsComplete->Fetch(*_dataSafeFacade, _puzzleSpaces, revealedConsonantIndices, std::move(callback));
}

void RotawordDataSafePuzzle::FetchVowelsComplete(const std::vector<int>& revealedVowelIndices,
                                                 std::function<void(bool)> callback) {
    _getVowelsComplete->_datablockType = GetCurrentDatablockType();
    _getVowelsComplete->Fetch(*_dataSafeFacade, _puzzleSpaces, revealedVowelIndices, std::move(callback));
}

void RotawordDataSafePuzzle::FetchLettersInSpacesQuery(std::vector<std::pair<int, std::string>> letters,
                                                       std::function<void(bool)> callback) {
    _getLettersInSpacesQuery->_datablockType = GetCurrentDatablockType();
    _getLettersInSpacesQuery->Fetch(*_dataSafeFacade, std::move(letters), std::move(callback));
}

void RotawordDataSafePuzzle::FetchMultipleLettersIndices(const std::vector<std::string>& letters,
                                                         std::function<void(LetterCells)> callback) {
    _getMultipleLettersIndices->_datablockType = GetCurrentDatablockType();
    _getMultipleLettersIndices->Fetch(*_dataSafeFacade, letters, std::move(callback));
}

// Mock puzzles.

namespace {

// Keeps the order of the list, as Hints does, since the two results are later read with one shared
// index.
std::vector<std::string> Solutions(const std::vector<Phrase>& phrases) {
    std::vector<std::string> texts;
    for (const Phrase& p : phrases) {
        texts.emplace_back(p.solution);
    }
    return texts;
}

std::vector<std::string> Hints(const std::vector<Phrase>& phrases) {
    std::vector<std::string> texts;
    for (const Phrase& p : phrases) {
        texts.emplace_back(p.hint);
    }
    return texts;
}

}  // namespace

// Built during start-up from lists in another source file. Replacing the function calls with
// global vectors would make the contents depend on the initialisation order between files.
const std::vector<std::string> RotawordDataSafeConfig::_hardCodedMainSolutions = Solutions(Phrases::Main());
const std::vector<std::string> RotawordDataSafeConfig::_hardCodedMainHints = Hints(Phrases::Main());
const std::vector<std::string> RotawordDataSafeConfig::_hardCodedBonusSolutions = Solutions(Phrases::Bonus());
const std::vector<std::string> RotawordDataSafeConfig::_hardCodedBonusHints = Hints(Phrases::Bonus());
const std::vector<std::string> RotawordDataSafeConfig::_hardCodedTossUpSolutions = Solutions(Phrases::TossUp());
const std::vector<std::string> RotawordDataSafeConfig::_hardCodedTossUpHints = Hints(Phrases::TossUp());

void RotawordDataSafeConfig::Init(uint32_t seed) {
    RotawordDebugOptions& debug = RotawordDebugOptions::GetRotawordDebugOptions();
    // Console texts are used when the console is active and its main puzzle differs from the
    // default. The main puzzle decides for both: the bonus texts are then taken over unchecked.
    // UseMockData reports true from this branch on.
    if (debug.IsConsoleActive && debug.MainRoundPuzzle != Constants::DEFAULT_MAIN_PUZZLE) {
        _mockMainSolution = debug.MainRoundPuzzle;
        _mockMainHint = debug.MainRoundHint;
        _mockBonusHint = debug.BonusRoundHint;
        _mockBonusSolution = debug.BonusRoundPuzzle;
        _usePuzzleFromConsole = true;
    } else {
        // The zero avoids a division by zero for an empty list. One index serves both puzzles:
        // seed 103 gives index 3, BACK TO SQUARE ONE with HIGH HOPES.
        size_t index = _hardCodedMainSolutions.empty() ? 0 : seed % _hardCodedMainSolutions.size();
        if (index >= _hardCodedMainSolutions.size() || index >= _hardCodedBonusSolutions.size()) {
            Logger::Error("Invalid index for new puzzle: " + std::to_string(index));
        } else {
            _mockMainSolution = _hardCodedMainSolutions[index];
            _mockMainHint = _hardCodedMainHints[index];
            _mockBonusSolution = _hardCodedBonusSolutions[index];
            _mockBonusHint = _hardCodedBonusHints[index];
        }
    }
    // Runs in both cases, also when the console supplied the texts. The picks draw from the
    // model's random generator, so leaving them out or moving them would shift the draws that
    // follow.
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
    const auto& list = _hardCodedTossUpSolutions;
    int k = 0;
    // Fills up to three entries, so a call with three already present draws nothing. Without
    // random choice the entries are the first three of the list, starting over if it is shorter.
    while (_mockTossUpSolutions.size() < 3 && !list.empty()) {
        size_t index = chooseRandomSolutions ? size_t(_gameModel.Random().GetNextRange(0, int32_t(list.size())))
                                             : size_t(k++) % list.size();
        _mockTossUpSolutions.push_back({list[index], _hardCodedTossUpHints[index]});
    }
}

// Expects "main solution,main hint,bonus solution,bonus hint". A comma always separates, so none
// of the texts can contain one. Parts after the fourth are ignored, and the toss-up puzzles stay
// as they are.
void RotawordDataSafeConfig::InitWithCustomData(const std::string& puzzleData) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t comma = puzzleData.find(',', from);
        // The text after the last comma runs to the end; an empty input gives one empty part.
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
        // The digit gives the index, "r1" to 0 and "r3" to 2. If that toss-up has not been picked
        // yet, both texts stay empty, as they do for an unknown block name.
        size_t i = size_t(blockName[1] - '1');
        if (i < _mockTossUpSolutions.size()) {
            solution = _mockTossUpSolutions[i].first;
            hint = _mockTossUpSolutions[i].second;
        }
    }
    return tivra::Value(Phrases::BuildDataBlock(solution, hint));
}

namespace {

void WriteExport(const char* title, const char* fileName, const std::string& text) {
    // Text and path are logged before the write, so they are in the log even if writing fails.
    tivra::Log::Info(title);
    tivra::Log::Info(text);
    std::filesystem::path path = tivra::Paths::DataFolder() / fileName;
    tivra::Log::Info("writing path " + path.string());
    tivra::WriteFileAtomically(path, text);
}

std::string ExportLine(size_t k, const tivra::Value& blocks) {
    // The blocks are strings inside a JSON object, so their own line breaks are escaped and an
    // entry stays on one line.
    return std::to_string(k) + "|" + std::to_string(tivra::UnseededRandom::Range(0, 99999)) + "|" +
           tivra::ToJson(blocks) + "\n";
}

}  // namespace

void RotawordDataSafeConfig::GenerateAdditionalDataCSV_Classic() {
    std::string text;
    for (size_t k = 0; k < _hardCodedMainSolutions.size() && k < _hardCodedBonusSolutions.size(); ++k) {
        // GetMockDataBlock reads these members, so they are overwritten for each line. Afterwards
        // they hold the last exported pair and not the puzzle of the game.
        _mockMainSolution = _hardCodedMainSolutions[k];
        _mockMainHint = _hardCodedMainHints[k];
        _mockBonusSolution = _hardCodedBonusSolutions[k];
        _mockBonusHint = _hardCodedBonusHints[k];
        tivra::Value blocks = tivra::Value::MakeObject();
        // The record keys are upper case, the same as in CompleteStartRecord, while the block
        // names asked for are lower case.
        blocks["M"] = GetMockDataBlock(MAIN_DATABLOCK_TYPE);
        blocks["B"] = GetMockDataBlock(BONUS_DATABLOCK_TYPE);
        text += ExportLine(k, blocks);
    }
    WriteExport("GenerateAdditionalDataCSV_Classic", "RotawordClassic.csv", text);
}

void RotawordDataSafeConfig::GenerateAdditionalDataCSV_TossUp() {
    std::string text;
    // Groups of three without overlap; an incomplete group at the end is left out. With 50 phrases
    // this gives 16 lines, numbered 0 to 15, from entries 0 to 47.
    for (size_t first = 0; first + 3 <= _hardCodedTossUpSolutions.size(); first += 3) {
        _mockTossUpSolutions.clear();
        for (size_t i = first; i < first + 3; ++i) {
            _mockTossUpSolutions.push_back({_hardCodedTossUpSolutions[i], _hardCodedTossUpHints[i]});
        }
        tivra::Value blocks = tivra::Value::MakeObject();
        blocks["R1"] = GetMockDataBlock("r1");
        blocks["R2"] = GetMockDataBlock("r2");
        blocks["R3"] = GetMockDataBlock("r3");
        text += ExportLine(first / 3, blocks);
    }
    // Leaves the list empty, so that the next InitMockTossUpSolutions picks three entries again.
    _mockTossUpSolutions.clear();
    WriteExport("GenerateAdditionalDataCSV_TossUp", "RotawordTossup.csv", text);
}

}  // namespace RotawordTivra3Prime::Model
