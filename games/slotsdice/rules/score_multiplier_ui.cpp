/*
 * Runs the roulette that places score multipliers on boxes. StartMultiplier rolls a chance,
 * gathers the eligible boxes and opens a round; UpdateMultiplier moves the badges while the timer
 * runs; MultiplierApply then settles the boxes, stores their multipliers and has the sheet
 * rescored. Values and positions are drawn ahead into lists in the store and consumed by index.
 * The round's progress is kept in the store too, while the box lists and badges are held in
 * memory.
 */
#include "games/slotsdice/rules/score_multiplier_ui.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/clock.h"
#include "games/common/appkit/safe_timer.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// Enough draws that a reachable cell is found; the record's limits keep one reachable.
constexpr int kMaxPositionDraws = 4096;
}  // namespace

ScoreMultiplierUI::ScoreMultiplierUI(PlayingRules& rules) : rules(rules) {}

ScoreMultiplierUI::~ScoreMultiplierUI() = default;

int ScoreMultiplierUI::FieldsCount() const {
    return rules.config.MultiplierSelectedFields.Get();
}

// Turns the timer's progress into a number of boxes travelled; without a running length it counts
// as finished. With a curve value of 1, a base speed of 3 and 12 boxes, the result is 36, three
// full rounds.
int ScoreMultiplierUI::Step(int count) const {
    float t = 1;
    if (m_rouletteTimer && m_rouletteTimer->Duration() > 0) {
        t = std::clamp(m_rouletteTimer->NormalisedTime(), 0.0f, 1.0f);
    }
    return int(m_speedOverLifeTime(t) * m_baseSpeed * float(count));
}

// Draws a fresh list of multiplier values and one of positions, then sets both indices to 0. Both
// lists restart together, so when one runs out the unused rest of the other is dropped.
void ScoreMultiplierUI::GenerateList() {
    DataLockerConfig& config = rules.config;
    std::vector<std::pair<int, int>> table;
    int sum = 0;
    for (int j = 0; j < config.MultiplierCount.Get(); ++j) {
        DataLockerInt* value = config.GetField<DataLockerInt>("MultiplierValue" + std::to_string(j));
        DataLockerInt* weight = config.GetField<DataLockerInt>("MultiplierWeight" + std::to_string(j));
        // An entry without a value or a positive weight stays out of the table.
        if (!value || !weight || weight->Get() < 1) {
            continue;
        }
        table.emplace_back(value->Get(), weight->Get());
        sum += weight->Get();
    }
    std::string values;
    const int count = config.MultiplierListCount.Get();
    for (int i = 0; i < count; ++i) {
        // With no usable weights the list is filled with 1, which leaves scores unchanged.
        if (sum < 1) {
            values.push_back('1');
            continue;
        }
        int r = rules.random.GetNextRange(int32_t(0), int32_t(sum));
        int chosen = table.back().first;
        for (auto [value, weight] : table) {
            r -= weight;
            if (r <= 0) {
                chosen = value;
                break;
            }
        }
        // One character per value, because GetNextMultiplier reads the string by index. A value of
        // 12 would keep just its 1.
        values += std::to_string(chosen).substr(0, 1);
    }
    for (int n = 0; n < count; ++n) {
        rules.store.SetInt("score_multiplier_position_" + std::to_string(n),
                           rules.random.GetNextRange(int32_t(0), int32_t(PlayingRules::kCellTemplates)));
    }
    rules.store.SetString("score_multiplier_values", values);
    rules.store.SetInt("score_multiplier_value_index", 0);
    rules.store.SetInt("score_multiplier_position_index", 0);
}

// Takes the next digit and moves the index on, drawing new lists when the old one is used up. An
// empty list even after that yields 1.
int ScoreMultiplierUI::GetNextMultiplier() {
    std::string values = rules.GetString("score_multiplier_values", "");
    int index = rules.GetInt("score_multiplier_value_index", 0);
    if (size_t(index) >= values.size()) {
        GenerateList();
        values = rules.GetString("score_multiplier_values", "");
        index = 0;
    }
    rules.store.SetInt("score_multiplier_value_index", index + 1);
    return values.empty() ? 1 : values[size_t(index)] - '0';
}

int ScoreMultiplierUI::GetNextPosition() {
    int index = rules.GetInt("score_multiplier_position_index", 0);
    if (index >= rules.config.MultiplierListCount.Get()) {
        GenerateList();
        index = 0;
    }
    rules.store.SetInt("score_multiplier_position_index", index + 1);
    return rules.GetInt("score_multiplier_position_" + std::to_string(index), 0);
}

