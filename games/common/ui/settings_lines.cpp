#include "games/common/ui/settings_lines.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/layout/family_growth.h"
#include "games/common/ui/labels.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

using tivra::Ui;

Ui SettingsPanel(Ui canvas, const std::string& name, float width) {
    Ui panel = canvas.Modal(name);
    panel.At({0.5f, 0.5f}, {0, 0}, {width, 600});
    panel.Column({.gap = SettingsLook::kGap, .padding = SettingsLook::kPadding});
    auto* fit = panel.Object()->Parent()->AddComponent<FitPanel>();
    fit->panel = tivra::Ref<tivra::SceneObject>(panel.Object());
    return panel;
}

tivra::Ref<tivra::Label> SettingsTitle(Ui panel, const std::string& text) {
    auto title = panel.Title(text);
    title->style.size = SettingsLook::kTitleSize;
    return title;
}

tivra::Ref<tivra::Label> SettingsBody(Ui panel, const std::string& text) {
    auto body = panel.Text(text, SettingsLook::kBodySize);
    body->style.align = tivra::TextAlign::Center;
    return body;
}

namespace {

// The volume lines of one panel share where the switch's caption ends and the slider starts, so that their sliders
// stand one under the other; a caption too long for its room moves that point right on every line of the panel.
class VolumeLineColumn : public tivra::Component {
public:
    static constexpr float kSwitchRoom = 184;  // of the line's width: the box, the caption's room and a gap
    static constexpr float kSliderInset = 230;
    static constexpr float kSliderStart = 190;
    static constexpr float kCaptionGap = 8;

    float extra = 0;
    std::vector<std::pair<tivra::Ref<tivra::SceneObject>, tivra::Ref<tivra::SceneObject>>> lines;

    void Add(tivra::SceneObject& left, tivra::SceneObject& right, float captionRoom) {
        lines.emplace_back(tivra::Ref<tivra::SceneObject>(&left), tivra::Ref<tivra::SceneObject>(&right));
        extra = std::max(extra, captionRoom - kSwitchRoom);
        for (auto& [switchPart, volumePart] : lines) {
            if (auto* r = switchPart ? switchPart.TryGet()->GetComponent<tivra::RectTransform>() : nullptr) {
                r->Stretch(0, 0, kSliderInset - extra, 0);
            }
            if (auto* r = volumePart ? volumePart.TryGet()->GetComponent<tivra::RectTransform>() : nullptr) {
                r->Stretch(kSliderStart + extra, 4, 16, 4);  // the bar ends a little inside the panel, the knob with it
            }
        }
    }
};

// The room a switch's caption takes on one line: the box, its gap and the caption in its own style.
float CaptionRoom(const tivra::Toggle& toggle) {
    const tivra::SceneObject* text = toggle.Owner().Find("Label");
    const auto* label = text ? text->GetComponent<tivra::Label>() : nullptr;
    if (!label) {
        return 0;
    }
    // The caption's left edge inside the switch (its box and a gap): its rectangle's lower-left offset.
    const auto* rect = text->GetComponent<tivra::RectTransform>();
    const float indent = rect ? rect->anchoredPosition.x - rect->sizeDelta.x * rect->pivot.x : 0;
    return indent + tivra::MeasureText(label->Text(), label->style).x + VolumeLineColumn::kCaptionGap;
}

}  // namespace

tivra::Ref<tivra::Slider> VolumeLine(Ui panel, const std::string& caption, tivra::Ref<tivra::Toggle>& toggle) {
    Ui line = panel.Child(caption + "Line");
    line.Height(SettingsLook::kLineHeight);
    Ui left = line.Child("Switch");
    left.Column({.fit = false});
    toggle = left.Toggle(caption, true);
    Ui right = line.Child("Volume");
    right.Column({.fit = false});
    auto slider = right.Slider(0, 1, 1);
    slider->label = caption + " volume";
    auto* column = panel.Object()->GetComponent<VolumeLineColumn>();
    if (!column) {
        column = panel.Object()->AddComponent<VolumeLineColumn>();
    }
    column->Add(*left.Object(), *right.Object(), CaptionRoom(*toggle));
    return slider;
}

tivra::Ref<tivra::Label> PauseClock(Ui parent, const std::string& caption) {
    TextLabel(parent, "Caption", caption, 15, tivra::Color(1, 1, 1, 0.7f), tivra::TextAlign::Center)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 56, 0, 0);
    Ui value = parent.Child("Value");
    value.Rect().Stretch(0, 0, 0, 26);
    return BigNumber(value, "Time", "0:00", SettingsLook::kClockSize, tivra::Color::White(),
                     tivra::Color::Hex(0xdfe7ff), tivra::TextAlign::Center);
}

tivra::Ref<tivra::Label> BuildLine(Ui panel) {
    auto label = panel.Text("", 13);
    label->style.align = tivra::TextAlign::Center;
    // One line whatever the build's name: a longer name shrinks the text rather than moving the panel's rows.
    label->style.wrap = false;
    label->style.autoSize = true;
    label->style.minSize = 7;
    label->color = tivra::Color(1, 1, 1, 0.45f);
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        label->SetText("Build: " + sdk->GetBuildHash());
    }
    return label;
}

void FitPanel::OnLateUpdate() {
    tivra::SceneObject* p = panel.TryGet();
    auto* screen = Owner().GetComponent<tivra::RectTransform>();
    auto* rect = p ? p->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !screen) {
        return;
    }
    const tivra::Vec2 size = rect->Rect().Size();
    const tivra::Vec2 room = screen->Rect().Size() - tivra::Vec2(2 * margin);
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    float most = wide ? std::max(1.0f, wideGrowth) : 1.0f;
    if (uprightAsFamily && !wide) {
        most = FamilyGrowth(Owner().GetComponentInParent<tivra::Canvas>());
    }
    float scale = 1;
    if (size.x > 0 && size.y > 0) {
        scale = std::min({most, room.x / size.x, room.y / size.y});
    }
    scale = std::max(scale, 0.1f);
    if (clearBelow) {
        scale = KeepBelow(*screen, *rect, scale);
    }
    p->SetLocalScale(scale * entranceScale);
}

float FitPanel::KeepBelow(tivra::RectTransform& screen, tivra::RectTransform& rect, float scale) {
    const std::optional<float> line = clearBelow();
    rect.anchoredPosition.y = 0;
    const tivra::RectF room = screen.Rect();
    const float height = rect.Rect().Size().y;
    if (!line || height <= 0) {
        return scale;
    }
    constexpr float kGap = 8;  // between the line and the panel's top
    const float top = screen.ScreenToLocal({0, *line}).y - kGap;
    const float bottom = room.y + margin;
    const float middle = room.y + room.height / 2;
    if (middle + height * scale / 2 <= top) {
        return scale;  // the centred panel stands clear already
    }
    if (top - bottom < height * scale) {
        scale = std::max(0.1f, (top - bottom) / height);
    }
    // As high as the line allows, and no lower than the room's foot.
    rect.anchoredPosition.y = std::max(top - height * scale / 2, bottom + height * scale / 2) - middle;
    return scale;
}

}  // namespace Tivra3PrimeCommon
