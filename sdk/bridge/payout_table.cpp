/*
 * Reads a prize table, keeps it sorted by place and answers which prize a score has won or reaches
 * next. The lookups rely on that order, with score thresholds falling as the index rises, so a
 * change to the payouts must be followed by a sort. GetPayoutByScore finds the next goal, and the
 * progress and current prize are worked out from its index and its neighbour's.
 */
#include "sdk/bridge/payout_table.h"

#include <algorithm>
#include <cstdlib>

namespace Tivra3PrimeAPI {

const std::vector<RecordField<Payout>>& Payout::Fields() {
    static const std::vector<RecordField<Payout>> fields = {
        Field("place", &Payout::place),
        Field("prize_amount", &Payout::prize_amount),
        Field("score", &Payout::score),
    };
    return fields;
}

const std::vector<RecordField<PayoutTable>>& PayoutTable::Fields() {
    static const std::vector<RecordField<PayoutTable>> fields = {Field("payouts", &PayoutTable::payouts)};
    return fields;
}

void PayoutTable::SortByPlace() {
    // Stable: equal places keep their order. (The library's stable_sort warns in this toolchain.)
    std::vector<size_t> order(payouts.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The index breaks ties, so no two entries compare equal: places 2, 1, 2 give the order 1, 0,
    // 2.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return payouts[a].place != payouts[b].place ? payouts[a].place < payouts[b].place : a < b;
    });
    std::vector<Payout> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) {
        sorted.push_back(payouts[i]);
    }
    payouts = std::move(sorted);
}

void PayoutTable::Init() {
    for (Payout& payout : payouts) {
        payout.Init();
    }
    SortByPlace();
}

bool PayoutTable::TryInitFromJoinRecord(const tivra::Value& joinRecord) {
    bool taken = false;
    const tivra::Value* text = joinRecord.IsObject() ? joinRecord.Find("payoutTable") : nullptr;
    if (text && text->IsString()) {
        try {
            tivra::Value json = tivra::ParseJson(text->AsString());
            if (json.IsObject()) {
                // Read into a separate table, so a JsonError part way through leaves the present
                // payouts whole.
                PayoutTable read;
                ReadRecord(read, json);
                payouts = std::move(read.payouts);
                taken = true;
            }
        } catch (const tivra::JsonError&) {
            // ignored: a table that does not read keeps the one there was
        }
    }
    SortByPlace();
    return taken;
}

const Payout* PayoutTable::GetPayoutByScore(int32_t score, int& index) const {
    index = int(payouts.size()) - 1;
    if (index < 0) {
        return nullptr;
    }
    // Climbs from the lowest threshold past each one already reached. With thresholds 300, 200,
    // 100, a score of 150 stops at index 1 (200), 50 stays at index 2, and 300 or more ends at
    // index 0.
    while (index > 0 && payouts[size_t(index)].score <= score) {
        --index;
    }
    return &payouts[size_t(index)];
}

const Payout* PayoutTable::CalcPayoutForScore(int32_t score) const {
    for (const Payout& payout : payouts) {
        if (payout.score <= score) {
            return &payout;
        }
    }
    return nullptr;
}

float PayoutTable::CalculateProgressToNextPayout(int32_t currentScore) const {
    int i = 0;
    const Payout* next = GetPayoutByScore(currentScore, i);
    if (!next) {
        return 0;
    }
    int n = int(payouts.size());
    // The last payout is measured from 0. With thresholds 300, 200, 100, a score of 150 is (150 -
    // 100) / (200 - 100) = 0.5 of the way to 200.
    int32_t previous = i < n - 1 ? payouts[size_t(i + 1)].score : 0;
    float width = float(next->score) - float(previous);
    // Equal neighbouring thresholds, or a last threshold of 0, would divide by zero.
    if (width == 0) {
        return 1;
    }
    float magnitude = float(std::llabs(currentScore));
    float progress = (magnitude - float(previous)) / width;
    return std::min(progress, 1.0f);
}

float PayoutTable::GetCurrentPrizeAmount(int32_t score, bool& maxPrizeReached) const {
    maxPrizeReached = false;
    int i = 0;
    const Payout* next = GetPayoutByScore(score, i);
    if (!next) {
        return 0;
    }
    int n = int(payouts.size());
    if (i == n - 1 && score < next->score) {
        return 0;
    }
    if (score >= payouts[0].score) {
        maxPrizeReached = true;
        return payouts[0].prize_amount;
    }
    // The entry below the next goal is the one already won. It exists here: the last index gets
    // past both checks above in no case.
    return payouts[size_t(i + 1)].prize_amount;
}

}  // namespace Tivra3PrimeAPI
