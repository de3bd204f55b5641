/*
 * Decides which rules pages a game shows and where they open, and turns the scoring tuning into
 * the texts of the points pages. Page marks are bit sets: Conditions builds the set that holds for
 * a board count, and IsHidden tests a page's marks against it. OpeningPage compares only the
 * layout bit. Write fills the text fields in one pass, taking the streak ranges from StreakCount.
 */
#include "games/bingo/ui/how_to_play.h"

#include "engine/core/format.h"

namespace Tivra3PrimeLoteria {

namespace HowToPlay {

// One board gives 8 | 1 = 9, two or more give 8 | 4 = 12. Desktop is never set, so a page naming
// it in HideFor stays visible.
EHoToPlayPageConstrain Conditions(int boardsAmount) {
    return EHoToPlayPageConstrain::Mobile |
           (boardsAmount > 1 ? EHoToPlayPageConstrain::MultiBoard : EHoToPlayPageConstrain::SingleBoard);
}

bool IsHidden(const HowToPlayPage& page, int boardsAmount) {
    const int hide = int(page.HideFor);
    // Any named bit that does not hold keeps the page: marks of 12 give 12 & ~9 = 4 with one
    // board, so it stays, but 0 with two, so it is hidden. No marks never hide.
    return hide != 0 && (hide & ~int(Conditions(boardsAmount))) == 0;
}

int OpeningPage(const std::vector<HowToPlayPage>& pages, int boardsAmount, bool hasOpened, bool hasOpenedMultiboard) {
    // Only a player who has seen one layout's pages and not the other's opens anywhere but the first page.
    if (hasOpened == hasOpenedMultiboard) {
        return 0;
    }
    const int layout = int(boardsAmount > 1 ? EHoToPlayPageConstrain::MultiBoard : EHoToPlayPageConstrain::SingleBoard);
    int opening = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const int focus = int(pages[i].FocusFor);
        // Mobile is not part of `layout`, so a page whose focus names it never matches.
        if (focus != 0 && (focus & ~layout) == 0) {
            opening = int(i);
        }
    }
    return opening;
}

}  // namespace HowToPlay

std::string HTPScoreGetterSetter::StreakCount(const GameTuning& tuning, size_t range) {
    int low = 1;
    for (size_t i = 0; i < range && i < tuning.StreakScores.size(); ++i) {
        // Each range starts one above the previous maximum: maxima of 3, 6 and 99 give 1 - 3, 4 -
        // 6 and 7 +.
        low = tuning.StreakScores[i].MaxStreakCount + 1;
    }
    if (range >= tuning.StreakScores.size()) {
        return {};
    }
    const int high = tuning.StreakScores[range].MaxStreakCount;
    // A range above fifty counts as open at the top.
    return high > 50 ? std::to_string(low) + " + Buenas"
                     : std::to_string(low) + " - " + std::to_string(high) + " Buenas";
}

void HTPScoreGetterSetter::Write(const GameTuning& t, bool partnerSkin,
                                 const std::function<std::string(const std::string&)>& localized) {
    auto pts = [](int value) { return std::to_string(value) + " pts"; };
    auto range = [&](int low, int high) { return tivra::Format(localized(pointRangeKey), pts(low), pts(high)); };
    MatchTextMin = range(t.ScoreDaub, t.ScoreDaub + t.ScoreBonusTimeDaub);
    WrongMatch = pts(t.ScoreWrongDaub);
    CorrectSkipMin = range(t.SkipScore, t.SkipScore + t.SkipTimeBonusMultiplier);
    MissedMatch = pts(t.SkipPenaltyScore);
    Buena = pts(t.ScoreBingo);
    std::string* counts[] = {&FirstCount, &SecondCount, &ThirdCount, &FourthCount, &FifthCount};
    std::string* scores[] = {&FirstScore, &SecondScore, &ThirdScore, &FourthScore, &FifthScore};
    // There are five text slots; ranges the tuning lacks leave count and score empty.
    for (size_t i = 0; i < 5; ++i) {
        *counts[i] = StreakCount(t, i);
        *scores[i] = i < t.StreakScores.size()
                         ? std::to_string(t.StreakScores[i].ScorePerStreak) + " " + localized(pointEachKey)
                         : std::string();
    }
    LoteriaScore = pts(t.ScoreBlackout);
    // The bonus in gold between the two halves of the sentence, a word apart.
    TimeBonus = localized(partnerSkin ? timeBonusKeyZorwick : timeBonusKey) + " <color=#ffd85f><b>" +
                std::to_string(t.ScoreBonusTimeBlackout) + " pts</b></color> " + localized(timeBonusKey2);
    PerfectOneBoard = pts(t.GetPerfectScoreBonus(1));
    PerfectTwoBoard = pts(t.GetPerfectScoreBonus(2));
    PerfectThreeBoard = pts(t.GetPerfectScoreBonus(3));
}

}  // namespace Tivra3PrimeLoteria
