#pragma once
// The prize table of a tournament, held in place order: index 0 is place 1, the highest score threshold.

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "sdk/api/record_fields.h"

namespace Tivra3PrimeAPI {

struct Payout {
    int32_t place = 0;
    float prize_amount = 0;
    int32_t score = 0;
    static const std::vector<RecordField<Payout>>& Fields();
    void Init() {}
};

class PayoutTable {
public:
    std::vector<Payout> payouts;

    static const std::vector<RecordField<PayoutTable>>& Fields();
    void Init();
    // Takes the payouts of a "payoutTable" text in the join record when there is one; sorts in every case.
    bool TryInitFromJoinRecord(const tivra::Value& joinRecord);

    // The next payout to reach; nullptr (index -1) for an empty table.
    const Payout* GetPayoutByScore(int32_t score, int& index) const;
    // The best payout whose threshold the score reaches, or nullptr.
    const Payout* CalcPayoutForScore(int32_t score) const;
    // Progress toward the next payout, at most 1; 0 for an empty table.
    float CalculateProgressToNextPayout(int32_t currentScore) const;
    // The prize the score has won so far; 0 for an empty table.
    float GetCurrentPrizeAmount(int32_t score, bool& maxPrizeReached) const;

private:
    void SortByPlace();
};

}  // namespace Tivra3PrimeAPI
