/*
 * Turns a finished game's report into rows of text and points and passes them to the shared end
 * screen. Prepare does the work in order: it sets up each row, settles which ones show, gathers
 * those with the final score last, then sends the rows across by position. The rows are members of
 * this object and the lists hold pointers to them, so the lists are good only as long as it lives.
 * Without a shared screen the rows are still prepared.
 */
#include "games/bingo/ui/end_screen.h"

#include <algorithm>

#include "engine/core/format.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/rules/game_clock.h"
#include "games/bingo/rules/score.h"
#include "games/bingo/rules/tuning.h"
#include "games/common/ui/end_screen.h"
#include "games/common/world/return_to_host.h"

namespace Tivra3PrimeLoteria {

namespace {

constexpr const char* kSeparator = " X ";

std::string Points(int value) {
    return tivra::Format("{0} pts", value);
}

}  // namespace

// Sets a row's text and the two ends of its value. An empty Title keeps the one the row already
// has, which lets Prepare refill a row without naming it again.
void ScoreListItem::Setup(const std::string& Title, const std::string& descriptionBold, const std::string& separator,
                          const std::string& description, int target, int start) {
    if (!Title.empty()) {
        titleText = Title;
    }
    const bool plain = descriptionBold.empty() && separator.empty() && description.empty();
    // The count is bold and the rest smaller: "12", " X " and "50 pts" give "<B>12</B><size=80%> X
    // 50 pts". With all three parts empty the text is empty too, rather than a pair of bare tags.
    descriptionText = plain ? std::string() : "<B>" + descriptionBold + "</B><size=80%>" + separator + description;
    targetValue = target;
    defaultValue = start;
    shouldAnimate = true;
}

void ScoreListItem::Setup(const std::string& descriptionBold, const std::string& separator,
                          const std::string& description, int target, int start) {
    Setup(std::string(), descriptionBold, separator, description, target, start);
}

void ScoreListItem::Setup(const std::string& Title, const std::string& description, int target, int start) {
    Setup(Title, std::string(), std::string(), description, target, start);
}

// Changes only the target and the star; the text and the start value stay as Setup left them.
void ScoreListItem::SetNewTargetScore(int target, bool star) {
    targetValue = target;
    showStar = star;
}

void EndScreen::OnClickSubmitButton() {
    Tivra3PrimeCommon::ReturnToHost(pools);
}

// The order is a contract: a row's place here is the index Prepare gives to SetRow, so moving an
// entry moves its points to another line of the shared screen. The final and high score rows are
// left out, as they don't go through SetRow.
std::vector<ScoreListItem*> EndScreen::Rows() {
    return {&_daubScore,     &_daubSpeedBonusScore,     &_daubWrongScore,
            &_skipScore,     &_skipSpeedBonusScore,     &_skipWrongScore,
            &_buenaScore,    &_buenaSpeedBonusScore,    &_buenaComboScore,
            &_blackoutScore, &_blackoutSpeedBonusScore, &_perfectBonusScore};
}

void EndScreen::Prepare(const ScoreReport& r, const DataLockerState& lockerState, const GameTuning& t) {
    // A total below 0 is shown as 0, so -150 ends as 0 both in the final row and on the shared
    // screen.
    score = std::max(0, lockerState.TotalScore.Get());
    // Emptied first so that a second Prepare doesn't list the rows twice.
    scoreListItems.clear();
    auto counted = [](int count) { return std::to_string(count); };
    _daubScore.Setup(counted(r.DaubsCount), kSeparator, Points(t.ScoreDaub), r.DaubsScore, 0);
    // A row with no count to name shows its points alone; the other rows with empty texts work the
    // same way.
    _daubSpeedBonusScore.Setup("", "", "", r.DaubsSpeedBonusScore, 0);
    // Wrong daubs name their count and the penalty of one, as the other counted rows do, even where a total kept
    // from falling below 0 took less than that.
    _daubWrongScore.Setup(counted(r.BadDaubsCount), kSeparator, Points(t.ScoreWrongDaub), r.BadDaubsPenaltyScore, 0);
    // A wrong skip is counted only where the score may go negative: its row names a count only where count times
    // the penalty is what it took, since a row that cost points may have no count to name.
    auto penalty = [&](ScoreListItem& row, int count, int unit, int points) {
        if (ScoreReport::CountMatchesPoints(count, unit, points)) {
            row.Setup(counted(count), kSeparator, Points(unit), points, 0);
        } else {
            row.Setup("", "", "", points, 0);
        }
    };
    _skipScore.Setup(counted(r.SkipCount), kSeparator, Points(t.SkipScore), r.SkipScore, 0);
    _skipSpeedBonusScore.Setup("", "", "", r.SkipSpeedBonusScore, 0);
    penalty(_skipWrongScore, r.BadSkipCount, t.SkipPenaltyScore, r.BadSkipPenaltyScore);
    _buenaScore.Setup(counted(r.BuenaCount), kSeparator, Points(t.ScoreBingo), r.BuenaScore, 0);
    _buenaSpeedBonusScore.Setup("", "", "", r.SpeedBuenaBonus, 0);
    _buenaComboScore.Setup("", "", "", r.ComboBuenaBonus, 0);
    _blackoutScore.Setup(counted(r.BlackoutCount), kSeparator, Points(t.ScoreBlackout), r.BlackoutScore, 0);
    // The cast drops any fraction of a second from the text, so 42.9 reads "42 sec". The points
    // come from the report and are not worked out from that shortened number.
    _blackoutSpeedBonusScore.Setup(tivra::Format("{0} sec", int(r.BlackoutTime)), kSeparator,
                                   Points(t.ScoreBonusTimeBlackout), r.BlackoutTimeBonus, 0);
    _perfectBonusScore.Setup("", "", "", r.PerfectGameScore, 0);
    _finalScore.Setup("", "", "", score, 0);
    _dailyHighScore.Setup("", "", "", 0, 0);
    _lifetimeHighScore.Setup("", "", "", 0, 0);
    // Three rows show only when they have something to say; every other row shows, 0 or not.
    _daubWrongScore.shown = r.ShowsWrongDaubRow();
    _skipWrongScore.shown = r.ShowsWrongSkipRow();
    _buenaSpeedBonusScore.shown = r.ShowsBuenaSpeedRow();
    // Runs after the three flags above are set, since it reads them to choose the rows.
    for (ScoreListItem* row : Rows()) {
        if (row->shown) {
            scoreListItems.push_back(row);
        }
    }
    scoreListItems.push_back(&_finalScore);
    Tivra3PrimeCommon::EndScreen* shared = screen.TryGet();
    if (!shared) {
        return;
    }
    const std::vector<ScoreListItem*> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Hidden rows are sent too, with their flag, so the indices never shift: with the wrong
        // daubs hidden at 2, the skips are still at 3.
        shared->SetRow(i, rows[i]->targetValue, rows[i]->descriptionText, rows[i]->shown);
    }
    shared->SetFinal(score);
}

}  // namespace Tivra3PrimeLoteria
