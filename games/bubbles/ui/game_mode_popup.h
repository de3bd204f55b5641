#pragma once
// The popup that explains the entry's mode as its first round starts. It holds the game clock while it shows; its
// close buttons buzz lightly, let the clock go at once and take no second press; it then fades and shrinks a
// little over a fifth of a second of real time, and only once it has gone does its close action run (play begins).
// The clock's pause running out leaves it standing: it is closed by the player alone.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/bubbles/rules/tuning.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Button;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

struct UIGameModePopupDM : UIPanelDM {
    std::function<void()> OnClose;
};

class UIGameModePopup : public UIPanel<UIGameModePopupDM> {
public:
    // The mode it explains, and whether play shows it.
    EGameMode GameMode = EGameMode::Standard;
    bool ShowInGame = true;
    tivra::Ref<tivra::Label> titleLabel;
    tivra::Ref<tivra::Label> textLabel;
    // The panel that shrinks as the popup fades.
    tivra::Ref<tivra::SceneObject> body;
    std::vector<tivra::Ref<tivra::Button>> closeButtons;
    // The clock channel: held (true) as it shows, let go (false) as it closes.
    std::function<void(bool)> pauseGame;
    std::function<void()> vibrate;
    static constexpr float kHideSeconds = 0.2f;

    // The popup's title and text for a mode.
    static std::string Title(EGameMode mode);
    static std::string Text(EGameMode mode);

    bool IsHiding() const { return hideClock >= 0; }
    void CloseClicked();
    // The end of the hide: the close action runs, then the popup goes.
    void Anim_OnHidden();
    // The clock's pause ran out: the popup stays until it is closed.
    void OnForceUnpause() {}
    // Runs the hide in real seconds.
    void Tick(float unscaledDeltaTime);

protected:
    // Writes the texts of `GameMode`; showing holds the clock and hears the close buttons.
    void Setup(const UIGameModePopupDM& data) override;
    void OnShow() override;
    void OnHide() override;

private:
    void Pose(float shown);
    float hideClock = -1;  // below 0: not hiding
};

}  // namespace Tivra3PrimeBubblePopper
