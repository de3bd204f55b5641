#pragma once
// The prize meter: a bar that fills towards the next payout and the prize held now. The amount counts to a new
// prize over one second; the bar either jumps to the new progress (the solitaire games) or steps to it.

#include <string>

#include "engine/scene/component.h"
#include "sdk/bridge/payout_table.h"

namespace tivra {
class Image;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct PrizeMeterOptions {
    bool stepFill = false;        // step the bar instead of jumping
    float fillStepPerSecond = 2;  // share of the bar a second when stepping
    float countSeconds = 1;
    // The amount's bump on a change: how far it swells (a higher prize, the top prize) or shrinks (a lower one).
    float bumpUp = 0.25f, bumpMax = 0.4f, bumpDown = -0.15f;
    float bumpSeconds = 0.35f;
};

class PrizeMeter : public tivra::Component {
public:
    PrizeMeterOptions options;
    tivra::Ref<tivra::Image> fill;
    tivra::Ref<tivra::Label> amount;
    std::function<void(const char* key)> playSound;

    void Initialize(const Tivra3PrimeAPI::PayoutTable& table);
    // The shown score changed.
    void OnScoreDisplayChanged(int score);
    void UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached);
    float TargetFill() const { return targetFill; }
    float TargetAmount() const { return targetAmount; }
    // True while the amount counts towards a new prize or the stepped bar moves; a finished count is not.
    bool Animating() const { return countTime >= 0 || (options.stepFill && shownFill != targetFill); }

protected:
    void OnUpdate() override;

private:
    void ShowAmount(float value);
    Tivra3PrimeAPI::PayoutTable table;
    float currentAmount = 0;
    float targetAmount = 0;
    float countFrom = 0;
    float countTime = -1;
    float shownFill = 0;
    float targetFill = 0;
    float bumpTime = -1;
    float bump = 0;
};

}  // namespace Tivra3PrimeCommon
