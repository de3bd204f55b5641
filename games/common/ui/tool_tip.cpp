/*
 * Opens, places, fits and closes one pooled hint bubble, and builds its object tree in code.
 * OpenToolTip sets the text, turns the bubble toward its target and arms the countdown; after that
 * the tick counts down while the late tick slides the frame's holder back inside the parent. The
 * despawn runs CloseToolTip for the closing animation and the callback, and IsTransitionOutDone
 * tells when that animation has ended. Since the object is reused, each opening must undo what the
 * last one left in scales, pivot, arrow and holder.
 */
#include "games/common/ui/tool_tip.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

using tivra::Vec2;

namespace {

// Shared by the closing clip's length and its curves, so that scale and alpha reach their last
// values just as the clip ends.
constexpr float kCloseSeconds = 0.18f;

// The centre of a target in its parent's screen pixels: an interface element by its rectangle, anything else
// through the camera.
bool ScreenPoint(tivra::SceneObject& target, const tivra::Camera* camera, Vec2& out) {
    if (auto* rect = target.GetComponent<tivra::RectTransform>()) {
        const tivra::RectF r = rect->ScreenRect();
        out = {r.x + r.width / 2, r.y + r.height / 2};
        return true;
    }
    if (camera) {
        out = camera->WorldToScreen(target.Position());
        return true;
    }
    // With neither a rectangle nor a camera `out` stays unset, and OpenToolTip leaves the bubble
    // where it was.
    return false;
}

}  // namespace

Vec2 UIToolTip::ArrowAt(const tivra::SceneObject& arrow) {
    if (const auto* rect = arrow.GetComponent<tivra::RectTransform>()) {
        return rect->anchoredPosition;
    }
    return {arrow.LocalPosition().x, arrow.LocalPosition().y};
}

// Takes the same branch as ArrowAt, so a position read there can be written back here unchanged;
// without a rectangle the arrow keeps its depth.
void UIToolTip::PlaceArrow(tivra::SceneObject& arrow, Vec2 at) {
    if (auto* rect = arrow.GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = at;
    } else {
        arrow.SetLocalPosition({at.x, at.y, arrow.LocalPosition().z});
    }
}

// An unset label reads as empty text, which Adjust, CloseToolTip and IsTransitionOutDone treat as
// a bubble with nothing to show.
std::string_view UIToolTip::Text() const {
    const tivra::Label* label = txt_ToolTip.TryGet();
    return label ? std::string_view(label->Text()) : std::string_view();
}

void UIToolTip::OnCreate() {
    PoolObject::OnCreate();
    LateTick.Add(this, [this](float delta) { Adjust(delta); });
    Tick.Add(this, [this](float delta) { CloseRoutine(delta); });
    // Hung on the despawn itself, so neither the close button nor the countdown has to call
    // CloseToolTip.
    DespawnStart.Add(this, [this] { CloseToolTip(); });
    if (tivra::Button* button = closeToolTipButton.TryGet()) {
        button->onClick.Add(this, [this] { Despawn(); });
    }
    // The bubble is its own way out: this entry is what gets IsTransitionOutDone asked during a
    // despawn.
    transitionsOutComponents = {tivra::Ref<TivProto::PooledComponent>(this)};
}

void UIToolTip::OpenToolTip(tivra::SceneObject* target, const std::string& text, float autoCloseTime, Vec2 localOffset,
                            std::function<void()> onClose, bool pointUp, std::function<bool()> earlyClose) {
    OpenToolTip(target, text, autoCloseTime, localOffset, std::move(onClose),
                pointUp ? ToolTipSide::Below : ToolTipSide::Above, std::move(earlyClose));
}

