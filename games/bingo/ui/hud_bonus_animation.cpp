/*
 * Counts a number of units down to nought while a multiplier and a bonus score climb in step, on a
 * panel that is built hidden. Play stores the bonus per unit, the length and the writer, then
 * PlayAnim resets the counters, shows the panel and starts the count. From there Tick does the
 * work: it counts, holds on the total, then closes through HandleMultiplierComplete, which reports
 * the bonus and shrinks the panel away. The running and counted flags tell Tick which stage it is
 * in.
 */
#include "games/bingo/ui/hud_bonus_animation.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ui;
using tivra::Vec3;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// The pause on the finished count before the bonus is handed on.
constexpr float kHold = 0.5f;
// The count's tick, at most this often.
constexpr float kTickEvery = 0.06f;

}  // namespace

HUDBonusAnimation* HUDBonusAnimation::Build(Ui parent) {
    Ui root = parent.Child("TimeBonus");
    root.At({0.5f, 1}, {0, -150}, {380, 66});
    auto* bonus = root.Object()->AddComponent<HUDBonusAnimation>();
    Box(root, {.top = Color::Hex(0x2b3a7a),
               .bottom = Color::Hex(0x141a3d),
               .radius = 22,
               .borderWidth = 3,
               .border = kGold,
               .shadow = true,
               .gloss = 0.2f});
    bonus->_sourceAmountTxt = TextLabel(root.Child("Time").At({0, 0.5f}, {14, 0}, {110, 50}), "Label", "", 34,
                                        Color::White(), tivra::TextAlign::Left);
    bonus->_sourceAmountTxt->style.family = "League Spartan";
    bonus->_scoreMultiplierTxt = TextLabel(root.Child("Multiplier").At({0.5f, 0.5f}, {-36, 0}, {90, 50}), "Label", "",
                                           28, kDim, tivra::TextAlign::Center);
    bonus->_scoreMultiplierTxt->style.family = "League Spartan";
    bonus->_scoreBonusTxt =
        Tivra3PrimeCommon::BigNumber(root.Child("Bonus").At({1, 0.5f}, {-14, 0}, {150, 54}), "Label", "", 36,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Right);
    bonus->caption = TextLabel(root.Child("Caption").At({0.5f, 1}, {0, 16}, {200, 22}), "Label", "TIME BONUS", 15,
                               kGold, tivra::TextAlign::Center);
    // Stays hidden until PlayAnim. OnComplete and playSound are left empty here, and the count
    // runs without either.
    root.Object()->SetActive(false);
    return bonus;
}

tivra::SceneObject* HUDBonusAnimation::ScoreTransform() const {
    // Null once the label is gone, so a caller must check the result.
    const tivra::Label* text = _scoreBonusTxt.TryGet();
    return text ? &text->Owner() : nullptr;
}

void HUDBonusAnimation::Play(int amount, int bonusScore, float duration, std::function<std::string(int)> writer) {
    _bonusScore = bonusScore;
    _duration = duration;
    CustomWriter = writer ? std::move(writer) : [](int units) { return tivra::Format("{0}", units); };
    PlayAnim(amount);
}

void HUDBonusAnimation::PlayAnim(int amount) {
    // A negative amount counts as nought: the first Tick shows x0 and 0, the hold follows, and a
    // bonus of 0 is handed on.
    _totalAmount = std::max(0, amount);
    _cardAmount = _totalAmount;
    _scoreCount = 0;
    _sourceAmountTxt->SetText(CustomWriter ? CustomWriter(_cardAmount) : tivra::Format("{0}", _cardAmount));
    _scoreMultiplierTxt->SetText("");
    _scoreBonusTxt->SetText("0");
    Owner().SetActive(true);
    Owner().SetLocalScale(0.3f);
    tivra::ScaleTo(&Owner(), Vec3(1, 1, 1), 0.2f).SetEase(tivra::Ease::OutBack);
    // The count runs from the panel's first moment, as it pops in.
    AE_BumpMultiplier();
}

void HUDBonusAnimation::AE_BumpMultiplier() {
    HandleBumpMultiplier();
}

void HUDBonusAnimation::HandleBumpMultiplier() {
    running = true;
    counted = false;
    // With no wait to run off, the first Tick counts a unit at once.
    wait = 0;
    tickWait = 0;
}

void HUDBonusAnimation::AE_MultiplierComplete() {
    HandleMultiplierComplete();
}

void HUDBonusAnimation::HandleMultiplierComplete() {
    // Cleared before the callback, so that Running() is already false inside it and Tick cannot
    // hand the bonus on again.
    running = false;
    if (OnComplete) {
        OnComplete(_totalAmount * _bonusScore);
    }
    // The weak reference covers a panel destroyed during the shrink. The Running() test covers a
    // new Play in that time, whose panel must not be switched off by the old run's ending.
    tivra::ScaleTo(&Owner(), Vec3(0, 0, 1), 0.2f).OnComplete([self = tivra::Ref(this)] {
        if (HUDBonusAnimation* b = self.TryGet(); b && !b->Running()) {
            b->Owner().SetActive(false);
        }
    });
}

void HUDBonusAnimation::ShowCount() {
    _sourceAmountTxt->SetText(_cardAmount > 0 ? CustomWriter(_cardAmount) : std::string("0"));
    _scoreMultiplierTxt->SetText(tivra::Format("x{0}", _scoreCount));
    _scoreBonusTxt->SetText(tivra::Format("{0}", _scoreCount * _bonusScore));
}

void HUDBonusAnimation::Tick(float dt) {
    if (!running) {
        return;
    }
    // A second of the clock at a time, never slower than a hundredth of a second each.
    const float step = _totalAmount > 0 ? std::min(_duration / float(_totalAmount), 0.01f) : 0.01f;
    // The step's cap means that the duration can shorten the count but not stretch it: 60 units
    // over 2 seconds would be 0.033 each, so they take 0.01 and finish in about 0.6 seconds, while
    // 400 units take 0.005 each.
    wait -= dt;
    tickWait -= dt;
    while (!counted && wait <= 0) {
        if (_cardAmount > 0) {
            --_cardAmount;
            ++_scoreCount;
            ShowCount();
            if (tickWait <= 0 && playSound) {
                playSound("SoundScoreSubtotal");
                tickWait = kTickEvery;
            }
            // Added, not assigned, so a long frame catches up: a first frame of 0.035 seconds at a
            // step of 0.01 counts four units. The sound still plays at most once in that frame, as
            // tickWait has just been set.
            wait += step;
        } else {
            ShowCount();
            counted = true;
            // Assigned, so time overrun by the count does not eat into the hold.
            wait = kHold;
            return;
        }
    }
    if (counted && wait <= 0) {
        AE_MultiplierComplete();
    }
}

}  // namespace Tivra3PrimeLoteria
