#pragma once
// The puzzle as the model knows it: queries of the stored data block of the current puzzle ("m", "b" or "r1" to
// "r3"), each answered later in the same game step through the runtime's data-block facade. Also the mock puzzles
// that the seed picks, and the three opening draws every game makes for them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "legacy/data_safe.h"

namespace RotawordTivra3Prime::Model {

class GameModel;

constexpr const char* MAIN_DATABLOCK_TYPE = "m";
constexpr const char* BONUS_DATABLOCK_TYPE = "b";
constexpr const char* TOSSUP_DATABLOCK_TYPE_PREFIX = "r";

// Letters with their cells, in the order they were asked or found.
using LetterCells = std::vector<std::pair<std::string, std::vector<int>>>;

class RotawordPuzzle {
public:
    virtual ~RotawordPuzzle() = default;
    virtual void FetchHint(std::function<void(std::string)> callback) = 0;
    virtual void Init(GameModel& model, const std::function<void()>& onPuzzleInitialized) = 0;
    virtual void FetchPuzzleSpaces(std::function<void(std::string)> callback) = 0;
    virtual void FetchLetterIndices(char letter, std::function<void(std::vector<int>)> callback) = 0;
    virtual void FetchLettersInSpacesQuery(std::vector<std::pair<int, std::string>> letters,
                                           std::function<void(bool)> callback) = 0;
    virtual void FetchConsonantsComplete(const std::vector<int>& revealedConsonantIndices,
                                         std::function<void(bool)> callback) = 0;
    virtual void FetchVowelsComplete(const std::vector<int>& revealedVowelIndices,
                                     std::function<void(bool)> callback) = 0;
    virtual void FetchBonusRoundIndices(char letter, std::function<void(std::vector<int>, char)> callback) = 0;
    virtual void FetchMultipleLettersIndices(const std::vector<std::string>& letters,
                                             std::function<void(LetterCells)> callback) = 0;
    virtual void FetchPuzzle(std::function<void(std::string)> callback) = 0;
};

class RotawordDataSafePuzzle;

// The queries of a block. Each knows its block name, set just before the query; an answer goes to the callback of
// the request it answers, so requests still outstanding keep theirs.
class GetPuzzleSpaces {
public:
    explicit GetPuzzleSpaces(RotawordDataSafePuzzle& puzzle) : _rotawordDataSafePuzzle(puzzle) {}
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, std::function<void(std::string)> onComplete);
    std::string _datablockType;

private:
    std::function<void(std::string)> _onComplete;
    RotawordDataSafePuzzle& _rotawordDataSafePuzzle;
};

class GetPuzzleSolution {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, std::function<void(std::string)> onComplete);
    std::string _datablockType;

private:
    std::function<void(std::string)> _onComplete;
};

class GetPuzzleHint {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, std::function<void(std::string)> onComplete);
    std::string _datablockType;

private:
    std::function<void(std::string)> _onComplete;
};

// One a letter asked: several may be outstanding at once.
class GetRoundIndices {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, char letter,
               std::function<void(std::vector<int>)> onComplete);
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, char letter,
               std::function<void(std::vector<int>, char)> onCompleteWithLetter);
    std::string _datablockType;

private:
    std::string _path;
    std::function<void(std::vector<int>, char)> _onCompleteWithLetter;
    std::function<void(std::vector<int>)> _onComplete;
    char _letter = 0;

    void Query(Tivra3PrimeLegacy::DataSafeFacade& facade);
};

class GetConsonantsComplete {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, const std::string& puzzleSpaces,
               const std::vector<int>& consonantIndices, std::function<void(bool)> onComplete);
    std::string _datablockType;

private:
    std::string _path;
    std::function<void(bool)> _onComplete;
};

class GetVowelsComplete {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, const std::string& puzzleSpaces,
               const std::vector<int>& vowelIndices, std::function<void(bool)> onComplete);
    std::string _datablockType;

private:
    std::string _path;
    std::function<void(bool)> _onComplete;
};

class GetLettersInSpacesQuery {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, std::vector<std::pair<int, std::string>> letters,
               std::function<void(bool)> onComplete);
    std::string _datablockType;

private:
    std::function<void(bool)> _onComplete;
};

class GetMultipleLettersIndices {
public:
    void SetDatablockType(const std::string& datablockType) { _datablockType = datablockType; }
    void Fetch(Tivra3PrimeLegacy::DataSafeFacade& facade, const std::vector<std::string>& letters,
               std::function<void(LetterCells)> onComplete);
    std::string _datablockType;

private:
    std::vector<std::string> _letters;
    std::function<void(LetterCells)> _onComplete;
};

