/*
 * Starts the derby's eight score components at zero and turns them back into one total and a list
 * of labelled lines. Both results are read from the store at each call and nothing is cached here,
 * so they follow whatever was last written under those names.
 */
#include "games/homerun/game/score_report.h"

#include <algorithm>

namespace Tivra3PrimeBaseball {

ScoreReport::ScoreReport(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store, GameModeType mode)
    : store(store), mode(mode) {
    for (const char* name : {"score_billboard_plus", "score_billboard_minus", "score_runnershome", "score_gs",
                             "score_hrstreak", "score_gsstreak", "score_pupoints", "score_perfectgame"}) {
        store.SetInt(name, 0);
    }
}

int ScoreReport::GetScore() const {
    // Summed in 64 bits: components written one award at a time stay far below the int's range, but a stored
    // value is the store's to give.
    const long long t = (long long)BillboardPoints() + BillboardPenalty() + RunnersHomePoints() + GrandSlamPoints() +
                        HomeRunStreakPoints() + GrandSlamStreakPoints() + PowerUpExtraPoints() + PerfectGamePoints();
    // The penalty can be negative and outweigh the awards: 100 in awards with a penalty of -250
    // gives t = -150, returned as 0.
    long long score = std::clamp<long long>(t, 0, 2147483647LL);
    if (mode == GameModeType::DailySwing) {
        score = std::min<long long>(score, 5);
    }
    return int(score);
}

std::vector<Tivra3PrimeCommon::SubScore> ScoreReport::GetSubScores() const {
    // These are the raw components, without GetScore's limits: in the daily swing, 8 for
    // billboards and -2 as penalty are listed as they are, while the total is 5.
    std::vector<Tivra3PrimeCommon::SubScore> lines = {
        {"BILLBOARDS\nSCORE", "", BillboardPoints()},
        {"RUNNERS HOME\nSCORE", "", RunnersHomePoints()},
        {"GRAND SLAM\nSCORE", "", GrandSlamPoints()},
        {"HR +\nSTREAK SCORE", "", HomeRunStreakPoints()},
        {"GRAND SLAM\nSTREAK SCORE", "", GrandSlamStreakPoints()},
    };
    if (mode != GameModeType::Turbo) {
        lines.push_back({"BILLBOARD\nPENALTY", "", BillboardPenalty()});
    }
    lines.push_back({"POWERUP\nBONUS", "", PowerUpExtraPoints()});
    lines.push_back({"PERFECT\nGAME", "", PerfectGamePoints()});
    return lines;
}

}  // namespace Tivra3PrimeBaseball
