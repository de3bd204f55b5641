#pragma once
// A hint's bubble on the display: its text in a frame, an OK button where it has one, an arrow to its target. It
// opens growing, counts its own time down (0: it stays until something else closes it; below 0: it goes on its
// first frame), asks its early-close test only while it counts, and shrinks away as it closes, going back to its
// pool once it has. The bubbles come from `UIHintFactory`, which makes another only while every one it made is in
// use (one still closing as the next opens).

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "games/hiddenobject/world/presentation.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class UIHint : public tivra::Component {
public:
    static constexpr float kCloseTime = 0.2f;
    tivra::Ref<tivra::Button> closeToolTipButton;
    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::SceneObject> obj_Arrow;
    // What it shows and how it behaves, the seconds it has left and has shown, whether its object was seen in the
    // view since it opened, whether it hangs under its target, and the column point it was last placed by.
    HintBubble shown;
    float closeTime = -1, shownFor = 0;
    bool wasTargetVisible = false, pointsUp = false;
    std::optional<glm::vec2> target;
    // Run as it closes; then, once it has shrunk away, it goes back to its pool.
    std::function<void()> onCloseAction;
    tivra::Event<UIHint*> ReturnObject;

    bool Open() const { return open; }
    bool InPool() const { return inPool; }
    // Opens with the bubble's text, frame colour and button, at `scale`.
    void ShowHint(const HintBubble& bubble, bool pointUp, float scale);
    void CloseToolTip();
    // A tap in the sea: a bubble without a button goes once it has shown its least time.
    void TryCloseTooltip();
    // A frame of its own time: closes by time or by its early-close test; false once it has closed.
    bool CountDown(float dt, const std::function<bool()>& earlyCloseReason);
    // Taken from and given back to the pool.
    void ObjectActivated();
    void ObjectDeactivated();

private:
    tivra::TweenHandle opening, closing;
    bool open = false, inPool = true;
};

class UIHintFactory {
public:
    // Builds one more bubble (hidden), for the pool.
    std::function<UIHint*()> create;
    // An idle bubble, or a new one when every one is in use; none when none can be made.
    UIHint* GetInstance();
    const std::vector<tivra::Ref<UIHint>>& Instances() const { return pool; }
    // A bubble that was made before the factory was, taken into its pool.
    void Adopt(UIHint* hint);

private:
    std::vector<tivra::Ref<UIHint>> pool;
};

}  // namespace Tivra3PrimeHiddenObject
