#pragma once
// The full-screen black overlay of the interface root: darkens the screen as the start menu leaves and clears it
// again once the game's court is behind it; a skipped start screen begins black.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeBasketball {

class BBBlackOut : public tivra::Component {
public:
    tivra::Ref<tivra::CanvasGroup> cg_BlackOut;

    // A stretched black layer on `parent`, hidden at first; the component sits on it.
    static BBBlackOut* Build(tivra::Ui parent);

    // Fades to black (on) or clear (off) over `animTime` seconds of game time, cancelling a fade already running
    // (whose `onCompleteExtraAction` then never runs). Once done the overlay stays up for on and goes for off, and
    // `onCompleteExtraAction` runs.
    void BlackOut(bool isOn, float animTime, std::function<void()> onCompleteExtraAction = nullptr);
    // Black at once.
    void BlackoutInstant();
    // Black at once, clearing over a second after a tenth of one.
    void ShowFadeIn();
    float Alpha() const;
    bool IsOn() const;
    // A fade to black is under way.
    bool Darkening() const { return blackOutTween.IsActive() && darkening; }

private:
    tivra::TweenHandle blackOutTween;
    tivra::TweenHandle fadeInDelay;
    bool darkening = false;
    void SetAlpha(float alpha);
};

}  // namespace Tivra3PrimeBasketball
