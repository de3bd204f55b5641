/*
 * Shows one of two sets of scene objects and components, chosen by isPN, and passes the choice on
 * to its followers. A setter that starts after SetSkins applies the skin at once; one that starts
 * earlier subscribes, applies it when the event comes and drops its subscription.
 */
#include "games/basketball/arena/bb_skins.h"

#include <exception>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBasketball {

namespace {

void ShowAll(const std::vector<tivra::Ref<tivra::SceneObject>>& objects, bool on) {
    for (const auto& o : objects) {
        if (tivra::SceneObject* s = o.TryGet()) {
            s->SetActive(on);
        }
    }
}

void DrawAll(const std::vector<tivra::Ref<tivra::Component>>& sprites, bool on) {
    for (const auto& c : sprites) {
        if (tivra::Component* s = c.TryGet()) {
            s->SetEnabled(on);
        }
    }
}

}  // namespace

void BBSkinManager::SetSkins() {
    // Set before the event is raised, so a setter starting from inside a handler applies the skin
    // directly instead of waiting.
    isSkinSet = true;
    const bool pn = isPN();
    ShowAll(PNObjects, pn);
    DrawAll(PNSpriteRenderer, pn);
    ShowAll(ZorwickObjects, !pn);
    DrawAll(ZorwickSpriteRenderer, !pn);
    try {
        OnSkinChanged.Raise(pn);
    } catch (const std::exception& error) {
        tivra::Log::Error(tivra::Format("Error while setting skin: {0}", error.what()));
    }
}

void BBSkinSetter::OnStart() {
    BBSkinManager* m = skins.TryGet();
    if (!m) {
        return;
    }
    if (m->IsSkinSet()) {
        SetSkin(m->isPN());
        return;
    }
    _waitingForSkinSet = true;
    // The handler holds a Ref rather than a bare pointer, so a call after the setter is gone does
    // nothing.
    tivra::Ref<BBSkinSetter> self(this);
    token = m->OnSkinChanged.Add([self](bool pn) {
        if (BBSkinSetter* s = self.TryGet()) {
            s->OnSkinChanged(pn);
        }
    });
}

void BBSkinSetter::OnSkinChanged(bool isPN) {
    // Unsubscribing comes before SetSkin, so even a skin that throws leaves no subscription
    // behind.
    if (BBSkinManager* m = skins.TryGet(); m && _waitingForSkinSet) {
        m->OnSkinChanged.Remove(token);
    }
    _waitingForSkinSet = false;
    try {
        SetSkin(isPN);
    } catch (const std::exception& error) {
        tivra::Log::Error(tivra::Format("Error while setting skin: {0}", error.what()));
    }
}

void BBSkinSetter::OnDestroy() {
    // Only a setter still waiting has a handler to remove.
    if (!_waitingForSkinSet) {
        return;
    }
    _waitingForSkinSet = false;
    if (BBSkinManager* m = skins.TryGet()) {
        m->OnSkinChanged.Remove(token);
    }
}

void BBSkinObjectActive::SetSkin(bool isPN) {
    ShowAll(ZW_Objects, !isPN);
    ShowAll(PN_Objects, isPN);
}

}  // namespace Tivra3PrimeBasketball
