#pragma once
// The end's blackout stands on a pyramid: the nine categories' emblems on gold plates, stacked four, three and two,
// rising in row by row from the bottom over a warm glow, and breathing while the end's bonuses play out. The whole
// pyramid is the accelerate button of the end: held, it hurries the end along. It stays until the end screen
// takes the play away; outside the end it can be sent off, quickly or not.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class AccelButton;

class BlacoutPyramid : public tivra::Component {
public:
    static constexpr float kRowDelay = 0.14f;    // between one row's rise and the next
    static constexpr float kRiseSeconds = 0.3f;  // a plate's rise
    static constexpr float kDespawnSeconds = 0.35f;
    static constexpr float kFastDespawnSeconds = 0.12f;

    // The hold over the whole pyramid; it lets go as the pyramid leaves.
    tivra::Ref<AccelButton> accelBtn;
    tivra::Ref<tivra::SceneObject> glow;
    tivra::Ref<tivra::Label> hint;
    std::vector<tivra::Ref<tivra::SceneObject>> plates;  // the bottom row first, left to right
    std::vector<int> rowOf;
    // Whether the game is in its end sequence, when a despawn is refused.
    std::function<bool()> inEndSequence;
    std::function<void()> OnSkipPressed;

    static BlacoutPyramid* Build(tivra::Ui parent);

    void Spawn();
    void Despawn(bool fast);
    void FastDespawn_Button();
    // The moments of its clips: the rise has ended (it then leaves, but never in the end sequence), the leaving
    // lets go of the hold, the leaving has ended.
    void AnimTrigger_EndIntroAnim();
    void AnimTrigger_DeactivateAccel();
    void AnimTrigger_DisableThis();
    // One frame of the presentation's time.
    void Tick(float dt);
    // The pyramid is held: the end hurries.
    bool Held() const;
    bool Shown() const;
    bool RisenIn() const { return time >= RiseTime(); }

private:
    float RiseTime() const;
    bool CanDespawn() const;
    float time = 0;
    bool introEnded = false;
    float leaving = -1;  // seconds of its leaving; negative: not leaving
    float leaveSeconds = kDespawnSeconds;
};

}  // namespace Tivra3PrimeLoteria
