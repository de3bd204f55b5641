#pragma once
// The level's pictures: the sand, the rooms and props standing up towards the camera, the hidden objects on their
// points, the bubbles that carry released objects, the sparkle of flashing objects and the fish that swim over the
// floor. It follows the level's data every frame; the data decide, the pictures only show.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/systems/object_pool.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class Material;
class Shader;
class Renderer;
class SceneObject;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

// The ripple of a swimming picture, for a material of its own with `_WaveSpped` and `_UvRect` set.
const std::shared_ptr<tivra::Shader>& WaveShader();
// The same ripple for every swimmer of the level, each sprite giving its own speed (vertexUv1.x) and the rect of its
// picture on its page (vertexParams).
const std::shared_ptr<tivra::Material>& SwimmersMaterial();
// The lean of every picture standing up towards the camera.
tivra::Quat Tilt(float degrees);
// A picture scaled to a world size, its foot at its object's origin.
tivra::SpriteRenderer* StandingPicture(tivra::SceneObject* object, const std::string& name, glm::vec2 size);

// A shut prop's idle breathing: a slow cycle, taller and a touch narrower, on the game's time, grown by its hint's
// peek. `phase` is the point of the cycle it runs from.
class PropBreath : public tivra::Component {
public:
    glm::vec3 baseScale{1};
    float phase = 0;
    float peek = 1;
    float timeScale = 1;
    // Runs on from this point of its cycle.
    void Restart(float offset) {
        phase = offset;
        idle = 0;
    }

protected:
    void OnUpdate() override;

private:
    float idle = 0;
};

// Switches a decoration's idle animation off while its picture is out of the camera's view. The view reaching it
// again switches it back on from a point of its cycle drawn at random, for looks only: the seeded streams never
// see it. The first time it is seen it runs from where it was set to start.
class OnVisibleAnimStopper : public tivra::Component {
public:
    // The picture whose visibility it follows and the animation it switches.
    void Watch(tivra::Renderer* renderer, PropBreath* breath);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void Seen();
    void Unseen();
    tivra::Ref<tivra::Renderer> watched;
    tivra::Ref<PropBreath> anim;
    bool seenBefore = false;
};

// A hidden object's shine while it flashes: its picture draws through a shine material of its own, a band of light
// that sweeps across it about `centerShine` on the game's shader clock, and through its plain material again when it
// stops. It runs only while it shines.
class ShineController : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> centerShine;
    // Takes the renderer's plain material and makes its own copy of the shine.
    void Initialize(tivra::SpriteRenderer* renderer, float reach);
    void SetShining(bool on);
    bool Shining() const;

protected:
    void OnUpdate() override;

private:
    tivra::Ref<tivra::SpriteRenderer> spriteRenderer;
    std::shared_ptr<tivra::Material> baseMat, shineMat;
};

// The bubble that carries a released object up and away, taken from its factory's pool while it flies and handed
// back when its flight ends: on arrival, when its object is found or removed, or after its pop at the end.
class ObjectBubble : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    // The bubble is this much wider than the larger side of what it carries.
    static constexpr float SIZE_MODIFIER = 1.4f;
    static constexpr float kPopSeconds = 0.25f;
    tivra::Ref<tivra::SpriteRenderer> bubbleRenderer;

    // Sits on the object's picture, centred on it and sized by it.
    void Initialize(tivra::SceneObject* objectRoot, glm::vec2 objectSize, int object);
    // Swells and fades, then goes back to its pool by itself.
    void Pop();
    bool Popping() const { return popLeft > 0; }
    int ContainedObject() const { return containedObject; }

    void ObjectActivated() override;
    void ObjectDeactivated() override { containedObject = -1; }

protected:
    void OnUpdate() override;

private:
    int containedObject = -1;
    float popLeft = 0;
    glm::vec3 restScale{1};
};

// The pool of object bubbles.
class ObjectBubbleFactory : public Tivra3PrimeCommon::ObjectPool<ObjectBubble> {
public:
    ObjectBubble* SpawnObjectBubble(int object, tivra::SceneObject* objectRoot, glm::vec2 objectSize);
};

class HiddenWorld;
struct PrefabsConfig;

// Reads the pages of every picture a level can be built of (the rooms' walls are pages of their own), so that the
// frame that builds the level decodes none of them, and has the load's warm-up draw the swimmers' material on
// theirs; the pages are kept as the level would keep them.
void ReadLevelPicturesAhead(const PrefabsConfig& content);

