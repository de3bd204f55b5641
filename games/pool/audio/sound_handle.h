#pragma once
// What a sound channel hands back for a sound it started: a handle on the pooled source that plays it. The handle
// is empty when nothing started (no such sound, or a delayed one-shot), and it goes stale once its sound has gone
// back to the pool, so a later sound on the same source never answers to it.

#include <cstdint>
#include <functional>

#include "engine/core/object.h"

namespace Tivra3PrimePool {

class SoundPoolObject;

struct SoundHandle {
    tivra::Ref<SoundPoolObject> object;
    uint32_t generation = 0;

    // The source while it still plays this sound, else nullptr.
    SoundPoolObject* Get() const;
    bool IsValid() const { return Get() != nullptr; }
    // Stops the sound (with its sound's fade-out) and sends the source back to the pool; nothing when stale.
    void Kill() const;
    void SetVolume(float volume) const;
};

using SoundCallback = std::function<void(const SoundHandle&)>;

}  // namespace Tivra3PrimePool
