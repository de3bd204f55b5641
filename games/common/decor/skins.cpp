/*
 * Switches objects and drawing components between two looks and tells followers which one applies.
 * SetSkins updates the manager's own lists first and raises the event last. A follower that starts
 * afterwards reads the skin directly; an earlier one subscribes and drops the subscription when
 * the skin arrives or when it is destroyed.
 */
#include "games/common/decor/skins.h"

#include <exception>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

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

void SkinManager::SetSkins() {
    // Set before the event is raised, so a follower that starts during the raise applies the skin
    // at once instead of subscribing.
    isSkinSet = true;
    const bool pn = isPN();
    ShowAll(PNObjects, pn);
    DrawAll(PNSpriteRenderer, pn);
    ShowAll(ZorwickObjects, !pn);
    DrawAll(ZorwickSpriteRenderer, !pn);
    OnSkinChanged.Raise(pn);
}

void SkinSetter::OnStart() {
    SkinManager* m = skins.TryGet();
    if (!m) {
        return;
    }
    if (m->IsSkinSet()) {
        SetSkin(m->isPN());
        return;
    }
    _waitingForSkinSet = true;
    tivra::Ref<SkinSetter> self(this);
    token = m->OnSkinChanged.Add([self](bool pn) {
        if (SkinSetter* s = self.TryGet()) {
            s->SkinArrived(pn);
        }
    });
}

// Unsubscribes before applying, so a follower takes the skin from the event once, even if SetSkin
// throws.
void SkinSetter::SkinArrived(bool isPN) {
    if (SkinManager* m = skins.TryGet(); m && _waitingForSkinSet) {
        m->OnSkinChanged.Remove(token);
    }
    _waitingForSkinSet = false;
    // A follower's failure is its own: the rest of the look is applied and the game goes on.
    try {
        SetSkin(isPN);
    } catch (const std::exception& error) {
        tivra::Log::Error(tivra::Format("Error while setting skin: {0}", error.what()));
    }
}

// `token` is only meaningful while waiting, so nothing is removed otherwise.
void SkinSetter::OnDestroy() {
    if (!_waitingForSkinSet) {
        return;
    }
    _waitingForSkinSet = false;
    if (SkinManager* m = skins.TryGet()) {
        m->OnSkinChanged.Remove(token);
    }
}

void SkinObjectActive::SetSkin(bool isPN) {
    ShowAll(ZW_Objects, !isPN);
    ShowAll(PN_Objects, isPN);
}

}  // namespace Tivra3PrimeCommon
