#pragma once
// The tutorials' input bar: SKIP and CONTINUE under a page. Both sleep (greyed) until the page has stood for its
// input delay, so that a tap meant for the board does not pass a page unread; a pressed CONTINUE goes to sleep at
// once, so that a second tap cannot pass the next page too. A bar without a skip action hides SKIP, one without a
// continue action hides CONTINUE.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Button;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

struct UITutorialInputPanelDM : UIPanelDM {
    // Real seconds the buttons sleep after the bar shows.
    float InputDelay = 1;
    std::function<void()> OnSkip;
    std::function<void()> OnContinue;
};

class UITutorialInputPanel : public UIPanel<UITutorialInputPanelDM> {
public:
    tivra::Ref<tivra::Button> skipButton;
    std::vector<tivra::Ref<tivra::Button>> continueButtons;
    // A light buzz, after SKIP's action.
    std::function<void()> vibrate;

    // Counts the delay down in real seconds; the buttons wake as it runs out.
    void Tick(float unscaledDeltaTime);

protected:
    // Takes the actions; showing starts the delay, hiding takes the buttons' listeners off.
    void Setup(const UITutorialInputPanelDM& data) override;
    void OnShow() override;
    void OnHide() override;

private:
    void WakeButtons();
    float delayLeft = 0;
};

}  // namespace Tivra3PrimeBubblePopper
