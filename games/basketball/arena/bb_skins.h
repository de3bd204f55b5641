#pragma once
// The two brand skins: the join record's "SK" picks "PN" (the maker's own product) or the partner brand (any other
// value). Nothing of the rules or the score follows the skin; it decides which scene objects and sprites are in
// sight. The skin manager applies it once the assets are ready and tells those that follow it; a follower made
// before then waits for it, one made after applies it at its start.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeBasketball {

class BBSkinManager : public tivra::Component {
public:
    static constexpr const char* PN_SKIN = "PN";
    // Objects in sight, and sprites drawn, only in the partner skin, and only in the maker's.
    std::vector<tivra::Ref<tivra::SceneObject>> ZorwickObjects, PNObjects;
    std::vector<tivra::Ref<tivra::Component>> ZorwickSpriteRenderer, PNSpriteRenderer;
    tivra::Event<bool> OnSkinChanged;
    // The join record's skin name.
    std::string SkinName = "ZW";

    bool IsSkinSet() const { return isSkinSet; }
    bool isPN() const { return SkinName == PN_SKIN; }
    // Applies the skin and tells the followers; a follower's failure is logged and the rest still follow.
    void SetSkins();

private:
    bool isSkinSet = false;
};

// A component that follows the skin.
class BBSkinSetter : public tivra::Component {
public:
    tivra::Ref<BBSkinManager> skins;
    virtual void SetSkin(bool isPN) = 0;
    bool WaitingForSkinSet() const { return _waitingForSkinSet; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _waitingForSkinSet = false;
    int token = 0;
    void OnSkinChanged(bool isPN);
};

// Objects in sight in one skin only.
class BBSkinObjectActive : public BBSkinSetter {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> ZW_Objects, PN_Objects;
    void SetSkin(bool isPN) override;
};

}  // namespace Tivra3PrimeBasketball