// Empty text skips the placing and the opening trigger, but the countdown and both callbacks are
// still set, so such a bubble closes like any other. Opening again before a close replaces the
// earlier close callback without running it.
void UIToolTip::OpenToolTip(tivra::SceneObject* target, const std::string& text, float autoCloseTime, Vec2 localOffset,
                            std::function<void()> onClose, ToolTipSide openSide, std::function<bool()> earlyClose) {
    side = openSide;
    const bool pointUp = side == ToolTipSide::Below;
    const bool beside = side == ToolTipSide::Left || side == ToolTipSide::Right;
    const float across = side == ToolTipSide::Left ? -1.0f : 1.0f;
    tivra::SceneObject* parent = Owner().Parent();
    // Looked up at each opening, since a reused bubble may hang under another parent. Without a
    // rectangle there the bubble is not placed and Adjust does nothing.
    parentRect = tivra::Ref<tivra::RectTransform>(parent ? parent->GetComponent<tivra::RectTransform>() : nullptr);
    if (tivra::Label* label = txt_ToolTip.TryGet()) {
        label->SetText(text);
    }
    if (options.hideWithoutText) {
        for (tivra::SceneObject* o : {obj_ToolTipFrame ? &obj_ToolTipFrame->Owner() : nullptr, obj_Mirror.TryGet()}) {
            if (o) {
                // Set both ways, so a bubble hidden by an empty text shows again at its next
                // opening with one.
                o->SetActive(!text.empty());
            }
        }
    }
    if (!text.empty()) {
        const float flip = pointUp ? -1.0f : 1.0f;
        // Beside its target the arrow moves to the frame's side and the frame hangs from its middle edge; a pooled
        // bubble that stood beside its last target takes its template's arrow and pivot back.
        tivra::SceneObject* arrow = arrowObject.TryGet();
        tivra::RectTransform* frame = obj_ToolTipFrame.TryGet();
        // Saved only on the change to a side placing. A second side opening in a row would
        // otherwise store the moved arrow and pivot as the template's own.
        if (beside && !placedBeside) {
            abovePivot = frame ? frame->pivot : Vec2(0.5f, 0);
            aboveArrow = arrow ? ArrowAt(*arrow) : Vec2(0, 26);
        }
        if (beside) {
            if (arrow) {
                // An arrow at (0, 26) goes to (-26, 0) for Left and (26, 0) for Right: between the
                // target and the frame, whose holder stands at 33 on the same side.
                PlaceArrow(*arrow, {across * std::fabs(aboveArrow.y), 0});
            }
            if (frame) {
                // The pivot lies on the edge facing the target, so the frame extends away from it.
                frame->pivot = {side == ToolTipSide::Left ? 1.0f : 0.0f, 0.5f};
            }
        } else if (placedBeside) {
            if (arrow) {
                PlaceArrow(*arrow, aboveArrow);
            }
            if (frame) {
                frame->pivot = abovePivot;
            }
        }
        placedBeside = beside;
        if (beside) {
            // A side bubble is never turned over, so the flip of an earlier opening below a target
            // is taken back here.
            for (tivra::SceneObject* o : {obj_Mirror.TryGet(), txt_ToolTip ? &txt_ToolTip->Owner() : nullptr}) {
                if (o) {
                    o->SetLocalScale(tivra::Vec3(1));
                }
            }
        } else if (options.frameTurnsWithArrow) {
            // The mirror turns the arrow and the frame over; the text under it turns back to stay upright.
            for (tivra::SceneObject* o : {obj_Mirror.TryGet(), txt_ToolTip ? &txt_ToolTip->Owner() : nullptr}) {
                if (o) {
                    tivra::Vec3 s = o->LocalScale();
                    // Only the y scale is replaced; a template's own x and z scale stay.
                    o->SetLocalScale({s.x, flip, s.z});
                }
            }
        } else {
            if (tivra::SceneObject* mirror = obj_Mirror.TryGet()) {
                mirror->SetLocalScale({1, flip, 1});
            }
            if (tivra::Label* label = txt_ToolTip.TryGet()) {
                label->Owner().SetLocalScale(tivra::Vec3(1));
            }
        }
        Trigger("openToolTip");
        auto* self = Owner().GetComponent<tivra::RectTransform>();
        tivra::RectTransform* area = parentRect.TryGet();
        const tivra::Camera* sees = camera.TryGet();
        if (!sees && options.mainCameraByDefault) {
            sees = tivra::Camera::Main();
        }
        Vec2 screen;
        if (self && area && target && ScreenPoint(*target, sees, screen)) {
            // From screen pixels to the parent's own space, around its pivot.
            const Vec2 local = area->ScreenToLocal(screen);
            // With both anchors on the parent's pivot, the anchored position counts from the same
            // origin as `local`.
            self->anchorMin = self->anchorMax = area->pivot;
            // The vertical offset is negated below the target, so one value leads away from it
            // either way: 10 raises a bubble above by 10 and lowers one below by 10.
            self->anchoredPosition = local + Vec2(localOffset.x, pointUp ? -localOffset.y : localOffset.y);
        }
        if (tivra::SceneObject* holder = obj_ToolTipFrameHolder.TryGet()) {
            // A frame that turns with the arrow keeps +33 even below its target: under a mirror
            // with a y scale of -1 that lands at -33.
            holderBase = beside ? tivra::Vec3(across * 33, 0, 0)
                                : tivra::Vec3(0, options.frameTurnsWithArrow || !pointUp ? 33.0f : -33.0f, 0);
            // This drops the shift left by the last opening; holderBase stays as the point from
            // which Adjust measures.
            holder->SetLocalPosition(holderBase);
        }
    }
    if (earlyClose) {
        earlyCloseReason = std::move(earlyClose);
    } else {
        // Replaces the condition of the last opening, which would otherwise close this one.
        earlyCloseReason = [] { return false; };
    }
    onCloseAction = std::move(onClose);
    closeTime = autoCloseTime;
    routineRunning = true;
}

