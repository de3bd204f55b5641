/*
 * Decides whether a hand gets an extra-hand roulette, moves its badges while the timer runs and
 * marks the winning boxes at the end. StartExtraHands opens a roulette by setting
 * extra_hands_finished to 0, UpdateExtraHands or ForceEnd leads to HandleRouletteEnd, and that
 * sets it back to 1. Marks, the position list and its cursor live in the store, while the badges'
 * boxes are kept in this object. Draws that affect the outcome come from the rules' generator in a
 * fixed order, so adding or moving one changes the marks a seed gives.
 */
#include "games/slotsdice/rules/extra_hands_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "games/common/appkit/safe_timer.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// Enough draws that a reachable box is found; the record's limits keep one reachable.
constexpr int kMaxPositionDraws = 4096;
}  // namespace

ExtraHandsUI::ExtraHandsUI(PlayingRules& rules) : rules(rules) {}

ExtraHandsUI::~ExtraHandsUI() = default;

void ExtraHandsUI::Initialize() {
    // The badge count is fixed here, and StartExtraHands calls this only while the box list is
    // empty, so a later change of the maximum does not resize it. A negative maximum gives no
    // badges.
    m_badgeInstances.assign(size_t(std::max(0, rules.config.ExtraHandsSelectedFieldsMax.Get())), -1);
    m_scoreLocks.clear();
    for (int t = 0; t < rules.CountedCategories(); ++t) {
        m_scoreLocks.push_back(t);
    }
}

int ExtraHandsUI::Step(int count) const {
    // With no timer or a zero duration the progress counts as complete.
    float t = 1;
    if (m_rouletteTimer && m_rouletteTimer->Duration() > 0) {
        t = std::clamp(m_rouletteTimer->NormalisedTime(), 0.0f, 1.0f);
    }
    // With the default curve, speed 5 and 13 boxes, half time gives 0.75 * 5 * 13 = 48 after
    // truncation, and the end gives 65. UpdateExtraHands uses the number only to notice that it
    // changed.
    return int(m_speedOverLifeTime(t) * m_baseSpeed * float(count));
}

void ExtraHandsUI::GenerateList() {
    // Positions are drawn over all cell templates, which can be more than this game's boxes;
    // HandleRouletteEnd passes over the surplus ones.
    for (int n = 0; n < rules.config.MultiplierListCount.Get(); ++n) {
        rules.store.SetInt("extra_hands_position_" + std::to_string(n),
                           rules.random.GetNextRange(int32_t(0), int32_t(PlayingRules::kCellTemplates)));
    }
    rules.store.SetInt("extra_hands_value_index", 0);
    rules.store.SetInt("extra_hands_position_index", 0);
}

int ExtraHandsUI::GetNextPosition() {
    int index = rules.store.GetInt("extra_hands_position_index", 0);
    // A used-up list is redrawn on demand: with 20 entries, the 21st request draws a new list and
    // returns its first entry. Each redraw advances the shared generator.
    if (index >= rules.config.MultiplierListCount.Get()) {
        GenerateList();
        index = 0;
    }
    rules.store.SetInt("extra_hands_position_index", index + 1);
    return rules.store.GetInt("extra_hands_position_" + std::to_string(index), 0);
}

void ExtraHandsUI::ClearExtraHands() {
    // Goes over every score type rather than m_scoreLocks, so it also works before Initialize and
    // leaves no old mark on a box this game does not count.
    for (int t = 0; t < kScoreTypes; ++t) {
        rules.store.SetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(t)), 0);
    }
}

void ExtraHandsUI::HideUIBadges() {
    std::fill(m_badgeInstances.begin(), m_badgeInstances.end(), -1);
}

void ExtraHandsUI::StartExtraHands() {
    if (m_scoreLocks.empty()) {
        Initialize();
    }
    auto& store = rules.store;
    const DataLockerConfig& config = rules.config;
    const int chance = store.GetInt("current_extra_hands_chance", 100);
    const int r = rules.random.GetNextRange(int32_t(0), int32_t(100));
    rules.NewRouletteTimer(m_rouletteTimer);
    ClearExtraHands();
    HideUIBadges();
    // r runs from 0 to 99 and equality passes, so a chance of 30 succeeds for 0 to 30, and 100
    // always does. A miss returns before extra_hands_finished is cleared, so it opens no roulette,
    // and it raises the next chance only while more than MultiplierMinFields boxes are open.
    if (chance < r) {
        const std::string locks = store.GetString("score_locks", std::string(size_t(kScoreTypes), '0'));
        if (int(std::count(locks.begin(), locks.end(), '0')) > config.MultiplierMinFields.Get()) {
            store.SetInt("current_extra_hands_chance", chance + config.MultiplierFrequencyIncrease.Get());
        }
        return;
    }
    store.SetInt("extra_hands_finished", 0);
    const int n = rules.random.GetNextRange(int32_t(config.ExtraHandsSelectedFieldsMin.Get()),
                                            int32_t(config.ExtraHandsSelectedFieldsMax.Get() + 1));
    store.SetInt("extra_hands_selected_fields", n);
    std::string starts;
    for (int k = 0; k < n && k < int(m_badgeInstances.size()); ++k) {
        store.SetInt("currentExtraHandsIndex" + std::to_string(k), 0);
        // A single badge takes a position from the seeded list here, which moves the cursor on
        // before the end draws its marks. Several badges get a "0" each, as in "000" for three.
        starts += n == 1 ? std::to_string(GetNextPosition()) : "0";
    }
    store.SetString("extra_hands_positions", starts);
}

