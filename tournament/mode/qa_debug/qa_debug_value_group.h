#pragma once
// One numeric field of the test console: a caption, a typed value and minus and plus buttons. The value either
// steps through a range (clamped by the buttons, kept as typed) or walks a fixed list, wrapping at both ends.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class Label;
class TextInput;
}  // namespace tivra

namespace TivSuperTournament {

class QADebugValueGroup : public tivra::Component {
public:
    enum class EValueChange { Progressive = 0, StaticList = 1 };
    struct ProgressiveValueConfig {
        float InitialValue = 0;
        float Min = 0;
        float Max = 100;
        float ValueChange = 1;
    };
    struct StaticListValueConfig {
        int InitialIndex = 0;
        std::vector<float> Values;
    };
    struct LabelMap {
        int Value = 0;
        std::string Label;
    };

    static constexpr tivra::Color kEnabledCaption{0.0745f, 0.0745f, 0.0745f, 1};
    static constexpr tivra::Color kDisabledCaption{0.462f, 0.462f, 0.462f, 1};

    tivra::Ref<tivra::Label> _label;
    tivra::Ref<tivra::TextInput> _input;
    tivra::Ref<tivra::Button> _reduceButton, _addButton;
    std::string _format = "{0}";
    EValueChange _valueType = EValueChange::Progressive;
    ProgressiveValueConfig _progressiveValueConfig;
    StaticListValueConfig _staticListValueConfig;
    bool _useLabels = false;
    std::vector<LabelMap> _labelMap;

    tivra::Event<float> OnValueChange;

    float Value() const { return value; }
    int Index() const { return _index; }
    bool Interactable() const { return _interactable; }
    // A value from outside: a list value keeps itself and finds its place (-1 when absent), a range value is
    // clamped; listeners hear of it only when `notify`.
    void SetValue(float v, bool notify);
    void Add();
    void Reduce();
    // A typed number becomes the value as typed; anything else puts the shown text back.
    void Submit(const std::string& text);
    void SetInteractable(bool on);
    void SetValueColor(tivra::Color color);
    // What the field shows for its value.
    std::string Text() const;

protected:
    void OnStart() override;

private:
    float ListEntry(int at) const;
    // False, with an error, for a range whose Min is above its Max.
    bool RangeIsSound() const;
    float Clamp(float v) const;
    void Refresh();
    float value = 0;
    int _index = 0;
    bool _interactable = true;
    bool _hasInitializeValues = false;
};

}  // namespace TivSuperTournament
