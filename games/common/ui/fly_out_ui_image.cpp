/*
 * Shows one picture of a set by switching the owners of the others off, then leaves the motion to
 * an animator trigger. The animator writes back through SetAnimatedValue, which puts one alpha on
 * the whole set. Which picture is up is not stored: Shown reads it from the active flags.
 */
#include "games/common/ui/fly_out_ui_image.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeCommon {

namespace {

// Visits the praise pictures first, then game over, then the timer's; Shown returns the first
// active one in this order.
template <typename F>
void EachImage(const FlyOutUIImage& banner, F&& f) {
    for (const auto& image : banner.images) {
        f(image);
    }
    f(banner.gameOverImage);
    f(banner.timerStartImage);
}

}  // namespace

// Null matches no picture, so it switches them all off.
void FlyOutUIImage::ShowOnly(const tivra::Image* shown) {
    EachImage(*this, [shown](const tivra::Ref<tivra::Image>& image) {
        if (tivra::Image* i = image.TryGet()) {
            i->Owner().SetActive(i == shown);
        }
    });
}

void FlyOutUIImage::Trigger(const char* name) {
    if (tivra::Animator* a = anim.TryGet()) {
        a->SetTrigger(name);
    }
}

void FlyOutUIImage::DisplayFlyoutMsg(float intensity) {
    // Done before the level is checked, so that a praise too weak for a picture still clears these
    // two.
    if (praiseHidesMoments) {
        for (const tivra::Ref<tivra::Image>* image : {&gameOverImage, &timerStartImage}) {
            if (tivra::Image* i = image->TryGet()) {
                i->Owner().SetActive(false);
            }
        }
    }
    // The cast drops the fraction: 0.6 gives 2.4 and so picture 2, while 0.2 gives 0 and shows
    // nothing.
    const int level = int(intensity * 4);
    if (level <= 0) {
        return;
    }
    ShowOnly(level < int(images.size()) ? images[size_t(level)].TryGet() : nullptr);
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
    // The active flags stay as they are, so Shown can still name the picture after this.
    Trigger("Clear");
}

const tivra::Image* FlyOutUIImage::Shown() const {
    const tivra::Image* shown = nullptr;
    EachImage(*this, [&shown](const tivra::Ref<tivra::Image>& image) {
        if (const tivra::Image* i = image.TryGet(); i && !shown && i->Owner().ActiveSelf()) {
            shown = i;
        }
    });
    return shown;
}

bool FlyOutUIImage::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    alpha = value;
    // Inactive pictures get the value too, so one switched on later already matches the rest.
    EachImage(*this, [value](const tivra::Ref<tivra::Image>& image) {
        if (tivra::Image* i = image.TryGet()) {
            i->color.a = value;
        }
    });
    return true;
}

std::shared_ptr<tivra::AnimatorController> FlyOutUIImage::MakeController(float popSeconds, float holdSeconds,
                                                                         float fadeSeconds) {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    // With the default times the fade starts at 1.05 s and ends at 1.4 s; the pop peaks at 0.175
    // s.
    const float fadeAt = popSeconds + holdSeconds;
    const float end = fadeAt + fadeSeconds;
    // Overshoots a little before it settles, like a stamp pressed on.
    AnimationCurve pop({{0, 0.3f, 0, 0}, {popSeconds * 0.7f, 1.12f, 0, 0}, {popSeconds, 1, 0, 0}});
    auto display = std::make_shared<tivra::AnimationClip>();
    display->name = "Display";
    display->length = end;
    display->Track("", AnimatedProperty::ScaleX, pop)
        .Track("", AnimatedProperty::ScaleY, pop)
        .Track("", "alpha",
               AnimationCurve({{0, 0, 0, 0}, {popSeconds * 0.5f, 1, 0, 0}, {fadeAt, 1, 0, 0}, {end, 0, 0, 0}}));
    auto clear = std::make_shared<tivra::AnimationClip>();
    clear->name = "Clear";
    clear->length = 0.01f;
    // Only alpha is driven here; the scale has no track in this clip.
    clear->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 0));
    return tivra::AnimatorController::Triggered({clear, display}, "Clear");
}

}  // namespace Tivra3PrimeCommon
