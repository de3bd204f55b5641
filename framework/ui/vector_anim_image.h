#pragma once
// Vector animations in the interface: VectorAnimImage plays one into an image of its object; the panel manager
// plays any number as background pictures of elements. Both step the player once a frame after drawing, stop a
// non-looping animation on its last frame and report completion.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/vector_animation.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace TivProto {

struct VectorAnimConfig {
    std::string animationJson;  // the document; empty: nothing to play
    float speed = 1;
    bool flipVertically = false;
    bool loop = false;
    bool resetToOriginalStyleOnLastFrame = false;
};

class VectorAnimImage : public tivra::Component {
public:
    static constexpr uint32_t DefaultWidth = 100;
    static constexpr uint32_t DefaultHeight = 100;

    std::shared_ptr<VectorAnimConfig> config;
    tivra::Ref<tivra::Image> TargetImage;
    bool playOnAwake = true;
    std::function<void()> OnComplete;
    int lastFrame = 0;

    tivra::VectorAnimation* Animation() const { return animation.get(); }
    // Restarts with the new callback; the previous one is never called.
    void Play(std::function<void()> onComplete = {});
    void Stop();
    void Prep(std::shared_ptr<VectorAnimConfig> newConfig);
    void ApplyFlip();
    tivra::VectorAnimation* CreateIfNeededAndReturnAnimation();
    uint32_t GetAutoWidth() const;
    uint32_t GetAutoHeight() const;
    void DisposeAnimation();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    tivra::Routine Render();
    std::unique_ptr<tivra::VectorAnimation> animation;
    tivra::RoutineHandle rendering;
};

class VectorAnimPanelManager : public tivra::Component {
public:
    static constexpr int32_t DefaultWidth = 100;
    static constexpr int32_t DefaultHeight = 100;

    // Plays on the element once its layout size is known (the next frame's layout).
    void PlaySimple(tivra::SceneObject* element, const std::shared_ptr<VectorAnimConfig>& config);
    void StopAllAnimations();
    size_t Count() const { return allAnimations.size(); }

private:
    tivra::Routine PanelRender(tivra::Ref<tivra::SceneObject> element, std::shared_ptr<VectorAnimConfig> config);
    std::vector<std::shared_ptr<tivra::VectorAnimation>> allAnimations;
};

}  // namespace TivProto
