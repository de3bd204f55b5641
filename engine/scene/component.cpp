#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tivra {

Component::~Component() {
    if (live) {
        Engine::Get().RemoveFromFrameLists(this);
    }
    Engine::Get().Routines().StopOwnedBy(Id());
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (owner) {
        owner->RefreshActivation(false);
    }
}

RoutineHandle Component::Start(Routine routine) {
    // In OnCreate an enabled component on an active object is about to go live: its routines may start there.
    bool goingLive = !live && created && enabled && !destroyed && owner && owner->ActiveInHierarchy();
    if (!live && !goingLive) {
        // As on a phone: a routine cannot start on an inactive component.
        Log::Warning("a routine was not started because " + DescribeForLog() + " is inactive");
        return {};
    }
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    Engine::Get().Routines().StopOwnedBy(Id());
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string Component::DescribeForLog() const {
    return (owner ? owner->Path() : std::string("(detached)")) + " (" + TypeName() + ")";
}

}  // namespace tivra
