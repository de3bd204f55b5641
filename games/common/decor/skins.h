#pragma once
// The two brand skins a host may ask for by the join record's "SK": "PN" or the partner's look (any other value).
// Nothing of the rules or the score follows the skin; it decides which scene objects and sprites are in sight. The
// manager applies it once the assets are ready and tells those that follow it; a follower made before then waits
// for it, one made after applies it at its start, and a follower's failure is logged while the rest still follow.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCommon {

class SkinManager : public tivra::Component {
public:
    static constexpr const char* PN_SKIN = "PN";
    // Objects in sight, and sprites (or any drawing component) drawn, only in the partner skin, and only in "PN".
    std::vector<tivra::Ref<tivra::SceneObject>> ZorwickObjects, PNObjects;
    std::vector<tivra::Ref<tivra::Component>> ZorwickSpriteRenderer, PNSpriteRenderer;
    tivra::Event<bool> OnSkinChanged;
    // The join record's skin name.
    std::string SkinName = "ZW";

    bool IsSkinSet() const { return isSkinSet; }
    bool isPN() const { return SkinName == PN_SKIN; }
    void SetSkins();

private:
    bool isSkinSet = false;
};

// A component that follows the skin.
class SkinSetter : public tivra::Component {
public:
    tivra::Ref<SkinManager> skins;
    virtual void SetSkin(bool isPN) = 0;
    bool WaitingForSkinSet() const { return _waitingForSkinSet; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SkinArrived(bool isPN);

    bool _waitingForSkinSet = false;
    int token = 0;
};

// Objects in sight in one skin only.
class SkinObjectActive : public SkinSetter {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> ZW_Objects, PN_Objects;
    void SetSkin(bool isPN) override;
};

}  // namespace Tivra3PrimeCommon
