// The developer tools' rules: fills that lock the whole scorecard at once, to reach the end of a game, the upper
// bonus or the full-sheet bonus without playing. They are offered only under a runtime setting (the panel's).

#include <algorithm>
#include <string>

#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

namespace {

// The value a fill gives an upper category before the multipliers; -1 leaves the category alone.
int UpperFill(DeveloperSheetFill fill, int type) {
    const int face = type + 1;
    switch (fill) {
        case DeveloperSheetFill::UnderShootUpperSheet:
            return face;
        case DeveloperSheetFill::PerfectGame:
            return 3 * face;
        case DeveloperSheetFill::UnderShootPerfectGame:
            return type == int(ScoreType::Ones) ? -1 : 2 * face;
        case DeveloperSheetFill::PerfectGameWithBonusYatzy:
            return 2 * face;
    }
    return -1;
}

}  // namespace

int PlayingRules::DeveloperUpperSum() const {
    int sum = 0;
    for (int t = 0; t < 6; ++t) {
        sum += CellValue(t);
    }
    return sum;
}

void PlayingRules::DeveloperCompleteSheet(DeveloperSheetFill fill) {
    const bool yatzy = Style() == ScoringStyle::Yatzy;
    const bool pairs = config.UsePairs.Get();
    const ScoreValues values = Values();
    std::string locks = GetString("score_locks", Default(kScoreTypes, '0'));
    const std::string allow = GetString("score_locks_allow", Default(kScoreTypes, '1'));
    locks.resize(std::max(locks.size(), allow.size()), '0');
    for (int t = 0; size_t(t) < allow.size(); ++t) {
        int value = -1;
        if (IsUpper(t)) {
            value = UpperFill(fill, t);
            if (value < 0) {
                // Left open, though what it holds counts toward the score.
                AddScore(CellValue(t));
                continue;
            }
        } else {
            switch (ScoreType(t)) {
                case ScoreType::SmallRun:
                    value = CategoryScore(ScoreType::SmallRun, {0, 1, 2, 3, 4}, false, Style(), values);
                    break;
                case ScoreType::LargeRun:
                    value = CategoryScore(ScoreType::LargeRun, {1, 2, 3, 4, 5}, false, Style(), values);
                    break;
                case ScoreType::ThreeOAK:
                    value = yatzy ? 18 : 30;
                    break;
                case ScoreType::FourOAK:
                    value = yatzy ? 24 : 30;
                    break;
                case ScoreType::OnePair:
                    value = pairs ? 12 : -1;
                    break;
                case ScoreType::TwoPair:
                    value = pairs ? 22 : -1;
                    break;
                default:  // the sum, the full house and five of a kind
                    value = 30;
                    break;
            }
            if (value < 0) {
                continue;
            }
        }
        SetScoreType(t, value, true);
        AddScore(CellValue(t));
        locks[size_t(t)] = '1';
    }
    store.SetString("score_locks", locks);
    AwardScoreBonuses(false);
    CalculateScore(int(ScoreType::Count));
    events.ScoresChanged();
    const int upper = DeveloperUpperSum();
    EvaluateBar(float(upper) / float(std::max(1, config.ScoreUpperSectionThreshold.Get())), upper);
    if (fill != DeveloperSheetFill::PerfectGameWithBonusYatzy) {
        return;
    }
    // Two more five-of-a-kinds on top, as if rolled after the card was full.
    config.NumberOf5OAK.Set(1);
    store.SetInt("MaxQuintiroBonusPerHand", 2);
    for (const auto& [faces, type] : {std::pair{"55555", 5}, std::pair{"44444", 4}}) {
        store.SetString("slot_values", faces);
        store.SetInt("score_type_to_add", type);
        AwardScoreBonuses(true);
        CalculateScore(int(ScoreType::Count));
    }
    events.ScoresChanged();
}

}  // namespace Tivra3PrimeSlotsDice
