#pragma once
// A label filled from a format text ("{0}", "{0:N0}", "Score: {0}") and a number label that counts smoothly to
// a new target.

#include <limits>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"

namespace TivProto {

class FormattedText : public tivra::Component {
public:
    tivra::Ref<tivra::Label> textComp;
    tivra::Ref<tivra::Label> tmpTextComp;
    std::string format = "{0}";
    float lastarg = std::numeric_limits<float>::infinity();

    // Skipped when the number is the one shown (not-a-number always shows).
    void UpdateText(float arg);
    void UpdateText(const std::vector<tivra::FormatArg>& values);
    void SetText(const std::string& text);
    // Takes the labels of its own object.
    void OnValidate();

private:
    void Show(const tivra::FormatArg* args, size_t count);
};

class FormattedNumber : public tivra::Component {
public:
    enum class EPattern { Instant = 0, Smooth = 1 };

    tivra::Ref<FormattedText> formattedTextComp;
    bool AdjustScaleWhileActive = false;
    tivra::Vec3 baseScale{1, 1, 1};
    float scaleWhileActive = 1.2f;
    EPattern Pattern = EPattern::Smooth;
    float currentValue = 0;
    float currentTarget = 0;
    float timeAccum = 0;
    float timeStrideAccum = 0;
    float TimeStride = 0;
    float Duration = 1;
    tivra::AnimationCurve AnimationCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // Counts toward the target, or jumps to it (snap, or the Instant pattern).
    void SetTarget(float target, bool snap);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Show();
    bool counting = false;
};

}  // namespace TivProto
