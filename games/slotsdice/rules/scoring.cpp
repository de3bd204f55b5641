/*
 * Turns a hand of dice faces into the score of one scorecard category. CategoryScore picks the
 * rule: upper categories count faces, runs go through CalculateStraight to CheckAscending, and
 * kinds and the full house rest on CalculateNumOAK, which tries one face after another with
 * GetNumOfDice. Nothing is kept between calls, but the kind helpers sort, rewrite or shrink the
 * dice they are given, so callers pass a copy or build on what is left. Faces are stored one below
 * their pips, hence the + 1 wherever a face is paid.
 */
#include "games/slotsdice/rules/scoring.h"

#include <algorithm>
#include <functional>

namespace Tivra3PrimeSlotsDice {

namespace {
constexpr int kWild = 6;
}  // namespace

Dice DiceOf(const std::string& slotValues) {
    Dice dice;
    for (char c : slotValues) {
        dice.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return dice;
}

int Pips(int die) {
    // The wild has to be caught before the range check, which would make it worth 0.
    if (die == kWild) {
        return 6;
    }
    if (die < 0 || die > 5) {
        return 0;
    }
    return die + 1;
}

int CalculateSum(const Dice& dice) {
    int sum = 0;
    for (int d : dice) {
        sum += Pips(d);
    }
    return sum;
}

int GetNumOfDiceInCategory(int a_scoreType, const Dice& a_diceValues) {
    int count = 0;
    for (int d : a_diceValues) {
        if (d == a_scoreType || d == kWild) {
            ++count;
        }
    }
    return count;
}

bool GetNumOfDice(int a_diceValue, Dice& a_diceValues, int a_threshold, bool a_removeFound) {
    Dice plain;
    int wilds = 0;
    for (int d : a_diceValues) {
        if (d >= 0 && d <= 5) {
            plain.push_back(d);
        } else if (d == kWild) {
            ++wilds;
        }
    }
    if (plain.empty() && wilds > 0) {
        // Only wilds: one of them stands for a six.
        auto it = std::find(a_diceValues.begin(), a_diceValues.end(), kWild);
        *it = 5;
        // Only the local copy of the value changes; the caller still holds the wild it asked
        // about.
        a_diceValue = 5;
        --wilds;
    }
    // Beside plain dice a wild is no kind of its own, so the caller moves on to a face the wilds
    // can join.
    if (a_diceValue == kWild) {
        return false;
    }
    int count = 0;
    for (size_t i = 0; i < a_diceValues.size();) {
        if (a_diceValues[i] == a_diceValue && a_diceValue >= 0 && a_diceValue <= 5) {
            ++count;
            if (a_removeFound) {
                a_diceValues.erase(a_diceValues.begin() + long(i));
                if (count >= a_threshold) {
                    // Spare dice of the face leave too, so four threes give a three of a kind but
                    // no pair from the fourth.
                    std::erase(a_diceValues, a_diceValue);
                    return true;
                }
                // The erase moved the next die into place i, so i must not advance.
                continue;
            }
            if (count >= a_threshold) {
                return true;
            }
        }
        ++i;
    }
    // Wilds cover only what the plain dice lack. One that stays is rewritten as the face it joins,
    // so a later CalculateSum counts it with that face's pips instead of six.
    while (count < a_threshold) {
        auto it = std::find(a_diceValues.begin(), a_diceValues.end(), kWild);
        if (it == a_diceValues.end()) {
            return false;
        }
        if (a_removeFound) {
            a_diceValues.erase(it);
        } else {
            *it = a_diceValue;
        }
        ++count;
    }
    return true;
}

int CalculateNumOAK(Dice& a_values, int a_NumOAK, bool a_differentScoringStyles, bool a_removeFound,
                    ScoringStyle style) {
    // Highest face first, so the first kind found is the one of the highest face that makes it.
    std::sort(a_values.begin(), a_values.end(), std::greater<int>());
    for (int v : a_values) {
        // Each try gets a fresh copy, because a failed one may already have used up wilds or
        // removed dice.
        Dice work = a_values;
        if (!GetNumOfDice(v, work, a_NumOAK, a_removeFound)) {
            continue;
        }
        // v is the sorted die's own value: a hand of wilds scores as the wild value.
        int value = v;
        // This replaces the vector the loop is walking, which holds only because both paths below
        // return at once.
        a_values = work;
        // Three of a kind on faces 6 4 2 2 0: the wild joins the twos, giving 2 4 2 2 0. Outside
        // Yatzy the whole hand pays, 3+5+3+3+1 = 15; Yatzy pays the kind alone, 3 * 3 = 9.
        if (a_differentScoringStyles && style != ScoringStyle::Yatzy) {
            return CalculateSum(a_values);
        }
        return a_NumOAK * (value + 1);
    }
    return 0;
}

int CalculateDiceDifference(int a_currentDice, int a_nextDice, bool canLoop) {
    if (canLoop && a_currentDice == 5 && a_nextDice == 0) {
        return 1;
    }
    return a_nextDice - a_currentDice;
}

int GetNextDiceValue(int a_currentValue, bool canLoop) {
    if (a_currentValue == 5) {
        return canLoop ? 0 : 5;
    }
    return a_currentValue + 1;
}

int CalculateSequenceSum(const Dice& a_sequence) {
    int sum = 0;
    for (int value : a_sequence) {
        sum += value + 1;
    }
    return sum;
}

int CheckAscending(const Dice& diceValues, int a_straightCount, bool canLoop) {
    std::vector<int> faces;
    int wilds = 0;
    for (int d : diceValues) {
        if (d >= 0 && d <= 5) {
            // A repeated face would sit at distance 0 from its twin and cost a wild or break the
            // run.
            if (std::find(faces.begin(), faces.end(), d) == faces.end()) {
                faces.push_back(d);
            }
        } else if (d == kWild) {
            ++wilds;
        }
    }
    if (faces.empty() && wilds > 0) {
        // Wilds alone start from a one, so five of them read as one to five, 15 pips.
        faces.push_back(0);
        --wilds;
    }
    std::sort(faces.begin(), faces.end());
    int best = 0;
    const int last = std::max(a_straightCount, 1) - 1;
    // Every face gets a turn as the start, and the walk wraps round the sorted list. Where runs
    // loop, 0 1 3 4 5 is found from the 3 as 3 4 5 0 1, worth 18.
    for (size_t p = 0; p < faces.size(); ++p) {
        std::vector<int> chain = faces;
        int wl = wilds;
        int sum = 0;
        size_t k = p;
        for (size_t s = 0; s < chain.size(); ++s) {
            int cur = chain[k];
            k = (k + 1) % chain.size();
            int nxt = chain[k];
            sum += cur + 1;
            if (int(s) == last) {
                best = std::max(best, sum);
                break;
            }
            if (CalculateDiceDifference(cur, nxt, canLoop) != 1) {
                if (wl == 0) {
                    break;
                }
                // The wild goes in at k, so the next step reads it as the current face. With 1 2 4
                // 5 and a wild, the gap after 2 receives a 3 and the five places add up to 20.
                chain.insert(chain.begin() + long(k), GetNextDiceValue(cur, canLoop));
                --wl;
            }
        }
    }
    return best;
}

int CalculateStraight(const Dice& a_diceValues, int a_ascendCount, int a_targetScore, const Dice& a_sequence,
                      bool canLoop, ScoringStyle style) {
    if (style != ScoringStyle::Yatzy) {
        // The total only tells whether a run exists here; the configured score is paid.
        return CheckAscending(a_diceValues, a_ascendCount, canLoop) > 0 ? a_targetScore : 0;
    }
    // Only the category's own five faces in a row score, worth their pips.
    const int sequenceSum = CalculateSequenceSum(a_sequence);
    return CheckAscending(a_diceValues, 5, canLoop) == sequenceSum ? sequenceSum : 0;
}

int CalculateFullHouse(Dice a_values, ScoringStyle style, int fullHouseValue) {
    // CalculateNumOAK overwrites its dice, so the five-of-a-kind test works on its own copy.
    Dice forFive = a_values;
    int five = CalculateNumOAK(forFive, 5, false, false, style);
    // The three must be taken out before the pair is sought, or the same dice would serve both. In
    // Yatzy, 2 2 2 4 4 pays 9 + 10 = 19.
    int three = CalculateNumOAK(a_values, 3, false, true, style);
    int pair = three > 0 ? CalculateNumOAK(a_values, 2, false, false, style) : 0;
    switch (style) {
        case ScoringStyle::Custom:
            return five > 0 || (three > 0 && pair > 0) ? fullHouseValue : 0;
        case ScoringStyle::Quintiro:
            return three > 0 && pair > 0 ? fullHouseValue : 0;
        case ScoringStyle::Yatzy:
            return three > 0 && pair > 0 ? three + pair : 0;
    }
    return 0;
}

int CalculateNumOfPairScore(const Dice& a_diceValues, int a_pairCount) {
    std::vector<int> plain;
    int wilds = 0;
    for (int d : a_diceValues) {
        if (d >= 0 && d <= 5) {
            plain.push_back(d);
        } else if (d == kWild) {
            ++wilds;
        }
    }
    std::sort(plain.begin(), plain.end(), std::greater<int>());
    if (wilds >= 4) {
        return 12 * a_pairCount;
    }
    int total = 0;
    int pairs = 0;
    if (wilds >= 2) {
        // Two wilds make a pair of sixes, and no pair pays more.
        if (a_pairCount == 1) {
            return 12;
        }
        total += 12;
        wilds -= 2;
        ++pairs;
    }
    while (pairs < a_pairCount) {
        bool made = false;
        for (size_t i = 0; i < plain.size() && !made; ++i) {
            int face = plain[i];
            auto twin = std::find(plain.begin() + long(i) + 1, plain.end(), face);
            if (twin != plain.end()) {
                // The twin lies behind i, so it is erased first; the other order would shift it.
                plain.erase(twin);
                plain.erase(plain.begin() + long(i));
                made = true;
            } else if (wilds > 0) {
                --wilds;
                plain.erase(plain.begin() + long(i));
                made = true;
            }
            if (made) {
                total += 2 * (face + 1);
                ++pairs;
            }
        }
        if (!made) {
            break;
        }
    }
    // Too few pairs pay nothing, not a part score.
    return pairs == a_pairCount ? total : 0;
}

bool IsFiveOfAKind(Dice dice, ScoringStyle style) {
    return CalculateNumOAK(dice, 5, false, false, style) > 0;
}

int CategoryScore(ScoreType type, const Dice& original, bool canLoop, ScoringStyle style, const ScoreValues& values) {
    Dice dice = original;
    int t = int(type);
    if (IsUpper(t)) {
        // Upper categories share their numbers with the faces: Fours is 3, so two fours and a wild
        // pay 4 * 3 = 12.
        return (t + 1) * GetNumOfDiceInCategory(t, dice);
    }
    switch (type) {
        case ScoreType::Sum:
            return CalculateSum(dice);
        case ScoreType::SmallRun:
            return CalculateStraight(dice, 4, values.smallRun, kSmallRunSequence, canLoop, style);
        case ScoreType::LargeRun:
            return CalculateStraight(dice, 5, values.largeRun, kLargeRunSequence, canLoop, style);
        case ScoreType::FullHouse:
            return CalculateFullHouse(dice, style, values.fullHouse);
        case ScoreType::ThreeOAK:
            return CalculateNumOAK(dice, 3, true, false, style);
        case ScoreType::FourOAK:
            return CalculateNumOAK(dice, 4, true, false, style);
        case ScoreType::FiveOAK:
            // The kind's own total serves only as a yes or no; the category pays a flat value.
            return CalculateNumOAK(dice, 5, false, false, style) > 0 ? values.fiveOAK : 0;
        case ScoreType::OnePair:
            return CalculateNumOfPairScore(dice, 1);
        case ScoreType::TwoPair:
            return CalculateNumOfPairScore(dice, 2);
        default:
            return 0;
    }
}

}  // namespace Tivra3PrimeSlotsDice
