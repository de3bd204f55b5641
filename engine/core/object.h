#pragma once
// Object is the base of everything a Ref can name. Each object has a slot in one registry, and a Ref keeps the
// slot and its generation, so a Ref to a destroyed object is empty rather than dangling.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tivra {

class EmptyRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An object's identity: stays unique for the life of the process, even when its slot is reused.
struct ObjectId {
    uint32_t slot = 0;  // 0 names no object
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    // A readable name for logs: a scene object's path, a component's path and type.
    virtual std::string DescribeForLog() const { return "object"; }
    // True from Destroy() until the object is really freed at the end of the frame.
    bool IsBeingDestroyed() const { return beingDestroyed; }

    // The live object in a slot, or nullptr.
    static Object* Find(ObjectId id);
    static size_t LiveCount();

protected:
    void MarkBeingDestroyed() { beingDestroyed = true; }

private:
    ObjectId id;
    bool beingDestroyed = false;
};

// A weak handle. It turns empty when its target is destroyed; using an empty Ref throws EmptyRefError.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.TryGet()) {}

    // The target, or nullptr when it is gone.
    T* TryGet() const {
        Object* object = Object::Find(id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    // The target; throws when it is gone.
    T* Get() const {
        T* target = TryGet();
        if (!target) {
            throw EmptyRefError(id ? "the object behind this reference was destroyed" : "empty reference used");
        }
        return target;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return TryGet() != nullptr; }
    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(const T* other) const { return TryGet() == other; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

private:
    ObjectId id;
};

}  // namespace tivra
