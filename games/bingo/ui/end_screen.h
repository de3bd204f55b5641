#pragma once
// The end screen's score card: one row for each kind of points with its count and unit value, the final score, and
// the best scores, counted up by the shared end screen of the family look. Prepare fills the rows from the run's
// score report and its state before the screen opens.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {
class EndScreen;
}  // namespace Tivra3PrimeCommon

namespace TivProto {
class PoolsManager;
}  // namespace TivProto

namespace Tivra3PrimeLoteria {

struct DataLockerState;
struct GameTuning;
struct ScoreReport;

// One row of the score card: its title (scene data unless given), the small line of its count and unit, and the
// value it counts up to from the value it starts at. A row left out of the presentation is hidden.
class ScoreListItem {
public:
    std::string titleText;
    std::string descriptionText;
    int targetValue = 0;
    int defaultValue = 0;
    bool shouldAnimate = true;
    bool showStar = true;
    bool shown = true;

    // The small line: the count in bold, then the separator and the description at 80 % size.
    void Setup(const std::string& Title, const std::string& descriptionBold, const std::string& separator,
               const std::string& description, int target, int start);
    void Setup(const std::string& descriptionBold, const std::string& separator, const std::string& description,
               int target, int start);
    void Setup(const std::string& Title, const std::string& description, int target, int start);
    void SetNewTargetScore(int target, bool star);
};

class EndScreen : public tivra::Component {
public:
    // The rows, in the card's order.
    ScoreListItem _daubScore, _daubSpeedBonusScore, _daubWrongScore;
    ScoreListItem _skipScore, _skipSpeedBonusScore, _skipWrongScore;
    ScoreListItem _buenaScore, _buenaSpeedBonusScore, _buenaComboScore;
    ScoreListItem _blackoutScore, _blackoutSpeedBonusScore, _perfectBonusScore;
    ScoreListItem _dailyHighScore, _lifetimeHighScore;
    ScoreListItem _finalScore;
    // The shared screen that shows and counts the card, and the game's pools, which go quiet as the game leaves.
    tivra::Ref<Tivra3PrimeCommon::EndScreen> screen;
    tivra::Ref<TivProto::PoolsManager> pools;
    // The run's final score, raised to 0 when negative.
    int score = 0;
    // The rows that count up, in presentation order (the final score last).
    std::vector<ScoreListItem*> scoreListItems;

    // Fills the rows from the run's report and state and hands them to the shared screen.
    void Prepare(const ScoreReport& scoreReport, const DataLockerState& lockerState, const GameTuning& tuning);
    // SUBMIT, once the counting is over and the buttons have gone inert: back to the host.
    void OnClickSubmitButton();
    // The score rows in the card's order, the final score not among them.
    std::vector<ScoreListItem*> Rows();
};

}  // namespace Tivra3PrimeLoteria
