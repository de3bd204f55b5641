/*
 * Switches banner pictures on and off and triggers their animator. Showing a banner first sets
 * which picture is active, then fires the trigger. Shown reads those active flags back, so no
 * separate record of the current picture is kept.
 */
#include "games/spider/hud/fly_out_ui_image.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeSpider {

void FlyOutUIImage::ShowOnly(const tivra::Image* shown) {
    auto set = [shown](const tivra::Ref<tivra::Image>& image) {
        if (tivra::Image* i = image.TryGet()) {
            i->Owner().SetActive(i == shown);
        }
    };
    for (const auto& image : images) {
        set(image);
    }
    set(gameOverImage);
    set(timerStartImage);
}

void FlyOutUIImage::Trigger(const char* name) {
    if (tivra::Animator* a = anim.TryGet()) {
        a->SetTrigger(name);
    }
}

void FlyOutUIImage::DisplayFlyoutMsg(float intensity) {
    for (const auto* image : {&gameOverImage, &timerStartImage}) {
        if (tivra::Image* i = image->TryGet()) {
            i->Owner().SetActive(false);
        }
    }
    // The cast drops the fraction: 0.6 gives 2.4 and so step 2, while 0.2 gives 0 and returns with
    // any praise picture left as it was.
    const int n = int(intensity * 4);
    if (n <= 0) {
        return;
    }
    // Past the last picture the null matches none, so all pictures go off, yet the trigger still
    // fires.
    ShowOnly(n < int(images.size()) ? images[size_t(n)].TryGet() : nullptr);
    Trigger("Display");
}

void FlyOutUIImage::DisplayGameOver() {
    ShowOnly(gameOverImage.TryGet());
    Trigger("Display");
}

void FlyOutUIImage::DisplayTimerStart() {
    ShowOnly(timerStartImage.TryGet());
    Trigger("Display");
}

void FlyOutUIImage::ClearMessage() {
    // No active flag is changed here, so this call alone does not make Shown return null.
    Trigger("Clear");
}

const tivra::Image* FlyOutUIImage::Shown() const {
    for (const auto& image : images) {
        if (const tivra::Image* i = image.TryGet(); i && i->Owner().ActiveSelf()) {
            return i;
        }
    }
    for (const auto* image : {&gameOverImage, &timerStartImage}) {
        if (const tivra::Image* i = image->TryGet(); i && i->Owner().ActiveSelf()) {
            return i;
        }
    }
    return nullptr;
}

}  // namespace Tivra3PrimeSpider
