#pragma once
// SceneObject: a node of a scene's tree, with a transform, children and components. The scene owns its objects;
// everyone else holds a Ref. Create them through Scene::CreateObject or CreateChild.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {

class Scene;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // "Canvas/Hud/Score": the names from the root down.
    std::string Path() const;
    std::string DescribeForLog() const override { return Path(); }

    Scene* GetScene() const { return scene; }
    SceneObject* Parent() const { return parent; }
    SceneObject* Root();

    // Children, in order: the order of drawing and of picking among siblings.
    size_t ChildCount() const { return children.size(); }
    SceneObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    SceneObject* CreateChild(std::string childName);
    // Moves this object under a new parent (nullptr: a root of its scene). Throws std::invalid_argument when the
    // new parent is this object or lies beneath it, before anything changes.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(SiblingCount()) - 1); }
    // A descendant by a relative path of names ("Board/Column3"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // The first descendant of that name at any depth, or nullptr.
    SceneObject* FindDeep(std::string_view childName) const;

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }

    int layer = 0;
    std::string tag;

    // Transform. Rotation is a quaternion; helpers in engine/core/math.h make one from degrees.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float s) { SetLocalScale(Vec3(s, s, s)); }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LossyScale() const;
    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    // Bumps whenever this object's world transform may have changed; renderers and layout compare it.
    uint64_t TransformVersion() const { return transformVersion; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(size_t index) const { return index < components.size() ? components[index].get() : nullptr; }
    // Bumps whenever a component is added, destroyed or removed; what keeps a list of the components compares it.
    uint64_t ComponentsVersion() const { return componentsVersion; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend void Destroy(SceneObject* object);
    SceneObject(std::string name, Scene* scene, SceneObject* parent);

    size_t SiblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    void AttachComponent(std::unique_ptr<Component> component);
    // Brings every component's live state in line with the activity of the tree; recurse for children.
    void RefreshActivation(bool recurse);
    void TransformChanged();
    void SetSceneRecursive(Scene* newScene);
    void MarkDestroyed();
    std::unique_ptr<Component> DetachComponent(Component* component);
    std::unique_ptr<SceneObject> DetachFromParent();

    std::string name;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
    mutable Mat4 world{1};
    mutable bool worldDirty = true;
    uint64_t transformVersion = 1;
    uint64_t componentsVersion = 1;
};

// Destroys an object (a scene object with its subtree, or one component) at the end of the frame.
void Destroy(Object* object);
void Destroy(SceneObject* object);
void Destroy(Component* component);
template <typename T>
void Destroy(const Ref<T>& ref) {
    if (T* target = ref.TryGet()) {
        Destroy(target);
    }
}

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components) {
        if (!component->destroyed) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (const auto& child : children) {
        for (T* below : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(below);
        }
    }
    return found;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* at = this; at; at = at->parent) {
        if (T* found = at->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace tivra
