#pragma once
// A weak handle to an interface that a scene object implements (a world's presentation, an interface root's
// screens, the world the stones call): empty once the object is gone, as a `Ref` is, and using an empty one
// throws rather than reaching a destroyed object.
//
//     Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;   // set by the screens: presentation = this;

#include <concepts>
#include <type_traits>

#include "engine/core/object.h"

namespace Tivra3PrimeCommon {

template <typename Interface>
class InterfaceRef {
public:
    InterfaceRef() = default;
    template <typename Implementer>
        requires std::derived_from<Implementer, tivra::Object> && std::convertible_to<Implementer*, Interface*>
    InterfaceRef(Implementer* implementer) : owner(implementer), target(implementer) {}
    // From the interface alone: the object behind it is found by its type; one that is no scene object gives an
    // empty reference.
    InterfaceRef(Interface* implemented)
        requires std::is_polymorphic_v<Interface>
        : owner(dynamic_cast<tivra::Object*>(implemented)), target(owner.TryGet() ? implemented : nullptr) {}

    Interface* TryGet() const { return owner.TryGet() ? target : nullptr; }
    explicit operator bool() const { return TryGet() != nullptr; }
    Interface* operator->() const { return &Get(); }
    Interface& Get() const {
        Interface* live = TryGet();
        if (!live) {
            throw tivra::EmptyRefError(target ? "the object behind this reference was destroyed"
                                              : "empty reference used");
        }
        return *live;
    }

private:
    tivra::Ref<tivra::Object> owner;
    // Read only while `owner`, the object behind it, lives.
    Interface* target = nullptr;
};

}  // namespace Tivra3PrimeCommon
