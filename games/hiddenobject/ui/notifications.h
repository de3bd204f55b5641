#pragma once
// The callouts over the sea: the rounds' and the end's, the power-ups' (with the power-up's picture over its words),
// the time warnings' and the countdown's. They stand in a stack below the display, in the order they stand among
// their siblings. One that comes while others show is put just before the first of those, so it takes the top of
// the stack and is drawn beneath them; one that already shows takes its new words in place. Each grows in (the
// countdown with a quick punch), stays a while, then fades and shrinks away, and the ones below it move up.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
class Image;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

enum class CalloutKind { Sub, PowerUp, Text, QuickText };

class UINotifications : public tivra::Component {
public:
    struct Callout {
        tivra::Ref<tivra::SceneObject> panel;
        tivra::Ref<tivra::Label> text;
        tivra::Ref<tivra::Image> picture;
        tivra::Ref<tivra::CanvasGroup> group;
        bool quickShow = false;
        float textHeight = 70;
        float pictureHeight = 0;  // over the words, when a picture is shown
        // While it shows: how long it stays, how far it has left, how long it has shown, and its place in the stack.
        float left = 0;
        float leaving = -1;
        float age = 0;
        float y = 0;
    };
    // In the order sub, power-up, text, quick text; their panels are siblings under this object, which stretches
    // over the play column.
    std::array<Callout, 4> callouts;
    float top = 300;  // where the stack starts, below the column's top edge
    float inset = 0;  // further down by as much as the display's top moved into the safe area
    float gap = 10;
    float showSeconds = 1.6f, quickSeconds = 0.8f, leaveSeconds = 0.3f;

    void ShowMessage(CalloutKind kind, const std::string& text, const std::string& sprite = "");
    void HideAllNotifications();
    bool IsActive(CalloutKind kind) const;
    tivra::SceneObject* Panel(CalloutKind kind) const;
    // Where the callouts that show stand once the stack has settled, from the column's lower left in its units.
    std::vector<tivra::RectF> Boxes() const;

protected:
    void OnUpdate() override;

private:
    void Step(float dt);
    Callout& Of(CalloutKind kind) { return callouts[size_t(kind)]; }
    float Height(const Callout& c) const;
    // Each showing callout's place from the stack's top, in sibling order.
    std::vector<std::pair<const Callout*, float>> Targets() const;
};

}  // namespace Tivra3PrimeHiddenObject
