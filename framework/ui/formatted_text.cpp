/*
 * Turns numbers and format arguments into label text, and counts a shown number toward a target.
 * Both UpdateText overloads end in Show, which formats the text and passes it to whichever of the
 * two labels exist. FormattedNumber holds the running value itself and pushes it through its
 * FormattedText at each step. It is enabled for the length of a count: SetTarget turns it on, and
 * the final step or a snap turns it off.
 */
#include "framework/ui/formatted_text.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"

namespace TivProto {

void FormattedText::OnValidate() {
    if (!textComp) {
        textComp = tivra::Ref<tivra::Label>(Owner().GetComponent<tivra::Label>());
    }
}

void FormattedText::UpdateText(float arg) {
    if (arg == lastarg) {
        return;
    }
    lastarg = arg;
    tivra::FormatArg value(arg);
    Show(&value, 1);
}

void FormattedText::UpdateText(const std::vector<tivra::FormatArg>& values) {
    Show(values.data(), values.size());
}

void FormattedText::Show(const tivra::FormatArg* args, size_t count) {
    std::string text;
    try {
        text = tivra::FormatList(format, args, count);
    } catch (const std::exception& error) {
        tivra::Log::Warning(std::string("FormattedText: ") + error.what());
        text = Owner().Name() + "-BAD FORMAT STRING";
    }
    SetText(text);
}

void FormattedText::SetText(const std::string& text) {
    if (tivra::Label* label = textComp.TryGet()) {
        label->SetText(text);
    }
    if (tivra::Label* label = tmpTextComp.TryGet()) {
        label->SetText(text);
    }
}

void FormattedNumber::OnCreate() {
    // Snapping here shows the starting number and, with scaling on, records the resting scale
    // before a count can enlarge it.
    SetTarget(currentTarget, true);
}

void FormattedNumber::SetTarget(float target, bool snap) {
    currentTarget = target;
    timeAccum = 0;
    if (Pattern == EPattern::Smooth && !snap) {
        counting = true;
        SetEnabled(true);
        if (AdjustScaleWhileActive) {
            Owner().SetLocalScale(baseScale * scaleWhileActive);
        }
        return;
    }
    currentValue = target;
    Show();
    SetEnabled(false);
    if (AdjustScaleWhileActive) {
        // A snap during a count ends the enlargement; otherwise the resting scale is the current one.
        if (counting) {
            Owner().SetLocalScale(baseScale);
        } else {
            baseScale = Owner().LocalScale();
        }
    }
    // Cleared last, since the scale branch above must know whether a count was running.
    counting = false;
}

void FormattedNumber::OnUpdate() {
    if (!counting) {
        return;
    }
    timeStrideAccum += tivra::Time::DeltaTime();
    if (timeStrideAccum <= TimeStride) {
        return;
    }
    float f = ProtoUtility::ProgressiveLerpCurve(timeAccum, &AnimationCurve, timeStrideAccum, Duration);
    // The step is a share of the gap still left: from 0 toward 100, steps of 0.25 and then 0.5
    // show 25 and 62.5. An f of 1 or more closes the whole gap.
    float step = f < 0 ? 0 : (f > 1 ? 1 : f);
    currentValue += (currentTarget - currentValue) * step;
    Show();
    timeStrideAccum = 0;
    if (f >= 1) {
        if (AdjustScaleWhileActive) {
            Owner().SetLocalScale(baseScale);
        }
        counting = false;
        SetEnabled(false);
    }
}

void FormattedNumber::Show() {
    if (FormattedText* text = formattedTextComp.TryGet()) {
        text->UpdateText(currentValue);
    }
}

}  // namespace TivProto