class LevelView : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;

    // Pictures for everything the builder placed.
    void BuildLevel();
    void Clear();
    // Where the level's pictures stand, while it is built.
    tivra::SceneObject* Parent() const { return parent.TryGet(); }
    void EnableFlash(int object, bool on);
    void SetInBubble(int object, bool on);
    // The object's bubble bursts: it swells and fades away.
    void PopBubble(int object);
    void Wrong(int object);
    // Whether an object's picture still shakes from a wrong tap.
    bool WrongShowing(int object) const {
        return object >= 0 && object < int(objects.size()) && objects[size_t(object)].wrongLeft > 0;
    }
    void Highlight(int object);
    void OpenProp(int prop);
    // A prop's hint: a shut prop peeks (grows a little) and shines; hiding it ends the peek and leaves the shine on.
    void RevealHint(int prop) { PropHint(prop, true); }
    void HideHint(int prop) { PropHint(prop, false); }
    void ShowObject(int object);
    void HideObject(int object);
    void HideProp(int prop);
    void SetShaderTime(double t);
    // A sonar ping on a goal the player missed: a ring that widens and fades over a second.
    void Ping(int object);
    int PingsShowing() const;
    // The glow around the object a hint points at, green for good news and red for bad; one at a time.
    void SpawnHighlight(int object, bool positive);
    void ClearHintHighlight();
    int HintHighlighted() const { return hintObject; }
    // Whether a prop peeks or shines with its hint.
    bool PropPeeking(int prop) const { return prop >= 0 && prop < int(props.size()) && props[size_t(prop)].peeking; }
    bool PropShining(int prop) const;
    // Where a shut interactive prop's idle breathing started, in cycles, and whether its fizz still rises.
    float PropPhase(int prop) const;
    // Whether a prop's idle breathing runs: only while it is shut and in the camera's view.
    bool PropBreathing(int prop) const;
    // A prop's picture and what stands with it, for the tests.
    tivra::SceneObject* PropRoot(int prop) const {
        return prop >= 0 && prop < int(props.size()) ? props[size_t(prop)].root.TryGet() : nullptr;
    }
    bool PropFizzing(int prop) const;
    // The bubbles' pool, made with the first bubble; none before.
    ObjectBubbleFactory* Bubbles() const { return bubbleFactory.TryGet(); }
    // The bubble an object's picture wears now, if any.
    ObjectBubble* BubbleOf(int object) const {
        return object >= 0 && object < int(objects.size()) ? objects[size_t(object)].bubble.TryGet() : nullptr;
    }
    // How many hidden objects have pictures, for the tests.
    int ObjectPictures() const { return int(objects.size()); }
    // Whether an object's shadow lies on the floor under it.
    bool ShadowShown(int object) const;
    // An object's shine, for the tests.
    ShineController* ObjectShine(int object) const {
        return object >= 0 && object < int(objects.size()) ? objects[size_t(object)].shine.TryGet() : nullptr;
    }

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    struct ObjectPicture {
        tivra::Ref<tivra::SceneObject> root;
        tivra::Ref<tivra::SpriteRenderer> sprite;
        tivra::Ref<ObjectBubble> bubble;
        tivra::Ref<tivra::SpriteRenderer> sparkle;
        tivra::Ref<ShineController> shine;
        // A soft shadow on the floor under its foot, away while a bubble carries it.
        tivra::Ref<tivra::SpriteRenderer> shadow;
        float wrongLeft = 0;
        // A popped bubble's moment, through which the object still has no shadow.
        float popLeft = 0;
        float highlightLeft = -1;
        bool shown = true;
    };
    struct PropPicture {
        tivra::Ref<tivra::SceneObject> root;
        tivra::Ref<tivra::SpriteRenderer> sprite;
        tivra::Ref<tivra::SpriteRenderer> shine;
        // A shut prop's fizz of little bubbles, which stops as it opens, and the sparkles of its opening.
        tivra::Ref<class PropEffect> fizz;
        tivra::Ref<class PropEffect> sparkles;
        bool peeking = false;
        glm::vec3 baseScale{1};
        // Its idle breathing, and the switch that stops it out of view.
        tivra::Ref<PropBreath> breath;
        tivra::Ref<OnVisibleAnimStopper> stopper;
    };
    ObjectPicture& EnsureObject(int object);
    float RestHeight(const struct HiddenObject& o) const;
    void PlaceShadow(ObjectPicture& pic, const struct HiddenObject& o);
    void MakeProp(int prop);
    void PropHint(int prop, bool on);

    tivra::Ref<tivra::SceneObject> parent;
    std::vector<ObjectPicture> objects;
    std::vector<PropPicture> props;
    // The sonar rings, pooled under the level.
    tivra::Ref<class SonarFactory> pings;
    tivra::Ref<ObjectBubbleFactory> bubbleFactory;
    int missedToken = -1;
    tivra::Ref<tivra::SceneObject> highlightInstance;
    // The ring for bad news, then for good.
    std::array<std::string, 2> highlightSprites{"fx_hint_bad", "fx_hint_good"};
    int hintObject = -1;
    int previousSortingOrder = 0;
    double shaderTime = 0;
    float pulse = 0;
};

}  // namespace Tivra3PrimeHiddenObject
