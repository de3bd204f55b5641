#pragma once
// The blackout's time bonus as a count: the seconds left run down while the multiplier and the bonus count up, one
// second of the clock at a time, then the whole bonus is handed on (to fly to the score). It runs on scaled time (the
// caller ticks it).

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class HUDBonusAnimation : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _sourceAmountTxt, _scoreBonusTxt, _scoreMultiplierTxt, caption;
    std::function<void(int)> OnComplete;  // the whole bonus
    std::function<std::string(int)> CustomWriter;
    std::function<void(const char*)> playSound;

    static HUDBonusAnimation* Build(tivra::Ui parent);
    // Where the bonus flies off from: its count's text.
    tivra::SceneObject* ScoreTransform() const;

    // The bonus per unit and the count's length, then the count of `amount` units (a missing writer renders the
    // units left as a plain number).
    void Play(int amount, int bonusScore, float duration, std::function<std::string(int)> writer = {});
    // The panel comes in at nought and its count begins (its bump of the multiplier).
    void PlayAnim(int amount);
    void AE_BumpMultiplier();
    void HandleBumpMultiplier();
    // The count has held on its total: the panel goes and the whole bonus is handed on.
    void AE_MultiplierComplete();
    void HandleMultiplierComplete();
    void Tick(float dt);
    bool Running() const { return running; }
    int Count() const { return _scoreCount; }
    int UnitsLeft() const { return _cardAmount; }

private:
    void ShowCount();

    int _bonusScore = 0;
    float _duration = 0;
    int _scoreCount = 0;
    int _totalAmount = 0;
    int _cardAmount = 0;
    bool running = false;
    bool counted = false;
    float wait = 0;
    float tickWait = 0;
};

}  // namespace Tivra3PrimeLoteria
