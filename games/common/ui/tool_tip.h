#pragma once
// The pooled hint bubble: a frame with text and an arrow, set over a scene object and kept inside its parent's
// rectangle. It closes by its close button, when its time runs out (the opener may extend it) or as soon as the
// opener's condition holds; it plays "closeToolTip" and runs its close callback as it goes.

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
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

class UIToolTip : public TivProto::PoolObject, public TivProto::PoolObjectTransitionOut, public tivra::Animatable {
public:
    tivra::Ref<tivra::Button> closeToolTipButton;
    tivra::Ref<tivra::SceneObject> obj_ToolTipFrameHolder;
    tivra::Ref<tivra::RectTransform> obj_ToolTipFrame;
    tivra::Ref<tivra::Label> txt_ToolTip;
    tivra::Ref<tivra::SceneObject> obj_Mirror;
    tivra::Ref<tivra::Animator> animator;
    tivra::Ref<tivra::RectTransform> parentRect;
    std::function<void()> onCloseAction;
    std::function<bool()> earlyCloseReason;
    float closeTime = 0;
    // The camera that sees a target outside the interface; a target with a rectangle needs none.
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::CanvasGroup> group;

    void OpenToolTip(tivra::SceneObject* target, const std::string& text, float autoCloseTime, tivra::Vec2 localOffset,
                     std::function<void()> onClose, bool pointUp, std::function<bool()> earlyClose = {});
    void IncreaseCloseTimeTo(float newCloseTime);
    void CloseToolTip();
    void Adjust(float delta);

    bool Closing() const { return lifeCycle == TivProto::LifeCycle::despawning; }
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
    bool routineRunning = false;
};

}  // namespace Tivra3PrimeCommon
