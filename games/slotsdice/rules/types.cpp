/*
 * Grades a final score against the player's bests and turns the rules' enums into text or back
 * from a configured number. Everything here is a pure lookup without shared state. The returned
 * texts are string literals, so callers neither free nor copy them to keep them, and a value
 * outside its enum gives an empty text.
 */
#include "games/slotsdice/rules/types.h"

namespace Tivra3PrimeSlotsDice {

ResultType GradeResult(int score, int dailyBest, int lifetimeBest, int poorScoreThreshold) {
    // The poor score test comes first and wins over both bests: with a threshold of 100, a daily
    // best of 50 and a lifetime best of 300, an 80 is Low. Without a lifetime best every score is
    // Normal.
    if (score < poorScoreThreshold && lifetimeBest != 0) {
        return ResultType::Low;
    }
    if (dailyBest != 0 && score >= dailyBest && lifetimeBest != 0 && score < lifetimeBest) {
        return ResultType::DailyHigh;
    }
    // Equalling a best counts as reaching it, here and for the day.
    if (lifetimeBest != 0 && score >= lifetimeBest) {
        return ResultType::LifetimeHigh;
    }
    return ResultType::Normal;
}

const char* Name(ScoreType type) {
    // Indexed by the enum's number, so the order must follow ScoreType. Changing a text changes
    // the keys built from it.
    static const char* names[] = {"Ones",    "Twos",     "Threes",   "Fours",     "Fives",    "Sixes",
                                  "Sum",     "SmallRun", "LargeRun", "FullHouse", "ThreeOAK", "FourOAK",
                                  "FiveOAK", "OnePair",  "TwoPair",  "Count"};
    int i = int(type);
    return i >= 0 && i <= 15 ? names[i] : "";
}

const char* Label(ScoreType type) {
    static const char* labels[] = {"ONES",        "TWOS",        "THREES",      "FOURS",     "FIVES",
                                   "SIXES",       "SUM",         "SMALL RUN",   "LARGE RUN", "FULL HOUSE",
                                   "3 OF A KIND", "4 OF A KIND", "5 OF A KIND", "ONE PAIR",  "TWO PAIRS"};
    // Unlike Name, Count has no entry here and gives an empty text.
    int i = int(type);
    return i >= 0 && i < 15 ? labels[i] : "";
}

const char* Name(BonusScoreType type) {
    switch (type) {
        case BonusScoreType::Powerup:
            return "Powerup";
        case BonusScoreType::FirstFiveOAK:
            return "FirstFiveOAK";
        case BonusScoreType::MultiFiveOAK:
            return "MultiFiveOAK";
        case BonusScoreType::UpperFullSheet:
            return "UpperFullSheet";
        case BonusScoreType::LowerFullSheet:
            return "LowerFullSheet";
        case BonusScoreType::Time:
            return "Time";
        case BonusScoreType::FullSheet:
            return "FullSheet";
        case BonusScoreType::Count:
            return "Count";
        // ExtraHand is numbered after Count, so a loop that stops at Count does not reach it.
        case BonusScoreType::ExtraHand:
            return "ExtraHand";
    }
    return "";
}

const char* Name(PowerupType type) {
    switch (type) {
        case PowerupType::None:
            return "None";
        case PowerupType::Extra:
            return "Extra";
        case PowerupType::Tip:
            return "Tip";
        case PowerupType::Eraser:
            return "Eraser";
        case PowerupType::Wild:
            return "Wild";
    }
    return "";
}

const char* Name(EndGameType type) {
    switch (type) {
        case EndGameType::TimeOut:
            return "TimeOut";
        case EndGameType::HandsComplete:
            return "HandsComplete";
        case EndGameType::FullHandsComplete:
            return "FullHandsComplete";
        case EndGameType::Quit:
            return "Quit";
    }
    return "";
}

ScoringStyle ScoringStyleOf(int value) {
    return value == 2 ? ScoringStyle::Custom : value == 1 ? ScoringStyle::Quintiro : ScoringStyle::Yatzy;
}

}  // namespace Tivra3PrimeSlotsDice
