#pragma once
// The getting-ready screen's count: each step shows its number's picture (which pulses afresh) and the dice that go
// with it, the text emptied. Lists shorter than the count leave the steps they lack as they were.

#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class Button;
class Image;
class Label;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class TransformPingPongControls;

class GettingReadyUI : public Tivra3PrimeAppKit::SystemBase {
public:
    tivra::Ref<tivra::Label> m_countdownText;
    tivra::Ref<tivra::Image> m_countDownSprite;
    // Index 0 for 1, 1 for 2, 2 for 3.
    std::vector<tivra::SpritePtr> m_countDownTextSprites;
    std::vector<tivra::Ref<tivra::Image>> m_countDownDice;
    std::vector<tivra::SpritePtr> m_countDownDiceSprites;
    tivra::Ref<tivra::Button> m_skipCountDownButton;
    tivra::Ref<TransformPingPongControls> m_countDownNumberControl;

    // A step of the count: the calls left (0 shows the picture of 1 again).
    void SetCountdownValue(int value);
};

}  // namespace Tivra3PrimeSlotsDice
