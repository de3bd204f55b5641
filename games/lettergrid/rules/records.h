#pragma once
// The plain records the letter-grid model hands to the board, the window and the results: tiles, words, planned
// rounds, round descriptions, round results and the game's result. Letters, points and results are protected
// values of the framework, as the rest of the run state is.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/data_locker_type.h"

namespace Tivra3PrimeLexitileJumblex {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

// The bonus kind of a tile.
enum class TileTypes { Normal = 0, DoubleLetter = 1, DoubleWord = 2, TripleLetter = 3, TripleWord = 4 };

// How a tile reached the model: a tap, or a drag that entered it.
enum class TypeInput { Click = 0, Drag = 1 };

// One tile of a round's grid. Tiles are compared by identity: a path holds pointers into the round's list.
struct TileDto {
    TileDto(const std::string& letter, int points) : Letter(letter), Points(points) {}
    int Id = 0;
    DataLockerString Letter;
    bool IsUsed = false;
    TileTypes Type = TileTypes::Normal;
    DataLockerInt Points;
};
using TilePtr = std::shared_ptr<TileDto>;
using Tiles = std::vector<TilePtr>;

// One accepted word, with the path that made it.
struct WordDto {
    WordDto(const std::string& val, int points, int additional, int bonus)
        : Value(val), Points(points), Additional(additional), Bonus(bonus) {}
    DataLockerString Value;
    DataLockerInt Points;
    DataLockerInt Additional;  // the gain over the word's best earlier path; 0 for a new word
    DataLockerInt Bonus;       // the all-tiles bonus awarded with this word, or 0
    Tiles tiles;
    bool WithBonus() const { return Bonus.Get() > 0; }
};

struct RoundDto {
    int Size = 4;
    float Time = 60;
    int Seed = 0;  // its 32 bits are the board generator's unsigned seed
};

struct GameDto {
    std::string Id;
    std::vector<RoundDto> Rounds;
};

// What the window needs to start a round.
struct RoundInfo {
    int Num = 0;  // from 1
    int Size = 4;
    float Time = 60;
    Tiles tiles;
    bool IsLastRound = false;
};

struct RoundResultDto {
    RoundResultDto(int round, int words, int duplicatedWords, int score, bool isAllLetterUsed, double idleTime,
                   double averageWordLength)
        : Round(round),
          Words(words),
          Score(score),
          IsAllLetterUsed(isAllLetterUsed),
          IdleTime(idleTime),
          AverageWordLength(averageWordLength),
          duplicatedWordsCount(duplicatedWords) {}
    DataLockerInt Round;
    DataLockerInt Words;  // every acceptance, better paths included
    DataLockerInt Score;
    DataLockerBool IsAllLetterUsed;
    DataLockerDouble IdleTime;
    DataLockerDouble AverageWordLength;
    int duplicatedWordsCount = 0;
    // Distinct words found.
    int Found() const { return Words.Get() - duplicatedWordsCount; }
};

struct ResultDto {
    std::vector<RoundResultDto> Rounds;
    // The mean of the rounds' average word lengths; 0 without rounds.
    double AverageWordLength() const {
        if (Rounds.empty()) {
            return 0;
        }
        double sum = 0;
        for (const RoundResultDto& r : Rounds) {
            sum += r.AverageWordLength.Get();
        }
        return sum / double(Rounds.size());
    }
};

// An accepted word of the round as the model keeps it: every acceptance has an entry of its own.
struct CompletedWord {
    std::string key;
    WordDto word;
};

// A snapshot of a round, for rebuilding its screen.
struct GameState {
    bool IsComplete = false;
    RoundInfo roundInfo;
    int Score = 0;
    std::vector<int> UsedIds;
    std::vector<CompletedWord> CompletedWords;
    Tiles SelectedTiles;
    float LeftTimeRound = 0;
};

}  // namespace Tivra3PrimeLexitileJumblex
