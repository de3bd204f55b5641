/*
 * Acts on one prop of the level through a light handle, a world reference and an index, while the
 * prop's changing state stays in the level, so separate handles to one prop agree. Interact marks
 * the prop opened, starts the view's opening, raises the click if an input group is given, and
 * 0.35 seconds later has Anim_DropObject release the object. The view is optional: without it the
 * state changes and events still happen.
 */
#include "games/hiddenobject/world/animated_object.h"

#include "engine/scene/tween.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

namespace {

// An index outside the level or a prop without spawn points gives -1, which Anim_DropObject takes
// as nothing to release.
int FirstSpawnPosition(const HiddenWorld& world, int prop) {
    const std::vector<PlacedTemplate>& props = world.level.props;
    if (prop < 0 || prop >= int(props.size()) || props[size_t(prop)].spawnPoints.empty()) {
        return -1;
    }
    return props[size_t(prop)].spawnPoints.front();
}

}  // namespace

// FirstSpawnPosition gets the parameter, not the member: the member reference is declared last and
// so is bound last.
AnimatedObject::AnimatedObject(HiddenWorld& world, int prop)
    : prop(prop), spawnPosition(FirstSpawnPosition(world, prop)), world(world) {}

bool AnimatedObject::Opens() const {
    return prop >= 0 && prop < int(world.level.props.size()) && world.level.props[size_t(prop)].grid->interactive;
}

bool AnimatedObject::Interacted() const {
    return Opens() && world.level.props[size_t(prop)].Interacted;
}

bool AnimatedObject::IsShut() const {
    return Opens() && !world.level.props[size_t(prop)].Interacted && !world.level.props[size_t(prop)].gone;
}

const std::string& AnimatedObject::CustomSound() const {
    static const std::string kNone;
    return Opens() ? world.level.props[size_t(prop)].grid->customSound : kNone;
}

glm::vec3 AnimatedObject::Position() const {
    return Opens() ? world.level.props[size_t(prop)].origin : glm::vec3(0);
}

SpriteBox AnimatedObject::ObjectRenderer() const {
    return Opens() ? world.level.props[size_t(prop)].Box(world.level.tilt) : SpriteBox{};
}

void AnimatedObject::Interact(InputSO* inputHandler, glm::vec2 point) {
    if (!Opens()) {
        return;
    }
    PlacedTemplate& p = world.level.props[size_t(prop)];
    if (p.Interacted || p.gone) {
        return;
    }
    // Set before the view and the listeners run, so a second Interact returns early even while the
    // prop is still opening.
    p.Interacted = true;
    if (LevelView* view = world.levelView.TryGet()) {
        view->OpenProp(prop);
    }
    if (inputHandler) {
        inputHandler->AnimatedObjectClicked.Raise(prop, point);
    }
    // The prop lets its object out as it opens.
    const int opened = prop;
    // The callback captures the index and builds a new handle, because this one may be a temporary
    // that is gone by then.
    tivra::DelayedCall(&world, 0.35f, Tivra3PrimeCommon::WhileAlive(&world, [opened](HiddenWorld& w) {
        AnimatedObject(w, opened).Anim_DropObject();
    }));
}

void AnimatedObject::RevealHint() {
    if (Opens() && !Interacted()) {
        if (LevelView* view = world.levelView.TryGet()) {
            view->RevealHint(prop);
        }
    }
}

void AnimatedObject::HideHint() {
    if (Opens() && !Interacted()) {
        if (LevelView* view = world.levelView.TryGet()) {
            view->HideHint(prop);
        }
    }
}

void AnimatedObject::Anim_DropObject() {
    // Checked at the release, not at the tap: if play has stopped during the delay, the object
    // stays enclosed.
    if (world.State() != FlowState::GamePlay || spawnPosition < 0) {
        return;
    }
    const int object = world.level.spawnPoints[size_t(spawnPosition)].SpawnedObject;
    if (object < 0 || !world.level.objects[size_t(object)].active) {
        return;
    }
    HiddenObject& o = world.level.objects[size_t(object)];
    if (o.enclosed) {
        o.enclosed = false;
        world.level.EnableCollider(object);
        if (LevelView* view = world.levelView.TryGet()) {
            view->ShowObject(object);
        }
    }
    // Raised for an object that was already out too; only the collider and view steps depend on it
    // having been enclosed.
    world.flow.InteractiveObjectOpened.Raise(object);
}

}  // namespace Tivra3PrimeHiddenObject
