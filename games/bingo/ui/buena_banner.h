#pragma once
// A combo label banner with a timed exit: it comes in showing "¡COMBO x{n}!", stays for the delay it is given and
// shrinks away; an abort sends it off at once. It stands in the scene beside the combo banner, hidden, for a
// presentation that wants a plain label rather than the combo banner's count-up; the game's own sequences use
// the combo banner. It runs on scaled time, so the accelerate button speeds it up.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/banner_animation.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BuenaBanner : public tivra::Component, public IBannerAnimationListener {
public:
    static constexpr const char* LABEL_FORMAT = "¡COMBO x{0}!";
    // The exit animation's length; the exit wait gives up after 300 checks of 0.01 s.
    static constexpr float kExitTime = 0.25f;

    tivra::Ref<tivra::SceneObject> _animRoot;
    tivra::Ref<tivra::Label> _labelText;

    static BuenaBanner* Build(tivra::Ui over);

    // Shows the label with `score`, holds it `exitDelay` seconds, then leaves.
    void Enter(int score, float exitDelay);
    // Stops the hold and leaves now.
    void Abort();
    // Hidden at once (also at creation).
    void Hide();
    bool Running() const { return running; }
    // The end of the exit animation, through the relay on its animated part.
    void OnExitComplete_AE() override { running = false; }
    tivra::Ref<AE_ComboScorePanel> animationEvents;

protected:
    void OnUpdate() override;

private:
    enum class Phase { Idle, Holding, Exiting };
    void BeginExit();

    Phase phase = Phase::Idle;
    bool running = false;
    float holdLeft = 0;
    float exitTime = 0;
    int exitChecks = 0;
};

}  // namespace Tivra3PrimeLoteria
