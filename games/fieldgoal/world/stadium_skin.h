#pragma once
// The stadium's paint, lights and sky in the skin's look: the day game's green and gold, or the night game under
// purple lights for "PN".

#include <functional>

#include "games/common/decor/skins.h"

namespace Tivra3PrimeFieldGoalKicker {

class StadiumSkin : public Tivra3PrimeCommon::SkinSetter {
public:
    std::function<void(bool isPN)> paint;

    void SetSkin(bool isPN) override {
        if (paint) {
            paint(isPN);
        }
    }
};

}  // namespace Tivra3PrimeFieldGoalKicker
