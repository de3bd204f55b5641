#pragma once
// The hints' speech bubbles and the pressed-finger pointer.
//
// `TooltipManager` spawns a bubble of the asked orientation from its pool of templates, one template to an
// orientation, under its own rectangle, which is the bubbles' parent area. A `UIToolTip` shows its text, stands
// at its target every late frame (a control of the canvas or an object of the world, seen through the game's
// camera), slides its arrow along its arrow's zone towards an arrow target, keeps its bubble inside the parent
// area, closes itself after its time and reports its closing. Any despawn or kill closes it.
//
// `PointyFingerCursor` shows a pointing finger under the finger or the mouse while it is pressed; by default only
// in a development window, never on a device.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/pools_manager.h"
#include "framework/pools/prefab.h"

namespace tivra {
class Animator;
class Camera;
class Graphic;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class UIToolTip : public TivProto::PoolObject {
public:
    enum class EOrientation {
        Above = 0,
        Below = 1,
        Left = 2,
        Right = 3,
        AboveLeft = 4,
        QT_AboveRight = 5,
        QT_AboveLeft = 6,
        QT_BelowRight = 7,
        QT_BelowLeft = 8,
        QT_Above = 9
    };
    enum class ETargetSpace { UI = 0, World = 1 };

    // What the caller asks of one bubble.
    struct TooltipSpec {
        std::string Text;  // empty: the bubble closes at once
        tivra::Ref<tivra::SceneObject> Target;
        ETargetSpace TargetSpace = ETargetSpace::UI;  // either way it is placed through the game's camera
        EOrientation Orientation = EOrientation::Above;
        float AutoCloseTime = 2;  // 0 or less: never
        tivra::Vec2 LocalOffset{0, 0};
        std::function<void()> OnClose;
        bool ShowArrow = true;
        tivra::Ref<tivra::SceneObject> ArrowTarget;
    };

    static constexpr const char* kOpenToolTip = "openToolTip";
    static constexpr const char* kCloseToolTip = "closeToolTip";

    tivra::Ref<tivra::RectTransform> obj_ToolTipFrame;
    tivra::Ref<tivra::Label> txt_ToolTip;
    tivra::Ref<tivra::Animator> animator;
    tivra::Ref<tivra::RectTransform> animatorRoot;
    tivra::Ref<tivra::Graphic> arrowImage;
    tivra::Ref<tivra::RectTransform> arrowZone;
    tivra::Ref<tivra::RectTransform> parentRect;
    tivra::Ref<tivra::RectTransform> arrowRect;
    tivra::Vec2 initArrowAnchorPos{0, 0};
    TooltipSpec Spec;
    float timeAccum = 0;
    bool IsOpen = false;
    // The game's camera, through which targets are placed; none: the main camera.
    tivra::Ref<tivra::Camera> camera;

    void OpenToolTip(const TooltipSpec& spec);
    // Shortens the time before it closes by itself, never lengthens it.
    void UpdateAutoCloseTime(float time);

    // How far a bubble must move to lie inside its parent's area, each axis taken once: onto the left edge before
    // the right, the bottom before the top.
    static tivra::Vec2 KeepInside(tivra::RectF bubble, tivra::RectF parent);

    // One template for an orientation: the bubble's place from its target, its size and its arrow's edge.
    static TivProto::PrefabPtr MakeTemplate(EOrientation orientation);

protected:
    void OnCreate() override;

private:
    void HandleLateTick(float deltaTime);
    void CloseToolTip();
    void Place();
    void SlideArrow();
    void KeepBubbleInside();
    // A target's point on the screen, in pixels from the lower left.
    bool ScreenPointOf(const tivra::SceneObject& target, tivra::Vec2& screen) const;
};

class TooltipManager : public tivra::Component {
public:
    TivProto::PrefabPtr prefab_ToolTip_Above;
    TivProto::PrefabPtr prefab_ToolTip_Below;
    TivProto::PrefabPtr prefab_ToolTip_Left;
    TivProto::PrefabPtr prefab_ToolTip_Right;
    TivProto::PrefabPtr prefab_ToolTip_AboveLeft;
    TivProto::PrefabPtr prefab_ToolTip_QT_Above;
    TivProto::PrefabPtr prefab_ToolTip_QT_AboveRight;
    TivProto::PrefabPtr prefab_ToolTip_QT_AboveLeft;
    TivProto::PrefabPtr prefab_ToolTip_QT_BelowRight;
    TivProto::PrefabPtr prefab_ToolTip_QT_BelowLeft;
    tivra::Ref<TivProto::PoolsManager> pools;
    tivra::Ref<tivra::Camera> camera;

    // Sets every orientation's template to the game's own bubbles.
    void UseDefaultTemplates();
    // The template an orientation spawns: its own, and for any other value the one above.
    const TivProto::PrefabPtr& TemplateFor(UIToolTip::EOrientation orientation) const;
    // Spawns the orientation's bubble under this object and opens it as its description asks; the caller closes
    // it by killing it through the returned reference.
    TivProto::PoolRef<UIToolTip> OpenToolTip(const UIToolTip::TooltipSpec& spec);
};

class PointyFingerCursor : public tivra::Component {
public:
    bool showCursorEffect = true;
    bool editorOnly = true;
    tivra::Ref<tivra::SceneObject> cursorObject;
    float zOffset = 18;  // how far in front of the main camera the finger stands
    // Whether a game's flow exists; unset: always.
    std::function<bool()> gameFlowExists;
    // A device build runs outside any development window.
    bool runsInEditor = false;

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeLoteria
