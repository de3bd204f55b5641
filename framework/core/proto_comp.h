#pragma once
// The base of most framework and game components: it finds the scene root, ProtoWorld, among its parents when
// it is created. Subclasses extend Init() and call the base first.

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

class ProtoWorld;

class ProtoComp : public tivra::Component {
public:
    // The editor-time validation hook; the scene builders call it once a screen is wired. Nothing in the base.
    virtual void OnValidate() {}
    // Finds the scene root when it is not set yet; it may stay empty.
    virtual void Init();

    // The scene root, or nullptr.
    ProtoWorld* GetProtoWorld() const;
    // The scene root as a game's own root type (include its header); throws when there is none or it is of
    // another type.
    template <typename W = ProtoWorld>
    W& World() const {
        W* world = dynamic_cast<W*>(GetProtoWorld());
        if (!world) {
            throw std::logic_error(DescribeForLog() + " has no scene root of the expected type");
        }
        return *world;
    }

    // Runs the validation hook of the nearest T on this object or its parents.
    template <typename T>
    void ValidateParent() {
        if (T* found = Owner().GetComponentInParent<T>()) {
            found->OnValidate();
        }
    }
    // Runs the validation hook of every T on this object and below, inactive ones included.
    template <typename T>
    void ValidateChildren() {
        for (T* found : Owner().GetComponentsInChildren<T>(true)) {
            found->OnValidate();
        }
    }

protected:
    // The creation step: Init().
    void OnCreate() override { Init(); }

    tivra::Ref<ProtoWorld> _protoWorld;
};

}  // namespace TivProto
