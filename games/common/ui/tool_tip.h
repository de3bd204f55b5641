#pragma once
// The pooled hint bubble: a frame with text and an arrow, set over a scene object and kept inside its parent's
// rectangle. It closes by its close button, when its time runs out (the opener may extend it) or as soon as the
// opener's condition holds; it plays "closeToolTip" and runs its close callback as it goes. A game builds the
// bubble's look (a template for `HintFXManager`) and sets the few `ToolTipOptions` in which games differ.

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/text/font.h"
#include "framework/pools/pool_object.h"

namespace tivra {
class Animator;
class Button;
class Camera;
struct AnimatorController;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeCommon {

// Where the bubble stands from its target: over it (the arrow pointing down at it), under it, or beside it on
// its left or right (the arrow pointing across, the frame centred on the target's height).
enum class ToolTipSide { Above, Below, Left, Right };

struct ToolTipOptions {
    // A tip that points up turns its frame over with the arrow (the text turned back upright); otherwise only the
    // arrow turns and the frame's holder moves below the target.
    bool frameTurnsWithArrow = true;
    // Without text the frame and the arrow are hidden.
    bool hideWithoutText = false;
    // A frame wider than its parent keeps its right edge on it, not its left.
    bool widerKeepsRightEdge = false;
    // A target without a rectangle is seen through the main camera while the tip has no camera of its own.
    bool mainCameraByDefault = false;

    // The bubble's look, for `BuildToolTip`.
    tivra::Vec2 frameSize{330, 110};
    tivra::Color frameTop = tivra::Color::Hex(0xfff4d6);
    tivra::Color frameBottom = tivra::Color::Hex(0xf1d9a6);
    tivra::Color frameBorder = tivra::Color::Hex(0x8a5a14);
    float arrowSize = 24;
    tivra::Color arrow = tivra::Color::Hex(0xf1d9a6);
    float textSize = 18;
    tivra::Color text = tivra::Color::Hex(0x3a1e06);
    tivra::FontWeight textWeight = tivra::FontWeight::SemiBold;
    tivra::Vec2 textInset{14, 8};  // between the frame's sides and the text, then its top and bottom
    bool closeButton = true;       // a tap on the frame closes the bubble
};

class UIToolTip : public TivProto::PoolObject, public TivProto::PoolObjectTransitionOut, public tivra::Animatable {
public:
    tivra::Ref<tivra::Button> closeToolTipButton;
    tivra::Ref<tivra::SceneObject> obj_ToolTipFrameHolder;
    tivra::Ref<tivra::RectTransform> obj_ToolTipFrame;
    tivra::Ref<tivra::Label> txt_ToolTip;
    tivra::Ref<tivra::SceneObject> obj_Mirror;
    // The arrow, moved to the frame's side for a bubble beside its target; a template may leave it unset.
    tivra::Ref<tivra::SceneObject> arrowObject;
    tivra::Ref<tivra::Animator> animator;
    tivra::Ref<tivra::RectTransform> parentRect;
    std::function<void()> onCloseAction;
    std::function<bool()> earlyCloseReason;
    float closeTime = 0;
    // The camera that sees a target outside the interface; a target with a rectangle needs none.
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::CanvasGroup> group;
    ToolTipOptions options;

    void OpenToolTip(tivra::SceneObject* target, const std::string& text, float autoCloseTime, tivra::Vec2 localOffset,
                     std::function<void()> onClose, bool pointUp, std::function<bool()> earlyClose = {});
    // The same by side: `Above` and `Below` are the two above; a bubble beside its target is also kept inside its
    // parent's height.
    void OpenToolTip(tivra::SceneObject* target, const std::string& text, float autoCloseTime, tivra::Vec2 localOffset,
                     std::function<void()> onClose, ToolTipSide side, std::function<bool()> earlyClose = {});
    void IncreaseCloseTimeTo(float newCloseTime);
    void CloseToolTip();
    void Adjust(float delta);

    ToolTipSide Side() const { return side; }
    // Where the arrow stands in its parent: by its rectangle when it has one.
    static tivra::Vec2 ArrowAt(const tivra::SceneObject& arrow);
    static void PlaceArrow(tivra::SceneObject& arrow, tivra::Vec2 at);
    bool Closing() const { return lifeCycle == TivProto::LifeCycle::despawning; }
    // "openToolTip" or "closeToolTip", the last look it was given; without an animator the bubble takes its
    // opened or closed scale at once.
    const std::string& LastTrigger() const { return lastTrigger; }
    std::string_view Text() const;

    // "openToolTip" grows the bubble in; "closeToolTip" shrinks and fades it, and ends the despawn.
    static std::shared_ptr<tivra::AnimatorController> MakeController();

    void TransitionOut() override {}
    bool IsTransitionOutDone() override;
    bool SetAnimatedValue(std::string_view property, float value) override;

protected:
    void OnCreate() override;

private:
    void CloseRoutine(float delta);
    void Trigger(const char* name);
    bool routineRunning = false;
    std::string lastTrigger;
    ToolTipSide side = ToolTipSide::Above;
    tivra::Vec3 holderBase{0};
    bool placedBeside = false;
    tivra::Vec2 abovePivot{0.5f, 0};
    tivra::Vec2 aboveArrow{0, 26};
};

// A bubble for `HintFXManager::template_ToolTip`, under `parent`: its root with the animator, the mirror that turns
// arrow and frame over for a bubble under its target, the arrow whose tip lies at the root's point, and the frame's
// holder that slides sideways to keep the frame on screen. `camera` sees targets outside the interface.
tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent, const ToolTipOptions& options = {},
                                 tivra::Ref<tivra::Camera> camera = {});

}  // namespace Tivra3PrimeCommon