bool ExtraHandsUI::Running() const {
    return m_rouletteTimer && rules.store.GetInt("extra_hands_finished", 1) != 1;
}

void ExtraHandsUI::UpdateExtraHands() {
    if (!Running()) {
        return;
    }
    if (m_rouletteTimer->IsFinished()) {
        HandleRouletteEnd();
        return;
    }
    auto& store = rules.store;
    const int cells = int(m_scoreLocks.size());
    const int p = Step(cells);
    const int shown = std::min(store.GetInt("extra_hands_selected_fields", int(m_badgeInstances.size())),
                               int(m_badgeInstances.size()));
    std::vector<int> taken;
    for (int k = 0; k < shown; ++k) {
        const std::string key = "currentExtraHandsIndex" + std::to_string(k);
        // A badge hops once for each new step value, not every frame; as the curve flattens, the
        // steps come further apart and the badges slow down.
        if (store.GetInt(key, 0) == p) {
            continue;
        }
        // Decoration only: the engine's unseeded draw picks where a badge hops.
        int index = tivra::UnseededRandom::Range(0, std::max(1, cells - 1));
        // Moves on to the next free index so that badges hopping in this frame do not share a box:
        // with 13 boxes, a taken 11 goes to 12 % 12 = 0. The try limit ends the search when every
        // index is taken.
        for (int tries = 0; std::find(taken.begin(), taken.end(), index) != taken.end() && tries < cells; ++tries) {
            index = (index + 1) % std::max(1, cells - 1);
        }
        taken.push_back(index);
        store.SetInt(key, p);
        store.SetInt("currentExtraHandsPosition" + std::to_string(k), index);
        m_badgeInstances[size_t(k)] = index;
    }
}

void ExtraHandsUI::ForceEnd() {
    // Does nothing once the timer's own end has marked the boxes, so a hand is not marked twice.
    if (rules.store.GetInt("extra_hands_finished", 1) != 1) {
        HandleRouletteEnd();
    }
}

void ExtraHandsUI::HandleRouletteEnd() {
    auto& store = rules.store;
    const int cells = int(m_scoreLocks.size());
    int acceptable = 0;
    for (int t = 0; t < cells; ++t) {
        acceptable += rules.Acceptable(t) ? 1 : 0;
    }
    // Never more marks than boxes that can take one, nor than there are badges.
    const int n = std::min(std::clamp(store.GetInt("extra_hands_selected_fields", 0), 0, acceptable),
                           int(m_badgeInstances.size()));
    std::vector<int> marked;
    for (int k = 0; k < n; ++k) {
        int cell = -1;
        // Rejected positions use up list entries too. The draw limit ends the search if the list
        // never offers a free, acceptable box, and the roulette then settles for fewer marks.
        for (int draw = 0; draw < kMaxPositionDraws && cell < 0; ++draw) {
            const int position = GetNextPosition();
            // A position past the card's boxes (the pair templates of a game without pairs) is passed over.
            if (position < 0 || position >= cells) {
                continue;
            }
            if (rules.Acceptable(position) && std::find(marked.begin(), marked.end(), position) == marked.end()) {
                cell = position;
            }
        }
        if (cell < 0) {
            break;
        }
        marked.push_back(cell);
        store.SetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(cell)), 1);
    }
    HideUIBadges();
    for (size_t k = 0; k < marked.size(); ++k) {
        m_badgeInstances[k] = marked[k];
    }
    // Closes the roulette, so later calls of UpdateExtraHands and ForceEnd leave the marks alone.
    store.SetInt("extra_hands_finished", 1);
}

std::vector<int> ExtraHandsUI::Badges() const {
    std::vector<int> shown;
    for (int cell : m_badgeInstances) {
        if (cell >= 0) {
            shown.push_back(cell);
        }
    }
    return shown;
}

}  // namespace Tivra3PrimeSlotsDice
