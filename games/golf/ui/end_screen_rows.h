#pragma once
// What the end screen's card shows for a match, by mode: one hole item by item (strokes, drive, green, bonuses),
// a course hole by hole, speed golf's holes against their par times, putting's putts, or nothing but the total
// (hybrid). The daily putt and the turbo modes show no card: the host takes over after the golfer's reaction.
// Each row is a caption, a small line under it and the points it counts up to.

#include <functional>
#include <string>
#include <vector>

#include "games/golf/flow/flow_tuning.h"
#include "games/golf/flow/golf_records.h"

namespace Tivra3PrimeGolf {

enum class EEndScreenMode : int {
    Standard_SingleHole = 0,
    Standard_MultiHole = 1,
    Hybrid = 2,
    SpeedGolf = 3,
    PuttingGreen = 4,
    DailyPutt = 5,
    TurboDrive = 6,
    TurboPutt = 7,
};

// The golfer's reaction at the end.
enum class EEndReaction : int { UnderPar = 0, Par = 1, OverPar = 2, Fail = 3 };

struct EndScreenRow {
    std::string caption, detail;
    int points = 0;
};

struct EndScreenLayout {
    EEndScreenMode mode = EEndScreenMode::Standard_SingleHole;
    EEndReaction reaction = EEndReaction::Fail;
    bool bypass = false;  // no card: back to the host after the reaction
    std::vector<EndScreenRow> rows;
};

struct EndScreenFacts {
    int numberOfHoles = 1;  // the settings record's hole count
    int generation = 1;
    std::function<std::string(const PlayerHoleData&)> holeName;
    std::function<std::string(ESurfaceType)> surfaceName;
    std::vector<PuttSequenceData> puttSequence;
    std::vector<PuttingGreenDifficultyTuning> difficulties;
    std::vector<PuttingGreenQualityTuning> qualities;
};

class EndScreenRows {
public:
    static constexpr const char* kOver = "<color=#ff6514>";
    static constexpr const char* kUnder = "<color=#6cd8ff>";

    static EndScreenLayout Prepare(const GameScore& score, const EndScreenFacts& facts);
    // The card's mode for a game mode and hole count.
    static EEndScreenMode ModeFor(EGameMode mode, int numberOfHoles);
    // A speed-golf time error as "+0:05.25s" ('+' for 0 or more).
    static std::string TimeErrorText(float seconds);
    // Feet as the end screen writes a distance: "12 ft", one decimal under 10 ft ("3.5 ft").
    static std::string FeetText(float feet);
    static EEndReaction Reaction(const GameScore& score, EEndScreenMode mode, size_t putts);
};

}  // namespace Tivra3PrimeGolf
