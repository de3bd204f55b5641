#pragma once
// The callouts over the sea: the rounds' and the end's, the power-ups' (with the power-up's picture over its words),
// the time warnings' and the countdown's. They stand in a stack below the display, in the order they stand among
// their siblings. One that comes while others show is put just before the first of those, so it takes the top of
// the stack and is drawn beneath them; one that already shows takes its new words in place. Each grows in (the
// countdown with a quick punch), stays a while, then fades and shrinks away, and the ones below it move up.
// While the view shows it calls out what the game tells: the time warnings, a power-up taken, each round, the end's
// reason and a perfect game.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "games/hiddenobject/rules/goals.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace tivra {
class CanvasGroup;
class Image;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

enum class CalloutKind { Sub, PowerUp, Text, QuickText };

class TimerSO;
class PowerUp;
class PowerUpSO;
class GameFlowSO;
class AudioSO;
class HODataLockerConfig;
struct GlobalAudioConfig;

// What a callout says, and the picture over its words (none: no picture).
struct UIMessageData : UIPanelDM {
    std::string TextMessage;
    std::string SpriteMessage;
};

// One callout: its animated frame (`notification`), its words and its picture.
struct UIMessage {
    tivra::Ref<tivra::SceneObject> notification;
    tivra::Ref<tivra::Label> textDisplay;
    tivra::Ref<tivra::Image> spriteDisplay;
    tivra::Ref<tivra::CanvasGroup> group;
    bool IsActive() const;
    bool quickShow = false;
    float textHeight = 70;
    float pictureHeight = 0;  // over the words, when a picture is shown
    // While it shows: how long it stays, how far it has left, how long it has shown, and its place in the stack.
    float left = 0;
    float leaving = -1;
    float age = 0;
    float y = 0;
};

class UINotifications : public UIView {
public:
    // Their frames are siblings under this object, which stretches over the play column.
    UIMessage uiSubMessage, uiPowerUpMessage, uiTextMessage, uiTextMessageQuick;
    // In the order sub, power-up, text, quick text.
    std::array<UIMessage*, 4> messages{&uiSubMessage, &uiPowerUpMessage, &uiTextMessage, &uiTextMessageQuick};
    // What it calls out; set before it first shows.
    TimerSO* timerSO = nullptr;
    PowerUpSO* powerUpSO = nullptr;
    GameFlowSO* gameFlowSO = nullptr;
    const HODataLockerConfig* startRecordSO = nullptr;
    AudioSO* audioSO = nullptr;
    const GlobalAudioConfig* audioConfig = nullptr;
    float top = 300;  // where the stack starts, below the column's top edge
    float inset = 0;  // further down by as much as the display's top moved into the safe area
    float gap = 10;
    float showSeconds = 1.6f, quickSeconds = 0.8f, leaveSeconds = 0.3f;

    void ShowMessage(UIMessage& uiMessage, const UIMessageData& data);
    void ShowMessage(CalloutKind kind, const std::string& text, const std::string& sprite = "");
    // The game was finished with every goal found and no mistake.
    void DisplayPerfectGameNotification();
    void HideAllNotifications();
    bool IsActive(CalloutKind kind) const;
    tivra::SceneObject* Panel(CalloutKind kind) const;
    // Where the callouts that show stand once the stack has settled, from the column's lower left in its units.
    std::vector<tivra::RectF> Boxes() const;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;

private:
    void Step(float dt);
    UIMessage& Of(CalloutKind kind) { return *messages[size_t(kind)]; }
    float Height(const UIMessage& c) const;
    // Each showing callout's place from the stack's top, in sibling order.
    std::vector<std::pair<const UIMessage*, float>> Targets() const;
    void SubCallout(const std::string& text);
    void OnTimeWarning(const std::string& text, int index);
    void OnPowerUpActivated(PowerUp* power, std::string sprite);
    void OnRoundChanged(int round);
    void OnEndReasonChanged(int reason);
};

}  // namespace Tivra3PrimeHiddenObject
