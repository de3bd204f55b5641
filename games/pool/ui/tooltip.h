#pragma once
// Tooltips: a speech bubble over a scene object's place on the screen, kept inside its parent's rectangle from side
// to side, closed by its close button, by its time, or as soon as a condition holds, and telling whoever opened it
// when it closes. HintFXManager hands them out of its pool; nothing in the game opens one yet, the pair stands
// ready on the canvas for what will.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/common/systems/object_pool.h"

namespace tivra {
class Button;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimePool {

class UIToolTip : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    tivra::Ref<tivra::Button> closeToolTipButton;
    // Shifted sideways to keep the bubble on the parent; the bubble itself; its text; the arrow, flipped for a
    // tooltip that points up.
    tivra::Ref<tivra::SceneObject> obj_ToolTipFrameHolder;
    tivra::Ref<tivra::SceneObject> obj_ToolTipFrame;
    tivra::Ref<tivra::Label> txt_ToolTip;
    tivra::Ref<tivra::SceneObject> obj_Mirror;

    static UIToolTip* Build(tivra::SceneObject* parent);

    // Opens over the target's screen point, moved by the offset (its y turned over when pointing up); an empty
    // text shows nothing and only waits out its time. An autoCloseTime of 0 or less closes on the first frame.
    void OpenToolTip(const tivra::SceneObject* target, const std::string& text, float autoCloseTime,
                     tivra::Vec2 localOffset, std::function<void()> onCloseAction, bool pointUp,
                     std::function<bool()> earlyCloseReason);
    // Never shortens the time left.
    void IncreaseCloseTimeTo(float t);
    // The tooltip starts to go: its routines stop, it animates out and tells whoever opened it.
    void CloseToolTip();
    // Keeps the bubble inside the parent from side to side; runs every late frame while there is text.
    void Adjust();

    float CloseTime() const { return closeTime; }
    const std::string& LastTrigger() const { return lastTrigger; }
    bool IsOpen() const { return open; }

    void ObjectCreated() override;
    void ObjectDeactivated() override;

protected:
    void OnLateUpdate() override;

private:
    tivra::Routine AutoClose();
    void Trigger(const char* name);

    tivra::RectTransform* parentRect = nullptr;
    tivra::Ref<tivra::RectTransform> parentRectRef;
    std::function<void()> onCloseAction;
    std::function<bool()> earlyCloseReason;
    float closeTime = 0;
    std::string lastTrigger;
    bool open = false;
    bool hasText = false;
    tivra::RoutineHandle autoClose;
};

class HintFXManager : public tivra::Component {
public:
    // The pool of the tooltip template.
    tivra::Ref<Tivra3PrimeCommon::ObjectPool<UIToolTip>> toolTipPool;

    // Spawns a tooltip under the manager and opens it with these arguments; nullptr without a pool.
    UIToolTip* OpenToolTip(const tivra::SceneObject* target, const std::string& text, float duration,
                           std::function<void()> onCloseAction, tivra::Vec2 offset, bool pointUp,
                           std::function<bool()> earlyCloseReason = nullptr);
    // Takes every open tooltip back: at once when `kill`, else after its closing animation.
    void CleanupToolTips(bool kill);

private:
    tivra::Routine ReturnSoon(tivra::Ref<UIToolTip> tip);
    std::vector<tivra::Ref<UIToolTip>> spawned;
};

}  // namespace Tivra3PrimePool
