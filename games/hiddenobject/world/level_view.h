#pragma once
// The level's pictures: the sand, the rooms and props standing up towards the camera, the hidden objects on their
// points, the bubbles that carry released objects, the sparkle of flashing objects and the fish that swim over the
// floor. It follows the level's data every frame; the data decide, the pictures only show.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/systems/object_pool.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class SceneObject;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class LevelView : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;

    // Pictures for everything the builder placed.
    void BuildLevel();
    void Clear();
    void SpawnDecorations(uint32_t seed);
    void SetFlash(int object, bool on);
    void SetInBubble(int object, bool on);
    // The object's bubble bursts: it swells and fades away.
    void PopBubble(int object);
    void Wrong(int object);
    void Highlight(int object);
    void OpenProp(int prop);
    // A prop's hint: it peeks (grows a little) and shines; ending the peek leaves the shine on.
    void RevealPropHint(int prop, bool on);
    void ShowObject(int object);
    void HideObject(int object);
    void HideProp(int prop);
    void SetShaderTime(double t);
    // A sonar ping on a goal the player missed: a ring that widens and fades over a second.
    void Ping(int object);
    int PingsShowing() const;
    // The glow around the object a hint points at, green for good news and red for bad; one at a time.
    void SetHintHighlight(int object, bool positive);
    void ClearHintHighlight();
    int HintHighlighted() const { return hintObject; }
    // Whether a prop peeks or shines with its hint.
    bool PropPeeking(int prop) const { return prop >= 0 && prop < int(props.size()) && props[size_t(prop)].peeking; }
    bool PropShining(int prop) const;
    // Where a shut interactive prop's idle breathing started, in cycles, and whether its fizz still rises.
    float PropPhase(int prop) const { return prop >= 0 && prop < int(props.size()) ? props[size_t(prop)].phase : 0; }
    bool PropFizzing(int prop) const;
    // How many hidden objects have pictures, for the tests.
    int ObjectPictures() const { return int(objects.size()); }
    // Whether an object's shadow lies on the floor under it.
    bool ShadowShown(int object) const;

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    struct ObjectPicture {
        tivra::Ref<tivra::SceneObject> root;
        tivra::Ref<tivra::SpriteRenderer> sprite;
        tivra::Ref<tivra::SpriteRenderer> bubble;
        tivra::Ref<tivra::SpriteRenderer> sparkle;
        // A soft shadow on the floor under its foot, away while a bubble carries it.
        tivra::Ref<tivra::SpriteRenderer> shadow;
        float wrongLeft = 0;
        float popLeft = 0;
        glm::vec3 bubbleScale{1};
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
        // Its idle breathing: where in the cycle it started (seeded by its cell) and how far it has run.
        float phase = 0, idle = 0;
    };
    struct Fish {
        tivra::Ref<tivra::SceneObject> root;
        tivra::Ref<tivra::SpriteRenderer> sprite;
        float speed = 0;
        float direction = 1;
        bool movedLastFrame = false;
        float sway = 0;  // where in its sway it is
        float width = 1, height = 0.5f;
        bool tiny = false;
    };
    ObjectPicture& EnsureObject(int object);
    float RestHeight(const struct HiddenObject& o) const;
    void PlaceShadow(ObjectPicture& pic, const struct HiddenObject& o);
    void MakeProp(int prop);

    tivra::Ref<tivra::SceneObject> parent;
    std::vector<ObjectPicture> objects;
    std::vector<PropPicture> props;
    std::vector<Fish> fish;
    // The sonar rings, pooled under the level.
    tivra::Ref<Tivra3PrimeCommon::ObjectPool<class SonarPing>> pings;
    int missedToken = -1;
    tivra::Ref<tivra::SceneObject> hintGlow;
    int hintObject = -1;
    int hintPreviousOrder = 0;
    double shaderTime = 0;
    float pulse = 0;
};

}  // namespace Tivra3PrimeHiddenObject
