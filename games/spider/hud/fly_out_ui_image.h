#pragma once
// A picture banner over the board: one picture for each step of praise, one when a game is lost and one when the
// clock starts. Its animator's "Display" pops the banner in and lets it fade; "Clear" takes it away at once.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Animator;
class Image;
}  // namespace tivra

namespace Tivra3PrimeSpider {

class FlyOutUIImage : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Image>> images;  // by intensity step; the first step shows nothing
    tivra::Ref<tivra::Image> gameOverImage;
    tivra::Ref<tivra::Image> timerStartImage;
    tivra::Ref<tivra::Animator> anim;

    // Step intensity x 4, whole: nothing below one step; past the last picture the banner shows none.
    void DisplayFlyoutMsg(float intensity);
    void DisplayGameOver();
    void DisplayTimerStart();
    void ClearMessage();

    // The picture the last call showed, or null.
    const tivra::Image* Shown() const;

private:
    void ShowOnly(const tivra::Image* shown);
    void Trigger(const char* name);
};

}  // namespace Tivra3PrimeSpider
