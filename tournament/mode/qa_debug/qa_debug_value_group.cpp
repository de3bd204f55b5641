/*
 * Keeps one number in step with the text its field shows, and tells listeners when it changes. The
 * buttons and typed text lead to Add, Reduce and Submit, while SetValue takes a number from code.
 * A change settles the value and, for a list, its index first, then Refresh writes the text, and
 * the event is raised last, so a listener finds a finished state and may call SetValue itself.
 * _hasInitializeValues marks that a value has been asked for, which stops OnStart from putting the
 * configured one over it.
 */
#include "tournament/mode/qa_debug/qa_debug_value_group.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"

namespace TivSuperTournament {

void QADebugValueGroup::OnStart() {
    if (auto* minus = _reduceButton.TryGet()) {
        minus->onClick.Add(this, &QADebugValueGroup::Reduce);
    }
    if (auto* plus = _addButton.TryGet()) {
        plus->onClick.Add(this, &QADebugValueGroup::Add);
    }
    if (auto* field = _input.TryGet()) {
        field->onSubmit.Add(this, &QADebugValueGroup::Submit);
    }
    if (!_hasInitializeValues) {
        _hasInitializeValues = true;
        if (_valueType == EValueChange::StaticList) {
            _index = _staticListValueConfig.InitialIndex;
            value = ListEntry(_index);
        } else {
            value = _progressiveValueConfig.InitialValue;
        }
    }
    Refresh();
}

float QADebugValueGroup::ListEntry(int at) const {
    const std::vector<float>& values = _staticListValueConfig.Values;
    // An empty list gives 0, because front() on an empty vector is undefined.
    if (values.empty()) {
        return 0;
    }
    // An entry asked for outside the list gives the first.
    return at >= 0 && at < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(at)] : values.front();
}

bool QADebugValueGroup::RangeIsSound() const {
    // std::clamp is undefined when its lower bound is above its upper one, so SetValue, Add and
    // Reduce ask here before they call Clamp.
    if (_progressiveValueConfig.Min > _progressiveValueConfig.Max) {
        tivra::Log::Error("QADebugValueGroup: Min is above Max, the value stays");
        return false;
    }
    return true;
}

float QADebugValueGroup::Clamp(float v) const {
    return std::clamp(v, _progressiveValueConfig.Min, _progressiveValueConfig.Max);
}

void QADebugValueGroup::SetValue(float v, bool notify) {
    _hasInitializeValues = true;
    if (_valueType == EValueChange::StaticList) {
        const std::vector<float>& values = _staticListValueConfig.Values;
        const auto at = std::find(values.begin(), values.end(), v);
        _index = at == values.end() ? -1 : static_cast<int>(at - values.begin());
        value = v;
    } else {
        if (!RangeIsSound()) {
            return;
        }
        value = Clamp(v);
    }
    Refresh();
    if (notify) {
        OnValueChange.Raise(value);
    }
}

void QADebugValueGroup::Add() {
    _hasInitializeValues = true;
    if (_valueType == EValueChange::StaticList) {
        const int count = static_cast<int>(_staticListValueConfig.Values.size());
        // With three entries, index 2 goes to (2 + 1) % 3 = 0. From -1, a value that is not in the
        // list, the step lands on entry 0. An empty list skips the modulo, which would divide by
        // zero.
        _index = count > 0 ? (_index + 1) % count : 0;
        value = ListEntry(_index);
    } else {
        if (!RangeIsSound()) {
            return;
        }
        // At a Max of 100 a step of 1 gives Clamp(101) = 100, and the event is raised all the
        // same. A typed 150 also comes back to 100 at the next step.
        value = Clamp(value + _progressiveValueConfig.ValueChange);
    }
    Refresh();
    OnValueChange.Raise(value);
}

void QADebugValueGroup::Reduce() {
    _hasInitializeValues = true;
    if (_valueType == EValueChange::StaticList) {
        const int count = static_cast<int>(_staticListValueConfig.Values.size());
        // Index 0 is handled apart because (0 - 1) % 3 is -1 in C++, not the last index 2.
        _index = count == 0 ? 0 : _index == 0 ? count - 1 : (_index - 1) % count;
        value = ListEntry(_index);
    } else {
        if (!RangeIsSound()) {
            return;
        }
        value = Clamp(value - _progressiveValueConfig.ValueChange);
    }
    Refresh();
    OnValueChange.Raise(value);
}

void QADebugValueGroup::Submit(const std::string& text) {
    float typed = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [at, error] = std::from_chars(begin, end, typed);
    // The whole text must be one finite number. "12a" stops short of the end, and "inf" and "nan"
    // do parse but fail the finite check.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(typed)) {
        Refresh();
        return;
    }
    _hasInitializeValues = true;
    value = typed;
    if (_valueType == EValueChange::StaticList) {
        const std::vector<float>& values = _staticListValueConfig.Values;
        const auto found = std::find(values.begin(), values.end(), typed);
        _index = found == values.end() ? -1 : static_cast<int>(found - values.begin());
    }
    Refresh();
    OnValueChange.Raise(value);
}

std::string QADebugValueGroup::Text() const {
    if (_useLabels) {
        for (const LabelMap& entry : _labelMap) {
            // Labels are keyed by whole numbers: 1 finds its label, while 1.5 matches none and is
            // shown through _format.
            if (std::fabs(static_cast<float>(entry.Value) - value) < 1e-4f) {
                return entry.Label;
            }
        }
    }
    return tivra::Format(_format, value);
}

void QADebugValueGroup::Refresh() {
    if (auto* field = _input.TryGet()) {
        field->SetText(Text());
    }
}

void QADebugValueGroup::SetInteractable(bool on) {
    _interactable = on;
    if (auto* caption = _label.TryGet()) {
        caption->color = on ? kEnabledCaption : kDisabledCaption;
    }
    if (auto* field = _input.TryGet()) {
        field->interactable = on;
    }
    for (auto* button : {_reduceButton.TryGet(), _addButton.TryGet()}) {
        if (button) {
            button->interactable = on;
        }
    }
}

void QADebugValueGroup::SetValueColor(tivra::Color color) {
    if (auto* field = _input.TryGet(); field && field->textLabel.TryGet()) {
        field->textLabel->color = color;
    }
}

}  // namespace TivSuperTournament
