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

int GetNumOfDiceInCategory(int face, const Dice& dice) {
    int count = 0;
    for (int d : dice) {
        if (d == face || d == kWild) {
            ++count;
        }
    }
    return count;
}

bool GetNumOfDice(int value, Dice& work, int n, bool removeFound) {
    Dice plain;
    int wilds = 0;
    for (int d : work) {
        if (d >= 0 && d <= 5) {
            plain.push_back(d);
        } else if (d == kWild) {
            ++wilds;
        }
    }
    if (plain.empty() && wilds > 0) {
        // Only wilds: one of them stands for a six.
        auto it = std::find(work.begin(), work.end(), kWild);
        *it = 5;
        value = 5;
        --wilds;
    }
    if (value == kWild) {
        return false;
    }
    int count = 0;
    for (size_t i = 0; i < work.size();) {
        if (work[i] == value && value >= 0 && value <= 5) {
            ++count;
            if (removeFound) {
                work.erase(work.begin() + long(i));
                if (count >= n) {
                    std::erase(work, value);
                    return true;
                }
                continue;
            }
            if (count >= n) {
                return true;
            }
        }
        ++i;
    }
    while (count < n) {
        auto it = std::find(work.begin(), work.end(), kWild);
        if (it == work.end()) {
            return false;
        }
        if (removeFound) {
            work.erase(it);
        } else {
            *it = value;
        }
        ++count;
    }
    return true;
}

int CalculateNumOAK(Dice& dice, int n, bool differentScoringStyles, bool removeFound, ScoringStyle style) {
    std::sort(dice.begin(), dice.end(), std::greater<int>());
    for (int v : dice) {
        Dice work = dice;
        if (!GetNumOfDice(v, work, n, removeFound)) {
            continue;
        }
        // v is the sorted die's own value: a hand of wilds scores as the wild value.
        int value = v;
        dice = work;
        if (differentScoringStyles && style != ScoringStyle::Yatzy) {
            return CalculateSum(dice);
        }
        return n * (value + 1);
    }
    return 0;
}

int CalculateDiceDifference(int currentDice, int nextDice, bool canLoop) {
    if (canLoop && currentDice == 5 && nextDice == 0) {
        return 1;
    }
    return nextDice - currentDice;
}

int GetNextDiceValue(int currentValue, bool canLoop) {
    if (currentValue == 5) {
        return canLoop ? 0 : 5;
    }
    return currentValue + 1;
}

int CalculateSequenceSum(const Dice& sequence) {
    int sum = 0;
    for (int value : sequence) {
        sum += value + 1;
    }
    return sum;
}

int CheckAscending(const Dice& dice, int n, bool canLoop) {
    std::vector<int> faces;
    int wilds = 0;
    for (int d : dice) {
        if (d >= 0 && d <= 5) {
            if (std::find(faces.begin(), faces.end(), d) == faces.end()) {
                faces.push_back(d);
            }
        } else if (d == kWild) {
            ++wilds;
        }
    }
    if (faces.empty() && wilds > 0) {
        faces.push_back(0);
        --wilds;
    }
    std::sort(faces.begin(), faces.end());
    int best = 0;
    const int last = std::max(n, 1) - 1;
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
                chain.insert(chain.begin() + long(k), GetNextDiceValue(cur, canLoop));
                --wl;
            }
        }
    }
    return best;
}

int CalculateStraight(const Dice& dice, int ascendCount, int targetScore, const Dice& sequence, bool canLoop,
                      ScoringStyle style) {
    if (style != ScoringStyle::Yatzy) {
        return CheckAscending(dice, ascendCount, canLoop) > 0 ? targetScore : 0;
    }
    // Only the category's own five faces in a row score, worth their pips.
    const int sequenceSum = CalculateSequenceSum(sequence);
    return CheckAscending(dice, 5, canLoop) == sequenceSum ? sequenceSum : 0;
}

int CalculateFullHouse(Dice dice, ScoringStyle style, int fullHouseValue) {
    Dice forFive = dice;
    int five = CalculateNumOAK(forFive, 5, false, false, style);
    int three = CalculateNumOAK(dice, 3, false, true, style);
    int pair = three > 0 ? CalculateNumOAK(dice, 2, false, false, style) : 0;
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

int CalculateNumOfPairScore(const Dice& dice, int pairCount) {
    std::vector<int> plain;
    int wilds = 0;
    for (int d : dice) {
        if (d >= 0 && d <= 5) {
            plain.push_back(d);
        } else if (d == kWild) {
            ++wilds;
        }
    }
    std::sort(plain.begin(), plain.end(), std::greater<int>());
    if (wilds >= 4) {
        return 12 * pairCount;
    }
    int total = 0;
    int pairs = 0;
    if (wilds >= 2) {
        if (pairCount == 1) {
            return 12;
        }
        total += 12;
        wilds -= 2;
        ++pairs;
    }
    while (pairs < pairCount) {
        bool made = false;
        for (size_t i = 0; i < plain.size() && !made; ++i) {
            int face = plain[i];
            auto twin = std::find(plain.begin() + long(i) + 1, plain.end(), face);
            if (twin != plain.end()) {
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
    return pairs == pairCount ? total : 0;
}

bool IsFiveOfAKind(Dice dice, ScoringStyle style) {
    return CalculateNumOAK(dice, 5, false, false, style) > 0;
}

int CategoryScore(ScoreType type, const Dice& original, bool canLoop, ScoringStyle style, const ScoreValues& values) {
    Dice dice = original;
    int t = int(type);
    if (IsUpper(t)) {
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
