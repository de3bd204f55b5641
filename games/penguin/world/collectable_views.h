#pragma once
// The pick-ups as they are seen: an egg bobs and breaks open as it is taken, a promo ticket spins and is gone the
// moment it is taken, and a nest glows while the penguin has a baby to bring it.

#include "engine/core/math.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeGlaciby {

class CollectableControllerBase;

class CollectableView {
public:
    virtual ~CollectableView() = default;
    // The pick-up's object, which stands on its cell.
    tivra::SceneObject* root = nullptr;
    // One frame of its look, from its controller's state.
    virtual void Update(const CollectableControllerBase& c, float now) = 0;
    // Whether anything of it shows now.
    virtual bool Shown(const CollectableControllerBase& c) const;
};

class EggCollectableView : public CollectableView {
public:
    // The break plays this long after the egg is taken.
    static constexpr float kBreakSeconds = 0.3f;
    void Update(const CollectableControllerBase& c, float now) override;
    bool Shown(const CollectableControllerBase& c) const override;
};

class PromoTicketCollectableView : public CollectableView {
public:
    tivra::SceneObject* _meshGO = nullptr;
    void Update(const CollectableControllerBase& c, float now) override;
};

class NestView : public CollectableView {
public:
    tivra::SceneObject* _glowVFX = nullptr;
    void SetGlowVisible(bool visible);
    void Update(const CollectableControllerBase& c, float now) override;
    bool Shown(const CollectableControllerBase& c) const override;
};

}  // namespace Tivra3PrimeGlaciby
