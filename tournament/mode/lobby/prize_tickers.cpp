/*
 * Shows money amounts that count towards a new value, either as rolling digit wheels or as one
 * running text. The wheel row keeps the last amount in cents, works out how many steps each wheel
 * turns between it and the new one, and rolls them all over one shared time. Each wheel runs its
 * own routine and redraws itself every frame from a turn, where 0.1 is one digit. The text counter
 * interpolates a whole number instead. Both keep their target apart from what they display, so a
 * roll cut short by disabling shows its final value when enabled again.
 */
#include "tournament/mode/lobby/prize_tickers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;

namespace {

// Digit i of a non-negative amount, 0 beyond its length.
int DigitAt(std::int64_t value, int position) {
    for (int i = 0; i < position; ++i) {
        value /= 10;
    }
    return static_cast<int>(value % 10);
}

// Zero has length 1. A minus sign would count as a digit, so callers clamp negative amounts first.
int Length(std::int64_t value) {
    return static_cast<int>(std::to_string(value).size());
}

// The remainder of a negative number is negative in C++, hence the added 10: -1 gives 9 and 10
// gives 0.
int Wrap10(int value) {
    return ((value % 10) + 10) % 10;
}

}  // namespace

// ---- a wheel ----

int ProgressTickerDigit::Shown() const {
    // Rounds to the nearest digit, so a wheel past halfway already reads as the next one; a turn
    // of 0.97 reads 0.
    return Wrap10(static_cast<int>(std::lround(value * 10)));
}

// A turn of 0.37 is 3.7 digits: 3 stands 0.7 of a height up and 4 follows 0.3 of a height below
// the centre.
void ProgressTickerDigit::Show(float turn) {
    value = turn;
    const float at = turn * 10;
    // A roll that ends a hair short of a whole step shows that step.
    const float whole = std::floor(at + 1e-3f);
    // The hair added above can put the whole step slightly past the real position, which would
    // make this negative.
    const float fraction = std::max(0.0f, at - whole);
    const int digit = Wrap10(static_cast<int>(whole));
    // Counting up, the next digit comes up from below and the shown one leaves at the top.
    if (auto* label = current.TryGet()) {
        label->SetText(std::to_string(digit));
        if (auto* rect = label->Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, fraction * height};
        }
    }
    if (auto* label = next.TryGet()) {
        label->SetText(std::to_string(Wrap10(digit + 1)));
        // At rest the next digit would sit a full height below the window's centre, so it is
        // switched off.
        label->Owner().SetActive(fraction > 0.001f);
        if (auto* rect = label->Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, (fraction - 1) * height};
        }
    }
}

// `ticks` is signed and may exceed 10 for several full turns. An inactive wheel takes its digit at
// once instead of rolling.
void ProgressTickerDigit::SetValue(int val, float ticks, bool instant, bool subtract, float animTime) {
    targetVal = val;
    // A new value, even one shown at once, ends the running roll, which would otherwise end on its own.
    tickCo.Stop();
    if (instant || !IsActiveAndEnabled()) {
        Show(static_cast<float>(val) / 10);
        return;
    }
    tickCo = Start(Tick(val, ticks, subtract, animTime));
}

tivra::Routine ProgressTickerDigit::Tick(int val, float ticks, bool subtract, float animTime) {
    const float start = value * 10;
    // A wheel can be given no steps though its digit changes: from 101 to 200 the hundreds get
    // floor(0.99) = 0, yet 1 must become 2. Counting up, it then turns one step.
    if (std::lround(start) != val && ticks == 0) {
        ticks = subtract ? 0.0f : 1.0f;
    }
    const float end = start + ticks;
    float elapsed = 0;
    float progress = 0;
    while (progress < 1) {
        elapsed += tivra::Time::DeltaTime();
        progress = animTime > 0 ? std::clamp(elapsed / animTime, 0.0f, 1.0f) : 1.0f;
        float v = (start + (end - start) * std::clamp(ease.Evaluate(progress), 0.0f, 1.0f)) / 10;
        // Brings a backward roll into range together with the next check: -0.3 becomes 1.7, then
        // 0.7. A turn of exactly 1 is left alone, since it draws as 0.
        if (v < 0) {
            v += std::fabs(std::floor(v)) + 1;
        }
        if (v > 1) {
            v -= std::floor(v);
        }
        Show(v);
        co_await tivra::NextFrame();
    }
    // Lands on the exact digit, whatever the steps and float rounding added up to.
    Show(static_cast<float>(val) / 10);
}

void ProgressTickerDigit::OnEnable() {
    // A roll stopped by disabling is not resumed; the wheel comes back standing at its target.
    Show(static_cast<float>(targetVal) / 10);
}

void ProgressTickerDigit::OnDisable() {
    StopAllRoutines();
}

// ---- the wheels ----

