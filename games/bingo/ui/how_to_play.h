#pragma once
// The rules' pages as the game keeps them: each page may be left out of a layout (one board, several, a phone)
// and may be the page the rules open at for a player who has seen the other layout's pages. HTPScoreGetterSetter
// writes the tuning's point values into the texts of the points pages.

#include <functional>
#include <string>
#include <vector>

#include "games/bingo/rules/tuning.h"

namespace Tivra3PrimeLoteria {

// Conditions a page is marked with; several may be set.
enum class EHoToPlayPageConstrain : int { None = 0, SingleBoard = 1, MultiBoard = 4, Mobile = 8, Desktop = 16 };

constexpr EHoToPlayPageConstrain operator|(EHoToPlayPageConstrain a, EHoToPlayPageConstrain b) {
    return EHoToPlayPageConstrain(int(a) | int(b));
}

// One page's marks: the layouts it is left out of, and the layout for which it may be the opening page.
struct HowToPlayPage {
    EHoToPlayPageConstrain HideFor = EHoToPlayPageConstrain::None;
    EHoToPlayPageConstrain FocusFor = EHoToPlayPageConstrain::None;
};

namespace HowToPlay {

// What holds in a game of that many boards: always a phone, and one board or several.
EHoToPlayPageConstrain Conditions(int boardsAmount);
// A page is left out when every condition it names holds.
bool IsHidden(const HowToPlayPage& page, int boardsAmount);
// The page the rules open at, among the pages kept: the last page marked for this game's layout when the player has
// seen exactly one layout's pages (one board's or several's), else the first.
int OpeningPage(const std::vector<HowToPlayPage>& pages, int boardsAmount, bool hasOpened, bool hasOpenedMultiboard);

}  // namespace HowToPlay

// The texts of the points pages, from the tuning: each number in plain decimal with " pts".
struct HTPScoreGetterSetter {
    std::string MatchTextMin, WrongMatch, CorrectSkipMin, MissedMatch, Buena;
    std::string FirstCount, SecondCount, ThirdCount, FourthCount, FifthCount;
    std::string FirstScore, SecondScore, ThirdScore, FourthScore, FifthScore;
    std::string LoteriaScore, TimeBonus, PerfectOneBoard, PerfectTwoBoard, PerfectThreeBoard;

    // The keys of the localized parts.
    std::string pointEachKey = "rules_point_each";
    std::string timeBonusKey = "rules_time_bonus";
    std::string timeBonusKeyZorwick = "rules_time_bonus_zw";
    std::string timeBonusKey2 = "rules_time_bonus_2";
    std::string pointRangeKey = "rules_point_range";

    // Writes every text; `localized` gives a key's text in the menu's language, `partnerSkin` picks the partner
    // brand's time-bonus line.
    void Write(const GameTuning& tuning, bool partnerSkin,
               const std::function<std::string(const std::string&)>& localized);
    // The count of streak range n (0 to 4) of the tuning: "1 - 3 Buenas", or "7 + Buenas" for a range open at the top.
    static std::string StreakCount(const GameTuning& tuning, size_t range);
};

}  // namespace Tivra3PrimeLoteria