// Lays the boxes out as rows in the order the badge travels. With boxes 6 to 12 the lower rows are
// 6 to 8, 9 to 11, and 12 alone.
void ScoreMultiplierUI::Initialize() {
    HideMultipliers();
    DataLockerConfig& config = rules.config;
    m_scoreFieldsSorted.clear();
    if (config.MultiplierUpperScores.Get()) {
        m_scoreFieldsSorted.push_back({0, 1, 2, 3, 4, 5});
    }
    if (config.MultiplierLowerScores.Get()) {
        // The lower card stands in rows of three boxes, the last row perhaps shorter.
        std::vector<int> row;
        for (int t = 6; t < rules.CountedCategories(); ++t) {
            row.push_back(t);
            if (row.size() == 3) {
                m_scoreFieldsSorted.push_back(row);
                row.clear();
            }
        }
        if (!row.empty()) {
            m_scoreFieldsSorted.push_back(row);
        }
    }
    if (!config.MultiplierTopToBottom.Get()) {
        std::reverse(m_scoreFieldsSorted.begin(), m_scoreFieldsSorted.end());
    }
    if (!config.MultiplierLeftToRight.Get()) {
        for (auto& row : m_scoreFieldsSorted) {
            std::reverse(row.begin(), row.end());
        }
    }
}

void ScoreMultiplierUI::HideMultipliers() {
    badges.clear();
}

// Resets the stored values to 1 but leaves the box assignments, which then multiply by 1.
void ScoreMultiplierUI::ClearMultipliers() {
    rules.store.SetString("score_multipliers", rules.Default(FieldsCount(), '1'));
}

// A failed roll raises the chance for the next time, and a completed round sets it back to its
// starting value. The timer is taken before the roll, so the early return has to release it.
void ScoreMultiplierUI::StartMultiplier() {
    if (m_scoreFieldsSorted.empty()) {
        Initialize();
    }
    const int chance = rules.GetInt("current_multiplier_chance", 100);
    const int r = rules.random.GetNextRange(int32_t(0), int32_t(100));
    rules.NewRouletteTimer(m_rouletteTimer);
    if (chance < r) {
        std::string locks = rules.GetString("score_locks", rules.Default(kScoreTypes, '0'));
        // The chance rises while more boxes are open than MultiplierMinFields, so a nearly full
        // sheet stops raising it.
        if (int(std::count(locks.begin(), locks.end(), '0')) > rules.config.MultiplierMinFields.Get()) {
            rules.store.SetInt("current_multiplier_chance", chance + rules.config.MultiplierFrequencyIncrease.Get());
        }
        rules.ReleaseRouletteTimer(m_rouletteTimer);
        return;
    }
    m_scoreFields.clear();
    for (const auto& row : m_scoreFieldsSorted) {
        for (int t : row) {
            if (!rules.config.MultiplierSkipLocked.Get() || !rules.IsLocked(t)) {
                m_scoreFields.push_back(t);
            }
        }
    }
    rules.store.SetInt("score_multiplier_finished", 0);
    ClearMultipliers();
    const int fields = FieldsCount();
    std::string starts;
    for (int k = 0; k < fields; ++k) {
        rules.store.SetInt("score_multiplier_type" + std::to_string(k), -1);
        rules.store.SetInt("currentIndex" + std::to_string(k), 0);
        // A single badge gets a drawn starting box and travels in order from there; several badges
        // jump about and need no start.
        starts += fields == 1 ? std::to_string(GetNextPosition()) : "0";
    }
    rules.store.SetString("multiplier_starts", starts.empty() ? "0" : starts);
    // No badge has a box yet; UpdateMultiplier assigns them.
    badges.assign(size_t(std::max(0, fields)), -1);
}

// A store without the entry counts as finished, so nothing runs before the first start.
bool ScoreMultiplierUI::Running() const {
    return rules.GetInt("score_multiplier_finished", 1) == 0;
}