std::vector<int> ProgressiveTicker::Ticks(std::int32_t from, std::int32_t to) {
    // Steps per wheel, lowest digit first and without sign, so counting down gives the same
    // numbers as counting up. The subtraction is done in 64 bits because the difference may not
    // fit in 32.
    const std::int64_t delta = std::int64_t(to) - std::int64_t(from);
    const std::int64_t hi = std::max<std::int64_t>(std::max(from, to), 0);
    const std::int64_t lo = std::max<std::int64_t>(std::min(from, to), 0);
    const int length = Length(hi);
    std::vector<int> ticks;
    bool borrow = false;
    for (int i = 0; i < length; ++i) {
        const float step = std::pow(10.0f, static_cast<float>(i));
        const float share = std::fabs(static_cast<float>(delta)) / step;
        // A carry out of the lower digit rounds the share up. From 199 to 200 the wheels get 1,
        // ceil(0.1) = 1 and ceil(0.01) = 1; rounding down would turn only the lowest.
        ticks.push_back(static_cast<int>(borrow ? std::ceil(share) : std::floor(share)));
        borrow = DigitAt(hi, i) < DigitAt(lo, i);
    }
    return ticks;
}

// The highest wheel that moves sets the time, a quarter second a step and at least one second.
// Steps of 99, 10 and 0 give 2.5 seconds, in which the lower wheels spin faster.
float ProgressiveTicker::RollTime(const std::vector<int>& ticks) {
    for (std::size_t i = ticks.size(); i-- > 0;) {
        if (ticks[i] > 0) {
            return std::max(1.0f, 0.25f * static_cast<float>(ticks[i]));
        }
    }
    return 1.0f;
}

// Only ever adds: `count` is the total wanted, and existing wheels stay. New objects join the end
// of the row, so `Arrange` must follow.
void ProgressiveTicker::EnsureWheels(int count) {
    tivra::SceneObject* row = layout.TryGet();
    if (!row) {
        return;
    }
    while (static_cast<int>(digits.size()) < count) {
        Ui wheel = Ui(row).Child("Digit");
        wheel.Width(textSize * 0.68f);
        tivra::BoxLook look;
        look.top = Color(0, 0, 0, 0.28f);
        look.bottom = Color(0, 0, 0, 0.12f);
        look.radius = 4;
        wheel.Box(look);
        auto* digit = wheel.Add<ProgressTickerDigit>().TryGet();
        digit->height = digitHeight;
        // The wheel's window: digits rolling in and out show only inside it.
        Ui window = wheel.Child("Window");
        window.Rect().Stretch();
        window.Add<tivra::Mask>();
        for (auto* slot : {&digit->current, &digit->next}) {
            Ui face = window.Child(slot == &digit->current ? "Current" : "Next");
            face.At({0.5f, 0.5f}, {0, 0}, {textSize, digitHeight});
            *slot = Tivra3PrimeCommon::TextLabel(face, "Text", "0", textSize, Color::Hex(0x5ee39a),
                                                 tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
        }
        // A new wheel starts at 0, which is the right old digit for a place the previous amount
        // did not reach.
        digit->SetValue(0, 0, true, false, 0);
        digits.emplace_back(digit);
    }
    // A separator between each three dollar digits, counted from the decimal point.
    const int separators = std::max(0, (count - 3) / 3);
    while (static_cast<int>(commas.size()) < separators) {
        Ui comma = Ui(row).Child("Separator");
        comma.Width(textSize * 0.3f);
        Tivra3PrimeCommon::TextLabel(comma, "Text", ",", textSize, Color::Hex(0x5ee39a), tivra::TextAlign::Center,
                                     tivra::FontWeight::ExtraBold);
        commas.emplace_back(comma.Object());
    }
}

void ProgressiveTicker::Arrange() {
    // "$", the dollar wheels with their separators, ".", the two cent wheels.
    int at = 0;
    // A missing object takes no index, so the rest stay contiguous.
    auto put = [&at](tivra::SceneObject* object) {
        if (object) {
            object->SetSiblingIndex(at++);
        }
    };
    put(obj_Dollar.TryGet());
    const int count = static_cast<int>(digits.size());
    for (int i = count - 1; i >= 0; --i) {
        put(digits[static_cast<std::size_t>(i)].TryGet() ? &digits[static_cast<std::size_t>(i)]->Owner() : nullptr);
        // Wheels 0 and 1 are cents and wheel 2 the single dollars, so separators follow wheels 5,
        // 8 and so on, using entries 0, 1 and on.
        if (i > 2 && (i - 2) % 3 == 0) {
            const std::size_t k = static_cast<std::size_t>((i - 2) / 3 - 1);
            put(k < commas.size() ? commas[k].TryGet() : nullptr);
        }
        if (i == 2) {
            put(obj_Decimal.TryGet());
        }
    }
}

void ProgressiveTicker::SetValue(std::int32_t cents) {
    cents = std::max(0, cents);
    const std::vector<int> ticks = Ticks(lastKnownCents, cents);
    const int wheels = std::max(3, Length(cents));
    // Wheels are never removed, so an amount that gets shorter keeps leading zeros.
    if (std::max(3, Length(lastKnownCents)) < wheels || digits.empty()) {
        EnsureWheels(std::max(wheels, static_cast<int>(digits.size())));
    }
    Arrange();
    const float time = RollTime(ticks);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (auto* wheel = digits[i].TryGet()) {
            // Snaps to the old amount first, because the steps were counted from its digits and an
            // interrupted roll may have left the wheel between two.
            wheel->SetValue(DigitAt(lastKnownCents, static_cast<int>(i)), 0, true, false, 0);
            const bool down = cents < lastKnownCents;
            const float steps = static_cast<float>(i < ticks.size() ? ticks[i] : 0);
            wheel->SetValue(DigitAt(cents, static_cast<int>(i)), down ? -steps : steps, false, down, time);
        }
    }
    lastKnownCents = cents;
}

