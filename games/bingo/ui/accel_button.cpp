/*
 * Turns pointer events on a touch area into one held state and reports its changes through
 * onAccelButtonActive. Both builders put the touch area and the button on one object, store the
 * reference and only then call Listen, which subscribes the handlers. Each handler sets or clears
 * one flag and leaves the rest to Refresh, which scales the face and reports only a change of the
 * combined state. Hiding and cancelling clear the same flags without going through Refresh.
 */
#include "games/bingo/ui/accel_button.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/input_forwarder.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

namespace {
constexpr float kPressedScale = 0.92f;
}  // namespace

AccelButton* AccelButton::Build(tivra::Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset,
                                tivra::Vec2 size, const tivra::BoxLook& look, const std::string& caption,
                                float textSize, tivra::Color textColor) {
    tivra::Ui b = parent.Child(name);
    b.At(anchor, offset, size);
    auto* area = b.Object()->AddComponent<Tivra3PrimeLoteria::InputForwarder>();
    auto* button = b.Object()->AddComponent<AccelButton>();
    button->InputForwarder = tivra::Ref(area);
    tivra::Ui face = b.Child("Face");
    face.Fill();
    auto* box = face.Object()->AddComponent<tivra::RoundedBox>();
    box->look = look;
    // The face shrinks while held, so it and its caption stay out of raycasts; the unscaled
    // parent's area takes the finger.
    box->raycastTarget = false;
    auto text = Tivra3PrimeCommon::TextLabel(face, "Label", caption, textSize, textColor, tivra::TextAlign::Center);
    text->style.autoSize = true;
    text->style.minSize = 15;
    text->style.family = "League Spartan";
    text->raycastTarget = false;
    button->face = tivra::Ref(face.Object());
    button->label = caption;
    button->Listen();
    return button;
}

// No face is made here, so the scaling steps find an empty reference and ControlLabel falls back
// to `label`.
AccelButton* AccelButton::BuildArea(tivra::Ui parent, const std::string& name, const std::string& label) {
    tivra::Ui b = parent.Child(name);
    b.Fill();
    auto* area = b.Object()->AddComponent<Tivra3PrimeLoteria::InputForwarder>();
    auto* button = b.Object()->AddComponent<AccelButton>();
    button->InputForwarder = tivra::Ref(area);
    button->label = label;
    button->Listen();
    return button;
}

// Without an area it returns with `listening` still false, so a later call can subscribe; once
// subscribed, a repeat call adds no second set of handlers.
void AccelButton::Listen() {
    Tivra3PrimeLoteria::InputForwarder* area = InputForwarder.TryGet();
    if (listening || !area) {
        return;
    }
    listening = true;
    area->PointerDown.Add(this, &AccelButton::OnPointerDown);
    area->PointerUp.Add(this, &AccelButton::OnPointerUp);
    area->BeginDrag.Add(this, &AccelButton::OnBeginDrag);
    area->EndDrag.Add(this, &AccelButton::OnEndDrag);
}

void AccelButton::OnPointerDown(tivra::PointerEvent&) {
    isPointerDown = true;
    Refresh();
}

void AccelButton::OnPointerUp(tivra::PointerEvent&) {
    isPointerDown = false;
    Refresh();
}

void AccelButton::OnBeginDrag(tivra::PointerEvent&) {
    isBeingDragged = true;
    Refresh();
}

void AccelButton::OnEndDrag(tivra::PointerEvent&) {
    isBeingDragged = false;
    Refresh();
}

void AccelButton::Refresh() {
    // Down, drag begins, up, drag ends gives true, true, true, false: four events, but only two
    // reports.
    const bool engaged = isPointerDown || isBeingDragged;
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(engaged ? kPressedScale : 1.0f);
    }
    if (engaged == isEngaged) {
        return;
    }
    // Stored before the callback runs, so if that call hides the button, OnDisable finds it
    // engaged and reports the release.
    isEngaged = engaged;
    if (onAccelButtonActive) {
        onAccelButtonActive(engaged);
    }
}

void AccelButton::OnAccelActivated() {
    if (isSingleClick && (isPointerDown || isBeingDragged)) {
        Owner().SetActive(false);
    }
}

// Unlike OnDisable, this reports false even when the button was not engaged.
void AccelButton::CancelAccel() {
    Owner().SetActive(true);
    isPointerDown = false;
    isBeingDragged = false;
    isEngaged = false;
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(1.0f);
    }
    if (onAccelButtonActive) {
        onAccelButtonActive(false);
    }
}

// Hidden by a single click or with its screen, the button lets go: a finger lifted over nothing never tells it.
void AccelButton::OnDisable() {
    isPointerDown = false;
    isBeingDragged = false;
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(1.0f);
    }
    // Hiding an idle button reports nothing.
    if (isEngaged) {
        isEngaged = false;
        if (onAccelButtonActive) {
            onAccelButtonActive(false);
        }
    }
}

// The caption on screen wins over the stored label, so a text changed after Build is the one
// returned.
std::string AccelButton::ControlLabel() const {
    if (const tivra::SceneObject* f = face.TryGet()) {
        if (const tivra::SceneObject* caption = f->Find("Label")) {
            if (const auto* text = caption->GetComponent<tivra::Label>()) {
                return text->Text();
            }
        }
    }
    return label.empty() ? Owner().Name() : label;
}

bool AccelButton::TakesTouchesNow() const {
    return tivra::TakesTouches(*this, true);
}

}  // namespace Tivra3PrimeLoteria
