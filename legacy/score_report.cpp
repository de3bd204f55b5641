/*
 * Keeps the score under one key in the SDK's value store; without an SDK, reading gives 0 and an
 * update is logged and dropped.
 */
#include "legacy/score_report.h"

#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

int LMScoreReport::GetCurrentScore() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetSafeDataLocker().GetInt(SCORE_KEY, 0) : 0;
}

void LMScoreReport::OnScoreUpdate(int score) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        Logger::Error("LMScoreReport: no SDK to store the score in");
        return;
    }
    sdk->GetSafeDataLocker().SetInt(SCORE_KEY, score);
    // The score is already stored, so a missing IRS costs only the report.
    if (auto* irs = sdk->GetIRS()) {
        irs->ReportScoreUpdate(score);
    }
}

}  // namespace Tivra3PrimeLegacy