// Follows the same order as `Arrange`, but reads what the wheels display now, so in mid-roll it
// can differ from both amounts.
std::string ProgressiveTicker::Reading() const {
    std::string text = "$";
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        const auto* wheel = digits[static_cast<std::size_t>(i)].TryGet();
        text += std::to_string(wheel ? wheel->Shown() : 0);
        if (i > 2 && (i - 2) % 3 == 0) {
            text += ",";
        }
        if (i == 2) {
            text += ".";
        }
    }
    return text;
}

ProgressiveTicker* ProgressiveTicker::Build(Ui parent, float digitHeight, float textSize) {
    Ui row = parent.Child("Wheels");
    row.Row({.gap = 1, .stretch = true, .fit = true});
    auto* ticker = row.Add<ProgressiveTicker>().TryGet();
    ticker->layout = Ref<tivra::SceneObject>(row.Object());
    ticker->digitHeight = digitHeight;
    ticker->textSize = textSize;
    Ui dollar = row.Child("Dollar");
    dollar.Width(textSize * 0.62f);
    Tivra3PrimeCommon::TextLabel(dollar, "Text", "$", textSize, Color::Hex(0x5ee39a), tivra::TextAlign::Center,
                                 tivra::FontWeight::ExtraBold);
    ticker->obj_Dollar = Ref<tivra::SceneObject>(dollar.Object());
    Ui point = row.Child("Decimal");
    point.Width(textSize * 0.3f);
    Tivra3PrimeCommon::TextLabel(point, "Text", ".", textSize, Color::Hex(0x5ee39a), tivra::TextAlign::Center,
                                 tivra::FontWeight::ExtraBold);
    ticker->obj_Decimal = Ref<tivra::SceneObject>(point.Object());
    // The row, height and text size must be set before this, since the wheels are built from them.
    // Three wheels make the smallest reading, $0.00.
    ticker->EnsureWheels(3);
    ticker->Arrange();
    return ticker;
}

// ---- the payout ----

std::string TextTickerValue::AsPayoutString(std::int32_t value) {
    const std::int32_t cents = value % 100;
    // Cents below 10 get a leading zero: 1205 becomes $12.05.
    return "$" + std::to_string(value / 100) + "." + (std::abs(cents) < 10 ? "0" : "") +
           std::to_string(std::abs(cents));
}

void TextTickerValue::UpdateText(std::int32_t value) {
    if (auto* label = _targetText.TryGet()) {
        label->SetText(_usePayoutFormat ? AsPayoutString(value) : std::to_string(value));
    }
}

// Stopping the old count leaves `_currentValue` where it was, so a new animated count carries on
// from the number on display.
void TextTickerValue::SetValue(std::int32_t targetValue, bool animate, float delay) {
    _targetValue = targetValue;
    counting.Stop();
    if (animate && Owner().ActiveInHierarchy()) {
        counting = Start(TickValue(targetValue, delay));
        return;
    }
    _currentValue = _targetValue;
    UpdateText(_currentValue);
}

tivra::Routine TextTickerValue::TickValue(std::int32_t targetCents, float delay) {
    // Taken before the delay. A duration of zero skips the loop and goes straight to the target.
    const std::int32_t start = _currentValue;
    float elapsed = 0;
    if (delay > 0) {
        co_await tivra::WaitSeconds(delay);
    }
    while (elapsed < _duration) {
        elapsed += tivra::Time::DeltaTime();
        const float share = std::clamp(elapsed / _duration, 0.0f, 1.0f);
        _currentValue =
            static_cast<std::int32_t>(static_cast<float>(start) + static_cast<float>(targetCents - start) * share);
        UpdateText(_currentValue);
        co_await tivra::NextFrame();
    }
    // The interpolated values are cut to whole numbers and pass through float, so the exact target
    // is written at the end.
    _currentValue = targetCents;
    UpdateText(_currentValue);
}

void TextTickerValue::OnEnable() {
    // Catches up with a target whose count was stopped by disabling.
    _currentValue = _targetValue;
    UpdateText(_currentValue);
}

void TextTickerValue::OnDisable() {
    counting.Stop();
}

}  // namespace TivSuperTournament
