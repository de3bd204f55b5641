#pragma once
// The two looks a host may ask for by the join record's "SK": "ZW" (the day game, the default) and "PN" (the
// night game under purple lights). The manager switches its own lists of objects and drawings once the assets
// are ready; every skin setter applies its own part of the look as soon as the skin is known, however late it
// starts.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Renderer;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;

class SkinManager : public tivra::Component {
public:
    static constexpr const char* PN_SKIN = "PN";

    std::vector<tivra::Ref<tivra::SceneObject>> ZorwickObjects, PNObjects;
    std::vector<tivra::Ref<tivra::Renderer>> ZorwickSpriteRenderer, PNSpriteRenderer;
    tivra::Ref<FGWorld> world;
    // Told the skin once it is set: true for "PN".
    tivra::Event<bool> OnSkinChanged;

    void SetSkins();
    bool isPN() const;
    bool IsSkinSet() const { return skinSet; }

private:
    bool skinSet = false;
};

// A part of the scene that looks different in each skin.
class SkinSetter : public tivra::Component {
public:
    tivra::Ref<FGWorld> world;

    virtual void SetSkin(bool isPN) = 0;
    bool WaitingForSkinSet() const { return _waitingForSkinSet; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SkinArrived(bool isPN);
    SkinManager* Manager() const;

    bool _waitingForSkinSet = false;
};

// The stadium's paint, lights and sky in the skin's look.
class StadiumSkin : public SkinSetter {
public:
    std::function<void(bool isPN)> paint;

    void SetSkin(bool isPN) override {
        if (paint) {
            paint(isPN);
        }
    }
};

// Objects shown in one skin only.
class SkinObjectActive : public SkinSetter {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> ZW_Objects, PN_Objects;

    void SetSkin(bool isPN) override;
};

}  // namespace Tivra3PrimeFieldGoalKicker
