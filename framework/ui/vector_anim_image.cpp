/*
 * Plays vector animations on Image components, drawing each into a texture that the image shows as
 * its sprite. VectorAnimImage owns one animation for one image: Prep or OnStart creates it, Play
 * starts the Render routine and Stop pauses it. VectorAnimPanelManager instead runs one
 * PanelRender routine per PlaySimple call and lists the players so that StopAllAnimations can
 * reach them. Both loops advance at the end of a frame by unscaled time, so a changed time scale
 * does not affect them, and both end a non-looping animation on its last frame.
 */
#include "framework/ui/vector_anim_image.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/rect_transform.h"

namespace TivProto {

namespace {
// Called once per player: the render loops leave the sprite alone and just advance the player
// behind it.
void ShowOn(tivra::Image& image, const tivra::VectorAnimation& player) {
    image.sprite = tivra::Sprite::FromTexture(player.GetTexture(), 1);
}
}  // namespace

void VectorAnimImage::OnStart() {
    if (!config || config->animationJson.empty()) {
        return;
    }
    if (!TargetImage) {
        TargetImage = tivra::Ref<tivra::Image>(Owner().GetComponent<tivra::Image>());
    }
    ApplyFlip();
    CreateIfNeededAndReturnAnimation();
    if (playOnAwake) {
        Play();
    } else if (animation) {
        animation->DrawFrame(0);
    }
}

void VectorAnimImage::OnDestroy() {
    DisposeAnimation();
}

void VectorAnimImage::Play(std::function<void()> onComplete) {
    // An earlier render loop must end first, or two loops would advance the same animation. Its
    // callback is replaced without being called.
    rendering.Stop();
    OnComplete = std::move(onComplete);
    lastFrame = 0;
    if (animation) {
        animation->Play();
    }
    rendering = Start(Render());
}

void VectorAnimImage::Stop() {
    rendering.Stop();
    rendering = {};
    if (animation) {
        animation->Pause();
    }
}

void VectorAnimImage::Prep(std::shared_ptr<VectorAnimConfig> newConfig) {
    if (animation) {
        Stop();
        // An existing animation is returned as it is by CreateIfNeededAndReturnAnimation, so the
        // old one has to go before the new config can take effect.
        DisposeAnimation();
    }
    config = std::move(newConfig);
    ApplyFlip();
    if (CreateIfNeededAndReturnAnimation()) {
        animation->DrawFrame(0);
    }
}

void VectorAnimImage::ApplyFlip() {
    tivra::Vec3 scale = Owner().LocalScale();
    // Starting from the absolute value keeps repeated calls from flipping back: a y scale of 2
    // becomes -2, stays -2 on the next call, and returns to 2 under an unflipped config.
    float y = std::fabs(scale.y);
    scale.y = config && config->flipVertically ? -y : y;
    Owner().SetLocalScale(scale);
}

tivra::VectorAnimation* VectorAnimImage::CreateIfNeededAndReturnAnimation() {
    if (!config || config->animationJson.empty()) {
        return nullptr;
    }
    if (!TargetImage) {
        TargetImage = tivra::Ref<tivra::Image>(Owner().GetComponent<tivra::Image>());
    }
    tivra::Image* image = TargetImage.TryGet();
    if (!image) {
        return nullptr;
    }
    // The drawing size is fixed at creation; a rectangle resized later gets a new size only after
    // the animation is disposed and made again.
    if (animation) {
        return animation.get();
    }
    std::string error;
    animation =
        tivra::VectorAnimation::FromJson(config->animationJson, "", int(GetAutoWidth()), int(GetAutoHeight()), &error);
    if (!animation) {
        tivra::Log::Warning("VectorAnimImage: " + error);
        return nullptr;
    }
    ShowOn(*image, *animation);
    return animation.get();
}

uint32_t VectorAnimImage::GetAutoWidth() const {
    tivra::Image* image = TargetImage.TryGet();
    auto* rect = image ? image->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    float w = rect ? (rect->laidOut ? rect->Size().x : rect->sizeDelta.x) : 0;
    // Fractions are cut, so 120.9 gives 120. A missing rectangle, or a sizeDelta of zero or less,
    // falls back to the default.
    return w > 0 ? uint32_t(w) : DefaultWidth;
}

uint32_t VectorAnimImage::GetAutoHeight() const {
    tivra::Image* image = TargetImage.TryGet();
    auto* rect = image ? image->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    float h = rect ? (rect->laidOut ? rect->Size().y : rect->sizeDelta.y) : 0;
    return h > 0 ? uint32_t(h) : DefaultHeight;
}

void VectorAnimImage::DisposeAnimation() {
    animation.reset();
}

tivra::Routine VectorAnimImage::Render() {
    co_await tivra::EndOfFrame();
    while (true) {
        if (animation) {
            animation->Advance(config ? config->speed : 1, tivra::Time::UnscaledDeltaTime());
            int frame = animation->CurrentFrame();
            int last = animation->TotalFrames() - 1;
            // A long frame can step past the end and wrap round. With 60 frames, going from 57 to
            // 2 skips frame 59, but 2 < 57 still counts as finished. A looping config never gets
            // here, so its callback is never called.
            if (config && !config->loop && (frame >= last || frame < lastFrame)) {
                animation->DrawFrame(last);
                Stop();
                // Called from a copy and after Stop, because the callback may itself call Play,
                // which replaces OnComplete and starts a new loop that must not be stopped here.
                if (auto done = OnComplete) {
                    done();
                }
                co_return;
            }
            lastFrame = frame;
        }
        co_await tivra::EndOfFrame();
    }
}

void VectorAnimPanelManager::PlaySimple(tivra::SceneObject* element, const std::shared_ptr<VectorAnimConfig>& config) {
    if (!element || !config) {
        return;
    }
    if (config->flipVertically) {
        tivra::Vec3 scale = element->LocalScale();
        element->SetLocalScale({scale.x, -std::fabs(scale.y), scale.z});
    }
    Start(PanelRender(tivra::Ref<tivra::SceneObject>(element), config));
}

tivra::Routine VectorAnimPanelManager::PanelRender(tivra::Ref<tivra::SceneObject> element,
                                                   std::shared_ptr<VectorAnimConfig> config) {
    // The element's size is known once layout has run: one laid out before plays at once, and one not yet laid out
    // hides its own picture until then, so that the picture never shows for a frame before the animation's first.
    tivra::SceneObject* target = element.TryGet();
    auto* rect = target ? target->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !rect->laidOut) {
        // Shown again when the wait ends, the routine stopped during it included.
        struct HiddenForAFrame {
            tivra::Ref<tivra::Image> picture;
            ~HiddenForAFrame() {
                if (tivra::Image* p = picture.TryGet()) {
                    p->SetEnabled(true);
                }
            }
        } hidden;
        // Only a picture found enabled is hidden and remembered, so one that was already disabled
        // is not switched on afterwards.
        if (tivra::Image* picture = target ? target->GetComponent<tivra::Image>() : nullptr;
            picture && picture->Enabled()) {
            picture->SetEnabled(false);
            hidden.picture = tivra::Ref<tivra::Image>(picture);
        }
        co_await tivra::NextFrame();
        if (tivra::Image* picture = hidden.picture.TryGet()) {
            picture->SetEnabled(true);
            hidden.picture = {};
        }
        // The element may have been destroyed during the wait, so the raw pointers from before it
        // are fetched again through the reference.
        target = element.TryGet();
        if (!target) {
            co_return;
        }
        rect = target->GetComponent<tivra::RectTransform>();
    }
    int w = rect ? int(rect->Size().x) : 0;
    int h = rect ? int(rect->Size().y) : 0;
    std::string error;
    std::shared_ptr<tivra::VectorAnimation> player = tivra::VectorAnimation::FromJson(
        config->animationJson, "", w ? w : DefaultWidth, h ? h : DefaultHeight, &error);
    if (!player) {
        tivra::Log::Warning("VectorAnimPanelManager: " + error);
        co_return;
    }
    allAnimations.push_back(player);
    tivra::Image* background = target->GetComponent<tivra::Image>();
    bool addedBackground = !background;
    if (!background) {
        background = target->AddComponent<tivra::Image>();
    }
    // Read before ShowOn replaces it, so that the reset at the end can put it back.
    tivra::SpritePtr ownSprite = background->sprite;
    ShowOn(*background, *player);
    player->Play();
    player->DrawFrame(0);
    int previous = 0;
    co_await tivra::EndOfFrame();
    while (true) {
        player->Advance(config->speed, tivra::Time::UnscaledDeltaTime());
        int frame = player->CurrentFrame();
        int last = player->TotalFrames() - 1;
        if (!config->loop && (frame >= last || frame < previous)) {
            player->DrawFrame(last);
            player->Stop();
            // The reset removes an Image that was added here, or gives an existing one its own
            // sprite back, and makes the y scale positive again to undo the flip from PlaySimple.
            // Without the reset the last frame stays on show and the player remains listed until
            // StopAllAnimations.
            if (config->resetToOriginalStyleOnLastFrame) {
                if (tivra::SceneObject* live = element.TryGet()) {
                    if (addedBackground) {
                        tivra::Destroy(background);
                    } else {
                        background->sprite = ownSprite;
                    }
                    tivra::Vec3 scale = live->LocalScale();
                    live->SetLocalScale({scale.x, std::fabs(scale.y), scale.z});
                }
                std::erase(allAnimations, player);
            }
            co_return;
        }
        previous = frame;
        co_await tivra::EndOfFrame();
    }
}

// Stopping the routines also ends those still waiting for layout, which have no player in the list
// yet. The reset in PanelRender does not run for animations cut off here.
void VectorAnimPanelManager::StopAllAnimations() {
    for (auto& player : allAnimations) {
        player->Stop();
    }
    allAnimations.clear();
    StopAllRoutines();
}

}  // namespace TivProto
