/*
 * Gives each object a numbered slot at construction and takes it back at destruction, reusing
 * freed slots before growing the table. Find trusts an id only while its generation matches the
 * slot's.
 */
#include "engine/core/object.h"

#include <vector>

namespace tivra {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: it names no object
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& registry = GetRegistry();
    uint32_t slot;
    if (!registry.free.empty()) {
        slot = registry.free.back();
        registry.free.pop_back();
    } else {
        slot = uint32_t(registry.slots.size());
        registry.slots.emplace_back();
    }
    registry.slots[slot].object = this;
    id = {slot, registry.slots[slot].generation};
    ++registry.live;
}

Object::~Object() {
    Registry& registry = GetRegistry();
    Slot& slot = registry.slots[id.slot];
    slot.object = nullptr;
    // Makes ids already handed out stale: after the object with id {3, 1} dies, the next one in
    // slot 3 gets {3, 2}, and Find({3, 1}) returns nullptr.
    ++slot.generation;
    registry.free.push_back(id.slot);
    --registry.live;
}

Object* Object::Find(ObjectId id) {
    if (id.slot == 0) {
        return nullptr;
    }
    Registry& registry = GetRegistry();
    if (id.slot >= registry.slots.size()) {
        return nullptr;
    }
    const Slot& slot = registry.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return GetRegistry().live;
}

}  // namespace tivra
