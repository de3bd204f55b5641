#pragma once
// The tournament's money displays: the prize pool of a progressive tournament on rolling digit wheels, each wheel
// rolling through as many steps as its digit passes on the way to the new amount, and the player's payout as a text
// that counts to the new amount. Both take whole cents.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace TivSuperTournament {

// One wheel: the digit shown, rolled by whole steps. Its value runs 0 .. 1 for one full turn of the wheel, digit d
// standing at d / 10.
class ProgressTickerDigit : public tivra::Component {
public:
    tivra::Ref<tivra::Label> current, next;
    float height = 30;
    // The roll's pace over its time.
    tivra::AnimationCurve ease = tivra::AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}});
    // The digit the wheel ends on.
    int targetVal = 0;

    // Shows `val` at once (instant, or while the wheel is switched off), or rolls `ticks` steps over `animTime`,
    // negative ticks rolling down, and ends on `val`. A different digit with no steps given rolls one step
    // forward, or stays still for the time when subtracting.
    void SetValue(int val, float ticks, bool instant, bool subtract, float animTime);
    // The wheel's turn, 0 .. 1.
    float Value() const { return value; }
    int Shown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::Routine Tick(int val, float ticks, bool subtract, float animTime);
    void Show(float turn);
    float value = 0;
    tivra::RoutineHandle tickCo;
};

class ProgressiveTicker : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> obj_Dollar, obj_Decimal, layout;
    std::vector<tivra::Ref<ProgressTickerDigit>> digits;  // 0 is the rightmost wheel, the cents' units
    std::vector<tivra::Ref<tivra::SceneObject>> commas;
    std::int32_t lastKnownCents = 0;

    void SetValue(std::int32_t cents);
    // The steps each position rolls from one amount to the other, the rightmost first: a position whose digit the
    // one below it borrows from rolls one step more.
    static std::vector<int> Ticks(std::int32_t from, std::int32_t to);
    // Rolls take a quarter second a step of the highest position that moves, at least a second.
    static float RollTime(const std::vector<int>& ticks);
    // The amount as the wheels read it: "$1,234.05".
    std::string Reading() const;

    static ProgressiveTicker* Build(tivra::Ui parent, float digitHeight, float textSize);

private:
    void EnsureWheels(int count);
    void Arrange();
    float textSize = 22;
    float digitHeight = 30;
};

class TextTickerValue : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _targetText;
    float _duration = 0.5f;
    bool _usePayoutFormat = true;

    void SetValue(std::int32_t targetValue, bool animate, float delay);
    void UpdateText(std::int32_t value);
    // "$25.00": whole dollars and two cent digits, no separators.
    static std::string AsPayoutString(std::int32_t value);
    std::int32_t Current() const { return _currentValue; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::Routine TickValue(std::int32_t targetCents, float delay);
    std::int32_t _targetValue = 0;
    std::int32_t _currentValue = 0;
    tivra::RoutineHandle counting;
};

}  // namespace TivSuperTournament