class RotawordDataSafePuzzle : public RotawordPuzzle {
public:
    static constexpr const char* PUZZLE_SPACES_PATH = "Spaces";
    static constexpr const char* PUZZLE_SOLUTION_PATH = "Solution";
    static constexpr const char* PUZZLE_HINT_PATH = "Hint";

    void FetchHint(std::function<void(std::string)> callback) override;
    void Init(GameModel& model, const std::function<void()>& onPuzzleInitialized) override;
    void FetchPuzzleSpaces(std::function<void(std::string)> callback) override;
    void FetchLetterIndices(char letter, std::function<void(std::vector<int>)> callback) override;
    void FetchLettersInSpacesQuery(std::vector<std::pair<int, std::string>> letters,
                                   std::function<void(bool)> callback) override;
    void FetchConsonantsComplete(const std::vector<int>& revealedConsonantIndices,
                                 std::function<void(bool)> callback) override;
    void FetchVowelsComplete(const std::vector<int>& revealedVowelIndices, std::function<void(bool)> callback) override;
    void FetchBonusRoundIndices(char letter, std::function<void(std::vector<int>, char)> callback) override;
    void FetchMultipleLettersIndices(const std::vector<std::string>& letters,
                                     std::function<void(LetterCells)> callback) override;
    void FetchPuzzle(std::function<void(std::string)> callback) override;

    std::string GetCurrentDatablockType() const;
    void SetPuzzleSpaces(const std::string& spaces) { _puzzleSpaces = spaces; }

private:
    // The legacy runtime's: used only by the fetches of the game it runs, whose steps stop with it.
    Tivra3PrimeLegacy::DataSafeFacade* _dataSafeFacade = nullptr;
    // The model, which holds this puzzle and the states that made it.
    GameModel* _gameModel = nullptr;
    std::string _puzzleSpaces;
    std::unique_ptr<GetPuzzleSpaces> _getPuzzleSpaces;
    std::unique_ptr<GetPuzzleSolution> _getPuzzleSolution;
    std::unique_ptr<GetPuzzleHint> _getPuzzleHint;
    std::unique_ptr<GetConsonantsComplete> _getConsonantsComplete;
    std::unique_ptr<GetVowelsComplete> _getVowelsComplete;
    std::unique_ptr<GetLettersInSpacesQuery> _getLettersInSpacesQuery;
    std::unique_ptr<GetMultipleLettersIndices> _getMultipleLettersIndices;
};

// The mock puzzles of a game: picked by the seed from the phrase lists, or given by "PuzzleData".
class RotawordDataSafeConfig : public Tivra3PrimeLegacy::DataSafeConfig {
public:
    explicit RotawordDataSafeConfig(GameModel& model) : _gameModel(model) {}

    void Init(uint32_t seed) override;
    bool UseDataSafe() override { return true; }
    bool UseMockData() override { return _usePuzzleFromConsole; }
    tivra::Value GetMockDataBlock(const std::string& blockName) override;

    void InitMockTossUpSolutions(uint32_t seed, bool chooseRandomSolutions);
    void InitWithCustomData(const std::string& puzzleData);
    // Developer exports of the mock puzzles as data blocks, one line an entry ("k|number|JSON"), written to
    // "RotawordClassic.csv" and "RotawordTossup.csv" in the data folder. Nothing in the game calls them.
    void GenerateAdditionalDataCSV_Classic();
    void GenerateAdditionalDataCSV_TossUp();

    const std::string& MockMainSolution() const { return _mockMainSolution; }
    const std::string& MockMainHint() const { return _mockMainHint; }
    const std::string& MockBonusSolution() const { return _mockBonusSolution; }
    const std::string& MockBonusHint() const { return _mockBonusHint; }
    const std::vector<std::pair<std::string, std::string>>& MockTossUpSolutions() const { return _mockTossUpSolutions; }

private:
    bool _usePuzzleFromConsole = false;
    GameModel& _gameModel;
    // The built-in mock puzzles: entry k of a solution list goes with entry k of its hint list.
    static const std::vector<std::string> _hardCodedMainSolutions, _hardCodedMainHints, _hardCodedBonusSolutions,
        _hardCodedBonusHints, _hardCodedTossUpSolutions, _hardCodedTossUpHints;
    std::string _mockMainSolution, _mockMainHint, _mockBonusSolution, _mockBonusHint;
    std::vector<std::pair<std::string, std::string>> _mockTossUpSolutions;
};

// Vector of int from a list value of a block; elements that are no whole number are left out.
std::vector<int> ToCells(const tivra::Value& list);

}  // namespace RotawordTivra3Prime::Model
