#pragma once
// A looping position animation: each time the object is shown it jumps to the last of its places and moves on to
// the first, then from each place to the next, for ever, each leg over its own time in game seconds.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace Tivra3PrimeBasketball {

class SimpleAnimLoop : public tivra::Component {
public:
    std::vector<tivra::Vec3> localPosList;
    // Seconds of the leg that ends at the place of the same index.
    std::vector<float> animTimes;
    int currentIndex = 0;

    // Starts the leg into the place at `currentIndex` from the place before it (the index given is not used).
    void PlayAnimation(int index);
    void PlayNextAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::TweenHandle posLTid;
};

}  // namespace Tivra3PrimeBasketball
