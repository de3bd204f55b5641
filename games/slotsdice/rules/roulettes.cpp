#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// Enough draws that a reachable cell is found; the record's limits keep one reachable.
constexpr int kMaxPositionDraws = 4096;
constexpr float kBaseSpeed = 5;
}  // namespace

bool PlayingRules::Acceptable(int type) const {
    if (type == int(ScoreType::FiveOAK)) {
        return false;
    }
    return !(config.UsePairs.Get() && (type == int(ScoreType::OnePair) || type == int(ScoreType::TwoPair)));
}

Tivra3PrimeAppKit::SafeTimer* PlayingRules::NewRouletteTimer(std::unique_ptr<Tivra3PrimeAppKit::SafeTimer>& timer) {
    timer = std::make_unique<Tivra3PrimeAppKit::SafeTimer>(&store);
    timer->InitSafe(Tivra3PrimeAppKit::SafeDuration::Of(config.MultiplierTime), true);
    return timer.get();
}

int PlayingRules::RouletteStep(const Tivra3PrimeAppKit::SafeTimer* timer, int count) const {
    float t = 1;
    if (timer && timer->Duration() > 0) {
        t = std::clamp(timer->NormalisedTime(), 0.0f, 1.0f);
    }
    // The badges slow down as the roulette ends.
    float progress = 1 - (1 - t) * (1 - t);
    return int(progress * kBaseSpeed * float(count));
}

// The extra-hand roulette.

void PlayingRules::GenerateExtraHandsList() {
    for (int n = 0; n < config.MultiplierListCount.Get(); ++n) {
        store.SetInt("extra_hands_position_" + std::to_string(n),
                     random.GetNextRange(int32_t(0), int32_t(kCellTemplates)));
    }
    store.SetInt("extra_hands_value_index", 0);
    store.SetInt("extra_hands_position_index", 0);
}

int PlayingRules::NextExtraHandsPosition() {
    int index = GetInt("extra_hands_position_index", 0);
    if (index >= config.MultiplierListCount.Get()) {
        GenerateExtraHandsList();
        index = 0;
    }
    store.SetInt("extra_hands_position_index", index + 1);
    return GetInt("extra_hands_position_" + std::to_string(index), 0);
}

void PlayingRules::ClearExtraHands() {
    for (int t = 0; t < kScoreTypes; ++t) {
        store.SetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(t)), 0);
    }
    extraHandBadges.clear();
}

bool PlayingRules::ShouldGiveExtraHand(int type) const {
    return GetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(type)), 0) == 1;
}

void PlayingRules::StartExtraHands() {
    const int chance = GetInt("current_extra_hands_chance", 100);
    const int r = random.GetNextRange(int32_t(0), int32_t(100));
    NewRouletteTimer(extraHandsTimer);
    ClearExtraHands();
    if (chance < r) {
        std::string locks = GetString("score_locks", Default(kScoreTypes, '0'));
        if (int(std::count(locks.begin(), locks.end(), '0')) > config.MultiplierMinFields.Get()) {
            store.SetInt("current_extra_hands_chance", chance + config.MultiplierFrequencyIncrease.Get());
        }
        return;
    }
    store.SetInt("extra_hands_finished", 0);
    const int n = random.GetNextRange(int32_t(config.ExtraHandsSelectedFieldsMin.Get()),
                                      int32_t(config.ExtraHandsSelectedFieldsMax.Get() + 1));
    store.SetInt("extra_hands_selected_fields", n);
    std::string starts;
    for (int k = 0; k < n && k < kScoreTypes; ++k) {
        store.SetInt("currentExtraHandsIndex" + std::to_string(k), 0);
        starts += n == 1 ? std::to_string(NextExtraHandsPosition()) : "0";
    }
    store.SetString("extra_hands_positions", starts);
    extraHandBadges.assign(size_t(std::clamp(n, 0, kScoreTypes)), -1);
}

bool PlayingRules::ExtraHandsRunning() const {
    return extraHandsTimer && GetInt("extra_hands_finished", 1) != 1;
}

void PlayingRules::UpdateExtraHands() {
    if (!ExtraHandsRunning()) {
        return;
    }
    if (!extraHandsTimer->IsFinished()) {
        const int n = CountedCategories();
        const int p = RouletteStep(extraHandsTimer.get(), n);
        std::vector<int> taken;
        for (size_t k = 0; k < extraHandBadges.size(); ++k) {
            const std::string key = "currentExtraHandsIndex" + std::to_string(k);
            if (GetInt(key, 0) == p) {
                continue;
            }
            int index = tivra::UnseededRandom::Range(0, std::max(1, n - 1));
            for (int tries = 0; std::find(taken.begin(), taken.end(), index) != taken.end() && tries < n; ++tries) {
                index = (index + 1) % std::max(1, n - 1);
            }
            taken.push_back(index);
            store.SetInt(key, p);
            store.SetInt("currentExtraHandsPosition" + std::to_string(k), index);
            extraHandBadges[k] = index;
        }
        return;
    }
    ExtraHandsEnd();
}

void PlayingRules::ForceEndExtraHands() {
    if (GetInt("extra_hands_finished", 1) != 1) {
        ExtraHandsEnd();
    }
}

void PlayingRules::ExtraHandsEnd() {
    const int cells = CountedCategories();
    int acceptable = 0;
    for (int t = 0; t < cells; ++t) {
        acceptable += Acceptable(t) ? 1 : 0;
    }
    // Never more marks than cells that can take one.
    const int n = std::clamp(GetInt("extra_hands_selected_fields", 0), 0, acceptable);
    std::vector<int> marked;
    for (int k = 0; k < n; ++k) {
        int cell = -1;
        for (int draw = 0; draw < kMaxPositionDraws && cell < 0; ++draw) {
            int position = NextExtraHandsPosition();
            if (position < 0 || position >= cells) {
                continue;
            }
            if (Acceptable(position) && std::find(marked.begin(), marked.end(), position) == marked.end()) {
                cell = position;
            }
        }
        if (cell < 0) {
            break;
        }
        marked.push_back(cell);
        store.SetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(cell)), 1);
    }
    store.SetInt("extra_hands_finished", 1);
    extraHandBadges = marked;
}

std::vector<int> PlayingRules::ExtraHandBadges() const {
    return extraHandBadges;
}

}  // namespace Tivra3PrimeSlotsDice
