#pragma once
// The heads-up score: the running total as the flyouts bring it, "N0", never below 0, as the results' final score
// and the submitted score are: while the penalties outweigh the points it reads 0, and the next pots count up from
// there only once they bring the total above nothing. A gain of more than one point counts up, easing out over a
// third of a second; a gain of one, and any drop, shows at once.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimePool {

class UIScoreDisplay : public tivra::Component {
public:
    tivra::Ref<tivra::Label> numberLabel;
    float labelValueChangeSpeed = 3;

    // The bound total changed; a total below nothing shows as 0.
    void ValueUpdated(int newValue);
    // Shows a total at once, as the display's set-up does.
    void Setup(int value);
    int TargetScore() const { return targetScore; }
    int CurrentScore() const { return currentScore; }
    // Whether it is counting up ("NewScore").
    bool NewScore() const { return newScore; }

protected:
    void OnUpdate() override;

private:
    void UpdateLabel(int value);

    int targetScore = 0;
    int currentScore = 0;
    float timer = 1;
    bool newScore = false;
};

}  // namespace Tivra3PrimePool
