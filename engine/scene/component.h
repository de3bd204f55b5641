#pragma once
// Component: a piece of behaviour on a scene object. Override the hooks you need; a hook that a component
// doesn't override costs it nothing after the first frame.
//
// Order of hooks: OnCreate (at first activation), OnEnable, OnStart (before its first frame), then each frame
// OnFixedUpdate (per fixed step), OnUpdate and OnLateUpdate; OnDisable when it or its object is switched off;
// OnDestroy at the end of the frame in which it was destroyed. An exception in a hook is logged with the
// component's path and ends that call only.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/routine.h"

namespace tivra {

class SceneObject;

class Component : public Object {
public:
    ~Component() override;

    // The object this component sits on.
    SceneObject& Owner() const { return *owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

    std::string DescribeForLog() const override;
    // The demangled type name, for logs and the inspector.
    std::string TypeName() const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() { MarkHookMissing(kFixedUpdate); }
    virtual void OnUpdate() { MarkHookMissing(kUpdate); }
    virtual void OnLateUpdate() { MarkHookMissing(kLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend void Destroy(Component* component);

    enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
    void MarkHookMissing(Hook hook) { missingHooks |= 1u << hook; }

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool live = false;  // enabled and active in the hierarchy: its hooks run
    bool started = false;
    bool destroyed = false;
    unsigned missingHooks = 0;
    int listSlots[kHookCount] = {-1, -1, -1};
};

}  // namespace tivra