// The name is stored before the branch because the path without an animator picks its scale from
// it: 1 when open, 0.85 when closed.
void UIToolTip::Trigger(const char* name) {
    lastTrigger = name;
    if (tivra::Animator* a = animator.TryGet()) {
        a->SetTrigger(name);
    } else {
        Owner().SetLocalScale(lastTrigger == "openToolTip" ? tivra::Vec3(1) : tivra::Vec3(0.85f, 0.85f, 1));
    }
}

// The time is tested before it is reduced: from 1 second at ticks of 0.5 it falls to 0.5, then to
// 0, and the third tick closes. Until that tick IncreaseCloseTimeTo can still extend it.
void UIToolTip::CloseRoutine(float delta) {
    if (!routineRunning) {
        return;
    }
    if (closeTime <= 0 || (earlyCloseReason && earlyCloseReason())) {
        // Cleared first, so later ticks during the closing animation do not start the despawn
        // again.
        routineRunning = false;
        PoolDespawnStart();
        return;
    }
    closeTime -= delta;
}

// Sets the time left from now and never shortens it: with 2 seconds left, 5 gives 5 and 1 leaves
// 2. It does not restart a countdown that has ended.
void UIToolTip::IncreaseCloseTimeTo(float newCloseTime) {
    if (newCloseTime > closeTime) {
        closeTime = newCloseTime;
    }
}

void UIToolTip::CloseToolTip() {
    routineRunning = false;
    if (!Text().empty()) {
        Trigger("closeToolTip");
    }
    if (onCloseAction) {
        // Moved out and emptied before the call, so the callback runs once, and one that opens the
        // bubble again does not have its new callback wiped.
        std::function<void()> action = std::move(onCloseAction);
        onCloseAction = {};
        action();
    }
}

// Measures in screen pixels and moves the holder in its own units, with `perPoint` as the rate
// between them.
void UIToolTip::Adjust(float) {
    tivra::RectTransform* frame = obj_ToolTipFrame.TryGet();
    tivra::RectTransform* area = parentRect.TryGet();
    tivra::SceneObject* holder = obj_ToolTipFrameHolder.TryGet();
    if (Text().empty() || !frame || !area || !holder) {
        return;
    }
    // A frame 330 units wide that covers 660 pixels gives 2. A frame without width gives 0 and is
    // skipped, as the shifts below divide by this.
    const float perPoint = frame->Rect().width > 0 ? frame->ScreenRect().width / frame->Rect().width : 0;
    if (perPoint <= 0) {
        return;
    }
    // Measured from where the frame would stand unshifted, so that a layout that lagged a frame behind the
    // opening leaves no shift behind.
    const bool beside = side == ToolTipSide::Left || side == ToolTipSide::Right;
    tivra::Vec3 at = holder->LocalPosition();
    tivra::RectF f = frame->ScreenRect();
    // Takes the present shift out again: 20 units at 2 pixels each move the measured edge back by
    // 40. The shift is thus found afresh each time and cannot pile up.
    f.x -= (at.x - (beside ? holderBase.x : 0)) * perPoint;
    const tivra::RectF p = area->ScreenRect();
    float shift = 0;
    if (f.x < p.x) {
        shift = p.x - f.x;
    }
    // For a parent from 0 to 300 and a frame of 330 at -10, the left edge asks for 10. By default
    // that stands; with widerKeepsRightEdge it becomes -20, so the frame ends at 300.
    if ((shift == 0 || options.widerKeepsRightEdge) && f.x + shift + f.width > p.x + p.width) {
        shift = (p.x + p.width) - (f.x + f.width);
    }
    at.x = (beside ? holderBase.x : 0) + shift / perPoint;
    // Above or below a target only x is corrected, and the holder keeps the height set at the
    // opening.
    if (beside) {
        // Beside its target the frame is centred on the target's height: kept inside the parent's bottom first,
        // then its top.
        f.y -= (at.y - holderBase.y) * perPoint;
        float lift = 0;
        if (f.y < p.y) {
            lift = p.y - f.y;
        } else if (f.y + f.height > p.y + p.height) {
            lift = (p.y + p.height) - (f.y + f.height);
        }
        at.y = holderBase.y + lift / perPoint;
    }
    holder->SetLocalPosition(at);
}

