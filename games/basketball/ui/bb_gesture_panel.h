#pragma once
// The swipe's guide under "SWIPE TO GRAB": chevrons laid in its grid when it shows, pointing the way to the rack, and
// a pip running along them. Hidden, it clears its grid, so each showing lays the chevrons afresh.

#include <functional>

#include "engine/ui/ui.h"

namespace Tivra3PrimeBasketball {

class BBUIGesturePanel : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> GridRoot, PipRoot;
    // Whether the rack stands to the left of the shooter, so the swipe runs that way.
    std::function<bool()> towardsLeft;
    static constexpr int kChevrons = 3;
    static constexpr float kPipLoop = 0.8f;  // seconds of the pip's run

    static BBUIGesturePanel* Build(tivra::Ui parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    float clock = 0;
    bool left = false;
};

}  // namespace Tivra3PrimeBasketball
