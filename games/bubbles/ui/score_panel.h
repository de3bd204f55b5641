#pragma once
// The heads-up display's score: it counts to each new total, easing out half a second after the last change (a
// second once the game has ended); a total at or below the one shown shows at once. The puzzle family's label
// reads the share of its board cleared instead of the points.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "games/bubbles/ui/ui_framework.h"

namespace Tivra3PrimeCommon {
class ScoreDisplay;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeBubblePopper {

class UIScorePanel : public UIView {
public:
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> scoreLabel;
    // Counts a second: in play, and once the game has ended.
    float scoreUpdateSpeedRegular = 2;
    float scoreUpdateSpeedOutro = 1;

    // A round's count, from 0 at play's pace; `format` writes the label from the number shown (unset: the number
    // with grouped thousands).
    void StartRound(std::function<std::string(int shown)> format);
    void UpdateScores(int total);
    void OnPoints(int points);
    void OnGameEnded();
    int TargetScore() const;
};

}  // namespace Tivra3PrimeBubblePopper