// Without text, an animator or an active object no closing animation plays, so waiting for one
// would hold up the despawn for good.
bool UIToolTip::IsTransitionOutDone() {
    tivra::Animator* a = animator.TryGet();
    if (Text().empty() || !a || !a->Owner().ActiveInHierarchy()) {
        return true;
    }
    // The state is checked by name because the opening clip, too, can have run to its end before
    // the closing trigger takes effect.
    return a->IsInState("closeToolTip") && !a->IsInTransition() && a->NormalizedTime() >= 1;
}

// Receives the "alpha" tracks of MakeController; the property counts as handled even when no group
// is set.
bool UIToolTip::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = value;
    }
    return true;
}

// The clip names must match the strings given to Trigger and the state that IsTransitionOutDone
// waits for.
std::shared_ptr<tivra::AnimatorController> UIToolTip::MakeController() {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    // Grows from 0.6 past full size to 1.06 at 0.14 seconds, then settles at 1.
    AnimationCurve grow({{0, 0.6f, 0, 0}, {0.14f, 1.06f, 0, 0}, {0.2f, 1, 0, 0}});
    auto open = std::make_shared<tivra::AnimationClip>();
    open->name = "openToolTip";
    open->length = 0.2f;
    open->Track("", AnimatedProperty::ScaleX, grow)
        .Track("", AnimatedProperty::ScaleY, grow)
        .Track("", "alpha", AnimationCurve::Linear(0, 0, 0.1f, 1));
    AnimationCurve shrink = AnimationCurve::Linear(0, 1, kCloseSeconds, 0.8f);
    auto close = std::make_shared<tivra::AnimationClip>();
    close->name = "closeToolTip";
    close->length = kCloseSeconds;
    close->Track("", AnimatedProperty::ScaleX, shrink)
        .Track("", AnimatedProperty::ScaleY, shrink)
        .Track("", "alpha", AnimationCurve::Linear(0, 1, kCloseSeconds, 0));
    return tivra::AnimatorController::Triggered({open, close}, "openToolTip");
}

tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent, const ToolTipOptions& options,
                                 tivra::Ref<tivra::Camera> camera) {
    tivra::Ui root(parent->CreateChild("ToolTip"));
    root.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* tip = root.Object()->AddComponent<UIToolTip>();
    tip->options = options;
    tip->group = root.Add<tivra::CanvasGroup>();
    tip->camera = camera;
    auto* animator = root.Object()->AddComponent<tivra::Animator>();
    animator->controller = UIToolTip::MakeController();
    // Unscaled time lets the closing clip reach its end while game time stands still; the despawn
    // waits for that end.
    animator->unscaledTime = true;
    tip->animator = tivra::Ref(animator);

    tivra::Ui mirror = root.Child("Mirror");
    mirror.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    tip->obj_Mirror = tivra::Ref(mirror.Object());
    tivra::Ui arrow = mirror.Child("Arrow");
    arrow.At({0.5f, 0.5f}, {0, 26}, {options.arrowSize, options.arrowSize});
    arrow.Box({.top = options.arrow, .bottom = options.arrow, .radius = 3});
    // A square of 24 turned by 45 degrees reaches about 17 from its centre at 26, so its upper
    // corner, near 43, overlaps the frame, which starts at 33 once opened.
    arrow.Object()->SetLocalRotation(tivra::AngleAxis(45, tivra::Vec3(0, 0, 1)));
    tip->arrowObject = tivra::Ref(arrow.Object());
    tivra::Ui holder = mirror.Child("FrameHolder");
    holder.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    tip->obj_ToolTipFrameHolder = tivra::Ref(holder.Object());
    tivra::Ui frame = holder.Child("Frame");
    frame.At({0.5f, 0.5f}, {0, 0}, options.frameSize);
    // The pivot on the bottom edge makes the frame rise from its holder, whatever its height.
    frame.Rect().pivot = {0.5f, 0};
    frame.Box({.top = options.frameTop,
               .bottom = options.frameBottom,
               .radius = 18,
               .borderWidth = 2.5f,
               .border = options.frameBorder,
               .shadow = true});
    tip->obj_ToolTipFrame = tivra::Ref(&frame.Rect());
    if (options.closeButton) {
        tip->closeToolTipButton = frame.Add<tivra::Button>();
        tip->closeToolTipButton->label = "Close hint";
    }
    // The text starts empty, so Adjust leaves the frame alone until an opening sets one.
    tip->txt_ToolTip =
        TextLabel(frame, "Text", "", options.textSize, options.text, tivra::TextAlign::Center, options.textWeight);
    // The default insets of 14 and 8 leave 302 by 94 for the text in a frame of 330 by 110.
    tip->txt_ToolTip->Owner().GetComponent<tivra::RectTransform>()->Stretch(options.textInset.x, options.textInset.y,
                                                                            options.textInset.x, options.textInset.y);
    return root.Object();
}

}  // namespace Tivra3PrimeCommon