void ScoreMultiplierUI::UpdateMultiplier() {
    if (!Running()) {
        return;
    }
    if (m_rouletteTimer && !m_rouletteTimer->IsFinished()) {
        const std::vector<int>& cells = m_scoreFields;
        if (cells.empty()) {
            return;
        }
        const int n = int(cells.size());
        const int p = Step(n);
        if (badges.size() == 1) {
            int start = std::atoi(rules.GetString("multiplier_starts", "0").c_str());
            // The double remainder keeps the index in range for a negative sum: 2 - 5 with 6 boxes
            // gives -3, then 3.
            badges[0] = cells[size_t(((start + p) % n + n) % n)];
            return;
        }
        // Decoration only: the engine's unseeded draws move the badges.
        std::vector<int> taken;
        for (size_t k = 0; k < badges.size(); ++k) {
            const std::string key = "currentIndex" + std::to_string(k);
            // A badge holds its box until the step changes, so it moves at the roulette's pace and
            // not on each frame.
            if (rules.GetInt(key, 0) == p) {
                continue;
            }
            int index = tivra::UnseededRandom::Range(0, std::max(1, n - 1));
            // Looks onward for a box no other badge took this time. The count of tries ends the
            // search when there are more badges than boxes.
            for (int tries = 0; std::find(taken.begin(), taken.end(), index) != taken.end() && tries < n; ++tries) {
                index = (index + 1) % std::max(1, n - 1);
            }
            taken.push_back(index);
            rules.store.SetInt(key, p);
            rules.store.SetInt("currentPosition" + std::to_string(k), index);
            badges[k] = cells[size_t(index)];
        }
        return;
    }
    MultiplierApply();
}

// Ends a running round at once with a real result; without one it does nothing, so no list entry
// is used up.
void ScoreMultiplierUI::ForceEnd() {
    if (Running()) {
        MultiplierApply();
    }
}

// Settles the round. A single multiplier lands where its badge stands, by the same formula as the
// movement; several take their boxes from the drawn position list.
void ScoreMultiplierUI::MultiplierApply() {
    const std::vector<int>& cells = m_scoreFields;
    const int fields = FieldsCount();
    std::string multipliers = rules.Default(fields, '1');
    std::vector<int> chosen;
    if (fields == 1 && !cells.empty()) {
        const int n = int(cells.size());
        int start = std::atoi(rules.GetString("multiplier_starts", "0").c_str());
        int cell = cells[size_t(((start + Step(n)) % n + n) % n)];
        multipliers[0] = char('0' + GetNextMultiplier());
        rules.store.SetInt("score_multiplier_type0", cell);
        chosen.push_back(cell);
    } else {
        for (int k = 0; k < fields; ++k) {
            int cell = -1;
            for (int draw = 0; draw < kMaxPositionDraws && cell < 0; ++draw) {
                int position = GetNextPosition();
                // Positions are drawn over all cell templates, while the eligible list may be
                // shorter, so a position past its end is skipped.
                if (position < 0 || size_t(position) >= cells.size()) {
                    continue;
                }
                int candidate = cells[size_t(position)];
                if (rules.Acceptable(candidate) && std::find(chosen.begin(), chosen.end(), candidate) == chosen.end()) {
                    cell = candidate;
                }
            }
            // No box was found within the allowed draws: the remaining multipliers stay at 1 and
            // their types at -1.
            if (cell < 0) {
                break;
            }
            chosen.push_back(cell);
            multipliers[size_t(k)] = char('0' + GetNextMultiplier());
            rules.store.SetInt("score_multiplier_type" + std::to_string(k), cell);
        }
    }
    rules.store.SetString("score_multipliers", multipliers);
    rules.store.SetInt("score_multiplier_finished", 1);
    rules.store.SetInt("current_multiplier_chance", rules.config.MultiplierStartFrequency.Get());
    badges = chosen;
    // Called once the multipliers and their boxes are stored, so the open boxes show the
    // multiplied values straight away.
    rules.CalculateScore(int(ScoreType::Count));
    rules.UpdateScoreUI();
}

// Returns 1 for a box without a multiplier, and at least 1 otherwise, so a stored 0 cannot wipe
// out a score.
int ScoreMultiplierUI::GetMultiplier(int type) const {
    const std::string multipliers = rules.GetString("score_multipliers", "");
    for (int k = 0; k < FieldsCount(); ++k) {
        if (rules.GetInt("score_multiplier_type" + std::to_string(k), -1) == type) {
            return size_t(k) < multipliers.size() ? std::max(1, multipliers[size_t(k)] - '0') : 1;
        }
    }
    return 1;
}

// Lists the boxes with a multiplier other than 1, so after ClearMultipliers the list is empty even
// though the assignments remain.
std::vector<int> ScoreMultiplierUI::Cells() const {
    std::vector<int> cells;
    const std::string multipliers = rules.GetString("score_multipliers", "");
    for (int k = 0; k < FieldsCount(); ++k) {
        int type = rules.GetInt("score_multiplier_type" + std::to_string(k), -1);
        if (type >= 0 && size_t(k) < multipliers.size() && multipliers[size_t(k)] != '1') {
            cells.push_back(type);
        }
    }
    return cells;
}

}  // namespace Tivra3PrimeSlotsDice
