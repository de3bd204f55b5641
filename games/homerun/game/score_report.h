#pragma once
// The derby's score: eight components kept in the launch's value store under their names as written (not through
// the name-correcting adapter), their sum at least 0 (at most 5 in the daily swing), and the sub-score lines that
// go to the host with it.

#include <string>
#include <vector>

#include "games/common/world/sub_score.h"
#include "games/homerun/game/config.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBaseball {

class ScoreReport {
public:
    // Writes 0 to all eight components.
    ScoreReport(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store, GameModeType mode);

    int BillboardPoints() const { return Get("score_billboard_plus"); }
    int BillboardPenalty() const { return Get("score_billboard_minus"); }
    int RunnersHomePoints() const { return Get("score_runnershome"); }
    int GrandSlamPoints() const { return Get("score_gs"); }
    int HomeRunStreakPoints() const { return Get("score_hrstreak"); }
    int GrandSlamStreakPoints() const { return Get("score_gsstreak"); }
    int PowerUpExtraPoints() const { return Get("score_pupoints"); }
    int PerfectGamePoints() const { return Get("score_perfectgame"); }
    // Every component but the penalty is kept at 0 or above; the penalty keeps negative values.
    void SetBillboardPoints(int v) { SetClamped("score_billboard_plus", v); }
    void SetBillboardPenalty(int v) { store.SetInt("score_billboard_minus", v); }
    void SetRunnersHomePoints(int v) { SetClamped("score_runnershome", v); }
    void SetGrandSlamPoints(int v) { SetClamped("score_gs", v); }
    void SetHomeRunStreakPoints(int v) { SetClamped("score_hrstreak", v); }
    void SetGrandSlamStreakPoints(int v) { SetClamped("score_gsstreak", v); }
    void SetPowerUpExtraPoints(int v) { SetClamped("score_pupoints", v); }
    void SetPerfectGamePoints(int v) { SetClamped("score_perfectgame", v); }

    int GetScore() const;
    std::vector<Tivra3PrimeCommon::SubScore> GetSubScores() const;
    GameModeType Mode() const { return mode; }

private:
    int Get(const char* name) const { return store.GetInt(name, 0); }
    void SetClamped(const char* name, int v) { store.SetInt(name, v < 0 ? 0 : v); }

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store;
    GameModeType mode;
};

}  // namespace Tivra3PrimeBaseball
