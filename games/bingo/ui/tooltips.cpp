/*
 * Shows tooltip bubbles that follow a target, and moves a finger picture along with a press.
 * TooltipManager::OpenToolTip picks the orientation's prefab, spawns a bubble from the pool and
 * hands it the spec; the bubble copies the spec and works from that copy. On a late tick it is
 * placed at its target, its arrow is slid, the whole is pushed back inside the parent and the
 * close timer advances, in that order. The start of a despawn runs CloseToolTip, which plays the
 * closing clip and calls OnClose. PointyFingerCursor shares no state with the bubbles.
 */
#include "games/bingo/ui/tooltips.h"

#include <algorithm>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::RectF;
using tivra::Vec2;
using EOrientation = UIToolTip::EOrientation;

namespace {

// Where a bubble stands from its target's point, how big it is, and which edge its arrow leaves from. The quick
// tips are the smaller bubbles of short messages.
enum class ArrowEdge { Bottom, Top, Right, Left };
// Offsets are measured from the target's point, with y upwards. `edge` is the side that faces the
// target, and arrowX undoes the frame's sideways shift so that the arrow stays at the target.
struct Shape {
    Vec2 frameAt;
    Vec2 size;
    float textSize;
    ArrowEdge edge;
    float arrowX;  // the arrow's place along a top or bottom edge, under the target
};

// AboveLeft puts the frame's middle at x -110 and the arrow at +110 within it, which is x 0, the
// target. Above, 84 tall at y 95, spans 53 to 137; Below spans -192 to -108. An orientation
// without a case gets Above, as in NameOf and TemplateFor.
Shape ShapeOf(EOrientation orientation) {
    const Vec2 big{360, 84}, quick{300, 70};
    switch (orientation) {
        case EOrientation::Below:
            return {{0, -150}, big, 18, ArrowEdge::Top, 0};
        case EOrientation::Left:
            return {{-230, 0}, big, 18, ArrowEdge::Right, 0};
        case EOrientation::Right:
            return {{230, 0}, big, 18, ArrowEdge::Left, 0};
        case EOrientation::AboveLeft:
            return {{-110, 95}, big, 18, ArrowEdge::Bottom, 110};
        case EOrientation::QT_Above:
            return {{0, 90}, quick, 16, ArrowEdge::Bottom, 0};
        case EOrientation::QT_AboveRight:
            return {{110, 90}, quick, 16, ArrowEdge::Bottom, -110};
        case EOrientation::QT_AboveLeft:
            return {{-110, 90}, quick, 16, ArrowEdge::Bottom, 110};
        case EOrientation::QT_BelowRight:
            return {{110, -140}, quick, 16, ArrowEdge::Top, -110};
        case EOrientation::QT_BelowLeft:
            return {{-110, -140}, quick, 16, ArrowEdge::Top, 110};
        case EOrientation::Above:
        default:
            return {{0, 95}, big, 18, ArrowEdge::Bottom, 0};
    }
}

const char* NameOf(EOrientation orientation) {
    switch (orientation) {
        case EOrientation::Below:
            return "ToolTip_Below";
        case EOrientation::Left:
            return "ToolTip_Left";
        case EOrientation::Right:
            return "ToolTip_Right";
        case EOrientation::AboveLeft:
            return "ToolTip_AboveLeft";
        case EOrientation::QT_Above:
            return "ToolTip_QT_Above";
        case EOrientation::QT_AboveRight:
            return "ToolTip_QT_AboveRight";
        case EOrientation::QT_AboveLeft:
            return "ToolTip_QT_AboveLeft";
        case EOrientation::QT_BelowRight:
            return "ToolTip_QT_BelowRight";
        case EOrientation::QT_BelowLeft:
            return "ToolTip_QT_BelowLeft";
        case EOrientation::Above:
        default:
            return "ToolTip_Above";
    }
}

// "openToolTip" grows the bubble in with a small overshoot; "closeToolTip" shrinks it away.
std::shared_ptr<tivra::AnimatorController> BubbleController() {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    static const std::shared_ptr<tivra::AnimatorController> kController = [] {
        // The scale goes from 0.5 to 1.06 at 0.14 seconds and settles at 1 at 0.2. The closing
        // clip ends at 0, so a reused bubble relies on this one to bring its scale back.
        const AnimationCurve grow({{0, 0.5f, 0, 0}, {0.14f, 1.06f, 0, 0}, {0.2f, 1, 0, 0}});
        auto open = std::make_shared<tivra::AnimationClip>();
        open->name = UIToolTip::kOpenToolTip;
        open->length = 0.2f;
        open->Track("", AnimatedProperty::ScaleX, grow).Track("", AnimatedProperty::ScaleY, grow);
        const AnimationCurve shrink = AnimationCurve::Linear(0, 1, 0.15f, 0);
        auto close = std::make_shared<tivra::AnimationClip>();
        close->name = UIToolTip::kCloseToolTip;
        close->length = 0.15f;
        close->Track("", AnimatedProperty::ScaleX, shrink).Track("", AnimatedProperty::ScaleY, shrink);
        return tivra::AnimatorController::Triggered({open, close}, UIToolTip::kOpenToolTip);
    }();
    return kController;
}

Vec2 Centre(RectF r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

// ---- the bubble

TivProto::PrefabPtr UIToolTip::MakeTemplate(EOrientation orientation) {
    // The root sits on the target, AnimatorRoot inside it scales and takes the shift of
    // KeepBubbleInside, and Frame carries the offset to the bubble. With separate objects, Place
    // and KeepBubbleInside write to different positions, and the bubble scales about the target's
    // point rather than its own middle. The orientation is captured by value because the builder
    // can run after this call has returned.
    return TivProto::MakePrefab(NameOf(orientation), [orientation](tivra::SceneObject* parent) {
        using namespace Style;
        const Shape shape = ShapeOf(orientation);
        tivra::Ui root(parent->CreateChild(NameOf(orientation)));
        root.At({0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* tip = root.Object()->AddComponent<UIToolTip>();
        tivra::Ui moved = root.Child("AnimatorRoot");
        moved.At({0.5f, 0.5f}, {0, 0}, {0, 0});
        tip->animatorRoot = tivra::Ref(&moved.Rect());
        auto* animator = moved.Object()->AddComponent<tivra::Animator>();
        animator->controller = BubbleController();
        animator->unscaledTime = true;
        tip->animator = tivra::Ref(animator);
        tivra::Ui frame = moved.Child("Frame");
        frame.At({0.5f, 0.5f}, shape.frameAt, shape.size);
        tip->obj_ToolTipFrame = tivra::Ref(&frame.Rect());
        // The arrow's zone runs along its edge, clear of the rounded corners; the arrow, drawn under the face,
        // shows its point beyond the edge.
        tivra::Ui zone = frame.Child("ArrowZone");
        // Leaves 24 units at each end, more than the face's corner radius of 18: 312 for the large
        // bubbles and 252 for the quick ones.
        const float span = shape.size.x - 48;
        switch (shape.edge) {
            case ArrowEdge::Bottom:
                zone.At({0.5f, 0}, {0, -2}, {span, 0});
                break;
            case ArrowEdge::Top:
                zone.At({0.5f, 1}, {0, 2}, {span, 0});
                break;
            case ArrowEdge::Right:
                // On the side edges the zone has no width, so SlideArrow's clamp leaves the arrow
                // at its middle.
                zone.At({1, 0.5f}, {2, 0}, {0, 0});
                break;
            case ArrowEdge::Left:
                zone.At({0, 0.5f}, {-2, 0}, {0, 0});
                break;
        }
        tip->arrowZone = tivra::Ref(&zone.Rect());
        tivra::Ui arrow = zone.Child("Arrow");
        arrow.At({0.5f, 0.5f}, {std::clamp(shape.arrowX, -span / 2, span / 2), 0}, {24, 24});
        tip->arrowImage = tivra::Ref<tivra::Graphic>(Box(arrow, {.top = Color::Hex(0xffe29a),
                                                                 .bottom = Color::Hex(0xffe29a),
                                                                 .radius = 3,
                                                                 .borderWidth = 3,
                                                                 .border = Color::Hex(0xb86a00)})
                                                         .TryGet());
        // An eighth of a turn, 45 degrees in radians, stands the square on its corner; its point
        // then reaches about 17 units from the middle instead of 12.
        arrow.Object()->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, 0.785398f)));
        tivra::Ui face = frame.Child("Face");
        face.Fill();
        Box(face,
            {.top = Color::Hex(0xfff6d8),
             .bottom = Color::Hex(0xffe29a),
             .radius = 18,
             .borderWidth = 3,
             .border = Color::Hex(0xb86a00),
             .shadow = true},
            true);
        tip->txt_ToolTip = Tivra3PrimeCommon::TextLabel(face.Child("Text").Fill(12), "Label", "", shape.textSize, kInk,
                                                        tivra::TextAlign::Center);
        tip->txt_ToolTip->style.autoSize = true;
        tip->txt_ToolTip->style.minSize = shape.textSize - 3;
        return root.Object();
    });
}

void UIToolTip::OnCreate() {
    PoolObject::OnCreate();
    // Added at creation rather than in OpenToolTip, so a bubble used again does not gather a
    // second pair of handlers.
    LateTick.Add(this, &UIToolTip::HandleLateTick);
    DespawnStart.Add(this, &UIToolTip::CloseToolTip);
}

void UIToolTip::OpenToolTip(const TooltipSpec& spec) {
    // A bubble from the pool still has the time of its last use.
    timeAccum = 0;
    if (spec.Text.empty()) {
        PoolDespawnStart();
        return;
    }
    Spec = spec;
    parentRect = tivra::Ref(Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr);
    if (tivra::Label* label = txt_ToolTip.TryGet()) {
        label->SetText(spec.Text);
    }
    if (tivra::Graphic* arrow = arrowImage.TryGet()) {
        arrow->SetEnabled(spec.ShowArrow);
        arrowRect = tivra::Ref(arrow->Owner().GetComponent<tivra::RectTransform>());
        // SlideArrow changes x only and takes y from here.
        initArrowAnchorPos = arrowRect->anchoredPosition;
    }
    if (tivra::Animator* a = animator.TryGet()) {
        a->SetTrigger(kOpenToolTip);
    }
    // Placed now rather than at the next late tick, so the bubble does not first show where it
    // last stood.
    Place();
    IsOpen = true;
}

void UIToolTip::UpdateAutoCloseTime(float time) {
    Spec.AutoCloseTime = std::min(time, Spec.AutoCloseTime);
}

// On false, `screen` is not written, and the callers leave things where they were.
bool UIToolTip::ScreenPointOf(const tivra::SceneObject& target, Vec2& screen) const {
    // A control of the canvas stands where its last layout drew it; an object of the world where the game's
    // camera sees it.
    if (const auto* rect = target.GetComponent<tivra::RectTransform>(); rect && rect->laidOut) {
        screen = Centre(rect->ScreenRect());
        return true;
    }
    const tivra::Camera* cam = camera ? camera.TryGet() : tivra::Camera::Main();
    if (!cam) {
        return false;
    }
    screen = cam->WorldToScreen(target.Position());
    return true;
}

// The target's screen point is turned into the parent's space and measured from its middle: a
// local x of 500 in a parent whose middle is at 400 gives 100, plus LocalOffset. When the target
// or a rectangle is gone, the bubble stays where it was.
void UIToolTip::Place() {
    auto* own = Owner().GetComponent<tivra::RectTransform>();
    const tivra::RectTransform* parent = parentRect.TryGet();
    const tivra::SceneObject* target = Spec.Target.TryGet();
    Vec2 screen;
    if (!own || !parent || !target || !ScreenPointOf(*target, screen)) {
        return;
    }
    // The bubble's own anchors are the parent's middle.
    own->anchoredPosition = parent->ScreenToLocal(screen) - Centre(parent->Rect()) + Spec.LocalOffset;
}

void UIToolTip::SlideArrow() {
    tivra::RectTransform* arrow = arrowRect.TryGet();
    const tivra::RectTransform* zone = arrowZone.TryGet();
    const tivra::SceneObject* target = Spec.ArrowTarget.TryGet();
    Vec2 screen;
    if (!arrow || !zone || !target || !ScreenPointOf(*target, screen)) {
        return;
    }
    const RectF span = zone->Rect();
    // On a zone from -156 to 156, a target at x 40 puts the arrow at 40 and one at 200 holds it at
    // 156, so it does not leave the bubble's edge.
    const float x = std::clamp(zone->ScreenToLocal(screen).x, span.x, span.x + span.width);
    arrow->anchoredPosition = {x - Centre(span).x, initArrowAnchorPos.y};
}

// Returns the move that brings the bubble inside, zero if it already is. A left edge at -20
// against 0 gives +20; a right edge at 860 against 800 gives -60. A bubble that crosses both sides
// is lined up with the left or lower one, as these are tested first.
Vec2 UIToolTip::KeepInside(RectF bubble, RectF parent) {
    Vec2 shift{0, 0};
    if (bubble.x < parent.x) {
        shift.x = parent.x - bubble.x;
    } else if (bubble.x + bubble.width > parent.x + parent.width) {
        shift.x = parent.x + parent.width - (bubble.x + bubble.width);
    }
    if (bubble.y < parent.y) {
        shift.y = parent.y - bubble.y;
    } else if (bubble.y + bubble.height > parent.y + parent.height) {
        shift.y = parent.y + parent.height - (bubble.y + bubble.height);
    }
    return shift;
}

void UIToolTip::KeepBubbleInside() {
    tivra::RectTransform* moved = animatorRoot.TryGet();
    const tivra::RectTransform* frame = obj_ToolTipFrame.TryGet();
    const tivra::RectTransform* parent = parentRect.TryGet();
    const auto* own = Owner().GetComponent<tivra::RectTransform>();
    if (!moved || !frame || !parent || !own) {
        return;
    }
    // In the parent's space, with the moving root back at zero: the bubble's rectangle from its place under the
    // tooltip's point, which the last layout may not have reached yet.
    moved->anchoredPosition = {0, 0};
    const RectF area = parent->Rect();
    // Uses the frame's set size and not its drawn one, so the opening and closing scale does not
    // alter the shift.
    const Vec2 size = frame->sizeDelta;
    const Vec2 middle = Centre(area) + own->anchoredPosition + frame->anchoredPosition;
    const RectF bubble{middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y};
    moved->anchoredPosition = KeepInside(bubble, area);
}

void UIToolTip::HandleLateTick(float deltaTime) {
    if (Spec.Text.empty()) {
        return;
    }
    // Place comes first because KeepBubbleInside measures from the position it sets; without a
    // target the bubble holds its place.
    if (Spec.Target) {
        Place();
    }
    if (Spec.ArrowTarget) {
        SlideArrow();
    }
    KeepBubbleInside();
    timeAccum += deltaTime;
    // A limit of 0 or less means no time limit; the bubble then stays until something else
    // despawns it.
    if (Spec.AutoCloseTime > 0 && timeAccum > Spec.AutoCloseTime) {
        PoolDespawnStart();
    }
}

void UIToolTip::CloseToolTip() {
    if (!IsOpen) {
        return;
    }
    // Cleared before OnClose runs, so a callback that leads back here stops at the check above and
    // OnClose runs once per opening.
    IsOpen = false;
    const tivra::Label* label = txt_ToolTip.TryGet();
    if (tivra::Animator* a = animator.TryGet(); a && label && !label->Text().empty()) {
        a->SetTrigger(kCloseToolTip);
    }
    if (Spec.OnClose) {
        // The callback may open the next bubble, which takes a copy of its own.
        const std::function<void()> onClose = Spec.OnClose;
        onClose();
    }
}

// ---- the manager

void TooltipManager::UseDefaultTemplates() {
    prefab_ToolTip_Above = UIToolTip::MakeTemplate(EOrientation::Above);
    prefab_ToolTip_Below = UIToolTip::MakeTemplate(EOrientation::Below);
    prefab_ToolTip_Left = UIToolTip::MakeTemplate(EOrientation::Left);
    prefab_ToolTip_Right = UIToolTip::MakeTemplate(EOrientation::Right);
    prefab_ToolTip_AboveLeft = UIToolTip::MakeTemplate(EOrientation::AboveLeft);
    prefab_ToolTip_QT_Above = UIToolTip::MakeTemplate(EOrientation::QT_Above);
    prefab_ToolTip_QT_AboveRight = UIToolTip::MakeTemplate(EOrientation::QT_AboveRight);
    prefab_ToolTip_QT_AboveLeft = UIToolTip::MakeTemplate(EOrientation::QT_AboveLeft);
    prefab_ToolTip_QT_BelowRight = UIToolTip::MakeTemplate(EOrientation::QT_BelowRight);
    prefab_ToolTip_QT_BelowLeft = UIToolTip::MakeTemplate(EOrientation::QT_BelowLeft);
}

// Returns a reference to the manager's own member, valid while the manager lives. A new
// orientation needs a case here as well as in ShapeOf and NameOf, or it falls back to Above.
const TivProto::PrefabPtr& TooltipManager::TemplateFor(EOrientation orientation) const {
    switch (orientation) {
        case EOrientation::Below:
            return prefab_ToolTip_Below;
        case EOrientation::Left:
            return prefab_ToolTip_Left;
        case EOrientation::Right:
            return prefab_ToolTip_Right;
        case EOrientation::AboveLeft:
            return prefab_ToolTip_AboveLeft;
        case EOrientation::QT_Above:
            return prefab_ToolTip_QT_Above;
        case EOrientation::QT_AboveRight:
            return prefab_ToolTip_QT_AboveRight;
        case EOrientation::QT_AboveLeft:
            return prefab_ToolTip_QT_AboveLeft;
        case EOrientation::QT_BelowRight:
            return prefab_ToolTip_QT_BelowRight;
        case EOrientation::QT_BelowLeft:
            return prefab_ToolTip_QT_BelowLeft;
        case EOrientation::Above:
        default:
            return prefab_ToolTip_Above;
    }
}

TivProto::PoolRef<UIToolTip> TooltipManager::OpenToolTip(const UIToolTip::TooltipSpec& spec) {
    TivProto::PoolsManager* manager = pools.TryGet();
    if (!manager) {
        return {};
    }
    // The camera is set through the callback given to Spawn, ahead of OpenToolTip, which already
    // needs it to place the bubble at an object of the world.
    TivProto::PoolRef<UIToolTip> ref = manager->Spawn<UIToolTip>(
        TemplateFor(spec.Orientation), [this](UIToolTip* tip) { tip->camera = camera; }, &Owner());
    if (UIToolTip* tip = ref.poolObject()) {
        tip->OpenToolTip(spec);
    }
    return ref;
}

// ---- the pointer

void PointyFingerCursor::OnUpdate() {
    tivra::SceneObject* cursor = cursorObject.TryGet();
    if (!cursor) {
        return;
    }
    const bool shows = (!gameFlowExists || gameFlowExists()) && showCursorEffect && (!editorOnly || runsInEditor);
    const tivra::Camera* cam = tivra::Camera::Main();
    Vec2 at{0, 0};
    // A touch comes first; the mouse is asked only when there is none. The comma expression stores
    // the mouse position in `at` and yields true.
    const bool held = tivra::Input::FingerPosition(0, at) || (tivra::Input::MouseButtonHeld(tivra::MouseButton::Left) &&
                                                              (at = tivra::Input::MousePosition(), true));
    if (!shows || !held || !cam) {
        cursor->SetActive(false);
        return;
    }
    // A position of exactly the corner is what a host reports before it knows one: the finger stays as it was.
    if (at.x == 0 && at.y == 0) {
        return;
    }
    // The depth is taken from the camera's own z plus zOffset, so the finger keeps its distance
    // when the camera moves.
    cursor->SetPosition(cam->ScreenToWorld(at, cam->Owner().Position().z + zOffset));
    cursor->SetActive(true);
}

}  // namespace Tivra3PrimeLoteria
