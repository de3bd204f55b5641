/*
 * Maintains the tree of scene objects, with ownership held in the parent's child list or, for a
 * root, in the scene's root list. Moves in the tree take the owning pointer out of one list and
 * put it into another, then refresh transforms and activity. World matrices are cached and rebuilt
 * on demand after TransformChanged has marked a subtree. RefreshActivation turns changes of
 * activity into component hooks, or queues them while the engine has activation suspended. Destroy
 * only marks and queues, leaving the actual removal to the engine.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <stdexcept>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace tivra {

SceneObject::SceneObject(std::string objectName, Scene* owningScene, SceneObject* parentObject)
    : name(std::move(objectName)), scene(owningScene), parent(parentObject) {}

SceneObject::~SceneObject() {
    // Children and components go with their object; their hooks ran when it was destroyed.
    children.clear();
    // Children have gone by now, so they are freed while this object's components still exist.
    components.clear();
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

SceneObject* SceneObject::Root() {
    SceneObject* at = this;
    while (at->parent) {
        at = at->parent;
    }
    return at;
}

// The child takes its scene from this object and its activity from activeInHierarchy, so beneath
// an inactive object it starts inactive.
SceneObject* SceneObject::CreateChild(std::string childName) {
    if (destroyed) {
        throw std::logic_error("cannot add a child to the destroyed object " + Path());
    }
    auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(childName), scene, this));
    SceneObject* raw = child.get();
    children.push_back(std::move(child));
    raw->RefreshActivation(false);
    return raw;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent ? parent->children : scene->roots;
}

size_t SceneObject::SiblingCount() const {
    return parent ? parent->children.size() : (scene ? scene->roots.size() : 0);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return int(i);
        }
    }
    return -1;
}

// The index is the final position, counted after the object is taken out. In A, B, C, D, moving A
// to 2 gives B, C, A, D; an index of 9 is clamped to 3 and puts A last.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = SiblingIndex();
    if (from < 0) {
        return;
    }
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

// Hands ownership to the caller, and dropping the result frees the object. The parent and scene
// fields still hold their old values, so the caller must set them and insert the object into a new
// list.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) {
        child->SetSceneRecursive(newScene);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent) {
        return;
    }
    // Check for a cycle before anything is detached, so that a refused move changes nothing.
    for (SceneObject* at = newParent; at; at = at->parent) {
        if (at == this) {
            throw std::invalid_argument("cannot move " + Path() + " beneath itself");
        }
    }
    if (newParent && newParent->destroyed) {
        throw std::logic_error("cannot move " + Path() + " under a destroyed object");
    }
    // World values depend on the parent chain, so they are read before the parent changes.
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();
    auto self = DetachFromParent();
    parent = newParent;
    if (newParent) {
        if (newParent->scene != scene) {
            SetSceneRecursive(newParent->scene);
        }
        newParent->children.push_back(std::move(self));
    } else {
        // With no new parent the object becomes a root of the scene it is already in.
        scene->roots.push_back(std::move(self));
    }
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        // The lower bound keeps a parent axis scaled to 0 from causing a division by zero.
        SetLocalScale(worldScale / glm::max(parentScale, Vec3(1e-8f)));
    } else {
        TransformChanged();
    }
    // The new parent may differ in activity from the old one, which affects the whole subtree.
    RefreshActivation(true);
}

// Follows one name per level and takes the first live child that matches, without going back to
// try a namesake. An empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part && !child->destroyed) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

// Direct children are tried first, then each child's subtree in turn. A match three levels down
// under the first child therefore wins over one two levels down under the second.
SceneObject* SceneObject::FindDeep(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName && !child->destroyed) {
            return child.get();
        }
    }
    for (const auto& child : children) {
        if (SceneObject* found = child->FindDeep(childName)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshActivation(true);
}

void SceneObject::RefreshActivation(bool recurse) {
    // The parent's value must be up to date before this runs, which is why the recursion below
    // goes from parent to child.
    bool parentActive = parent ? parent->activeInHierarchy : (scene && scene->loaded);
    activeInHierarchy = activeSelf && parentActive && !destroyed;
    Engine& engine = Engine::Get();
    if (engine.ActivationSuspended()) {
        // Only the hooks are put off; activeInHierarchy has already been updated, and the
        // recursion below still reaches the children.
        engine.QueueActivation(Id());
    } else {
        ObjectId self = Id();
        // Hooks may add components or change activity again: walk by index and re-check each time.
        for (size_t i = 0; i < components.size() && Object::Find(self); ++i) {
            Component* c = components[i].get();
            if (c->destroyed) {
                continue;
            }
            // Depends on the object's activity alone, so a disabled component also gets OnCreate
            // once its object is active.
            if (activeInHierarchy && !c->created) {
                c->created = true;
                Engine::CallHook(c, "OnCreate", &Component::OnCreate);
            }
            // Worked out after OnCreate, because that hook may have disabled or destroyed the
            // component.
            bool want = activeInHierarchy && c->enabled && !c->destroyed;
            if (want && !c->live) {
                // Set ahead of the hook, so that a refresh started from within OnEnable does not
                // enable the component a second time.
                c->live = true;
                engine.AddToFrameLists(c);
                if (!c->started) {
                    engine.QueueStart(c);
                }
                Engine::CallHook(c, "OnEnable", &Component::OnEnable);
            } else if (!want && c->live) {
                c->live = false;
                engine.RemoveFromFrameLists(c);
                // Routines end before OnDisable is called, so the hook finds them already stopped.
                engine.Routines().StopOwnedBy(c->Id());
                Engine::CallHook(c, "OnDisable", &Component::OnDisable);
            }
        }
    }
    if (recurse) {
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->RefreshActivation(true);
        }
    }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (destroyed) {
        throw std::logic_error("cannot add a component to the destroyed object " + Path());
    }
    // The owner must be set before the refresh below, which may run OnCreate and OnEnable before
    // this call returns.
    component->owner = this;
    components.push_back(std::move(component));
    ++componentsVersion;
    RefreshActivation(false);
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component* component) {
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == component) {
            auto owned = std::move(*it);
            components.erase(it);
            ++componentsVersion;
            return owned;
        }
    }
    return nullptr;
}

// Sets marks through the whole subtree without running hooks or freeing anything. Find and
// FindDeep skip marked objects from then on.
void SceneObject::MarkDestroyed() {
    destroyed = true;
    MarkBeingDestroyed();
    for (auto& child : children) {
        child->MarkDestroyed();
    }
}

// Every descendant's world matrix contains this object's, so all of them are marked. Nothing is
// recomputed here, and several setters in a row cost one rebuild at the next read.
void SceneObject::TransformChanged() {
    worldDirty = true;
    ++transformVersion;
    for (auto& child : children) {
        child->TransformChanged();
    }
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition = p;
    TransformChanged();
}

void SceneObject::SetLocalRotation(Quat r) {
    localRotation = r;
    TransformChanged();
}

void SceneObject::SetLocalScale(Vec3 s) {
    localScale = s;
    TransformChanged();
}

// Scale is applied first, then rotation, then translation: with scale 2, no rotation and position
// (5, 0, 0), the local point (1, 0, 0) maps to (7, 0, 0). The result refers to the cache, so copy
// it to keep a value across later changes.
const Mat4& SceneObject::LocalToWorld() const {
    if (worldDirty) {
        Mat4 local =
            glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
        world = parent ? parent->LocalToWorld() * local : local;
        worldDirty = false;
    }
    return world;
}

// Inverts anew on each call. A scale of 0 on any axis up the chain leaves the matrix without an
// inverse.
Mat4 SceneObject::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 SceneObject::Position() const {
    // The fourth column of the matrix holds the translation.
    return Vec3(LocalToWorld()[3]);
}

void SceneObject::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

// Multiplies the quaternions up the chain instead of reading the matrix, which also contains
// scale.
Quat SceneObject::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(Quat worldRotation) {
    // Removes the parent's share: under a parent turned 90 degrees about Y, a world rotation of
    // 120 degrees about Y is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation);
}

// Multiplies axis by axis and ignores rotation, so under a rotated child of an unevenly scaled
// parent it only approximates the true world scale.
Vec3 SceneObject::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    // The fourth component of 1 makes the translation count.
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
    return Vec3(WorldToLocal() * Vec4(worldPoint, 1));
}

// Only rotates, so neither position nor scale changes the result.
Vec3 SceneObject::TransformDirection(Vec3 local) const {
    return Rotation() * local;
}

void Destroy(SceneObject* object) {
    if (!object || object->IsBeingDestroyed()) {
        return;
    }
    // The mark takes effect at once, while the object stays allocated until the engine works off
    // its queue. A second Destroy returns early because of it.
    object->MarkDestroyed();
    Engine::Get().QueueDestroy(object->Id());
}

void Destroy(Component* component) {
    if (!component || component->IsBeingDestroyed()) {
        return;
    }
    component->MarkBeingDestroyed();
    Engine::Get().QueueDestroy(component->Id());
}

// Picks the overload by the object's actual type; null or any other kind of object is ignored.
void Destroy(Object* object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        Destroy(sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Destroy(component);
    }
}

}  // namespace tivra
