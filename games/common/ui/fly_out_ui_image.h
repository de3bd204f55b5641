#pragma once
// A picture banner over the board: one picture for each step of praise, one when the game is over and one when
// the clock starts. The animator's "Display" pops the banner in, holds it and lets it fade; "Clear" takes it away
// at once. `MakeController` builds those two clips for a game that has no controller of its own; they drive the
// banner's scale and its "alpha", which fades every picture of the banner together.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Animator;
struct AnimatorController;
class Image;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class FlyOutUIImage : public tivra::Component, public tivra::Animatable {
public:
    std::vector<tivra::Ref<tivra::Image>> images;  // by praise step; step 0 is never shown
    tivra::Ref<tivra::Image> gameOverImage;
    tivra::Ref<tivra::Image> timerStartImage;
    tivra::Ref<tivra::Animator> anim;
    // Any praise, even one too weak for a picture, first puts away the pictures of the clock and of a game over.
    bool praiseHidesMoments = false;

    // Step = whole part of intensity x 4; nothing at step 0 or below; past the last picture the banner shows
    // none of them, though it still plays.
    void DisplayFlyoutMsg(float intensity);
    void DisplayGameOver();
    void DisplayTimerStart();
    void ClearMessage();

    // The picture the last call showed, or null.
    const tivra::Image* Shown() const;
    float Alpha() const { return alpha; }

    // "Display": a pop to full size over `popSeconds`, a hold, then a fade over `fadeSeconds`; "Clear": hidden.
    static std::shared_ptr<tivra::AnimatorController> MakeController(float popSeconds = 0.25f, float holdSeconds = 0.8f,
                                                                     float fadeSeconds = 0.35f);

    bool SetAnimatedValue(std::string_view property, float value) override;

private:
    void ShowOnly(const tivra::Image* shown);
    void Trigger(const char* name);

    float alpha = 1;
};

}  // namespace Tivra3PrimeCommon
