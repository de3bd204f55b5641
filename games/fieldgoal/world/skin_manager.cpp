/*
 * Chooses between the two looks from the configured skin name and passes the choice on. SetSkins
 * switches the manager's own lists, then raises OnSkinChanged for the setters that are waiting. A
 * setter that starts later sees IsSkinSet and applies the look at once, so either order of start
 * works.
 */
#include "games/fieldgoal/world/skin_manager.h"

#include <exception>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/scene_object.h"
#include "games/fieldgoal/world/fg_world.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {

void ShowAll(const std::vector<tivra::Ref<tivra::SceneObject>>& objects, bool shown) {
    for (const auto& o : objects) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->SetActive(shown);
        }
    }
}

void DrawAll(const std::vector<tivra::Ref<tivra::Renderer>>& renderers, bool drawn) {
    for (const auto& r : renderers) {
        if (tivra::Renderer* renderer = r.TryGet()) {
            renderer->SetEnabled(drawn);
        }
    }
}

}  // namespace

// Any name other than "PN", or a world that is gone, gives the default look.
bool SkinManager::isPN() const {
    FGWorld* w = world.TryGet();
    return w && w->Config().SkinName.Get() == PN_SKIN;
}

void SkinManager::SetSkins() {
    // Set before the event is raised, so a setter started by a listener reads the skin directly
    // instead of waiting for an event that is already going out.
    skinSet = true;
    const bool pn = isPN();
    ShowAll(PNObjects, pn);
    DrawAll(PNSpriteRenderer, pn);
    ShowAll(ZorwickObjects, !pn);
    DrawAll(ZorwickSpriteRenderer, !pn);
    OnSkinChanged.Raise(pn);
}

SkinManager* SkinSetter::Manager() const {
    FGWorld* w = world.TryGet();
    return w ? w->skinManager.TryGet() : nullptr;
}

void SkinSetter::OnStart() {
    SkinManager* m = Manager();
    if (!m) {
        return;
    }
    if (m->IsSkinSet()) {
        SetSkin(m->isPN());
        return;
    }
    // Reached only while the skin is still unknown; SkinArrived or OnDestroy takes the
    // subscription away again.
    m->OnSkinChanged.Add(this, &SkinSetter::SkinArrived);
    _waitingForSkinSet = true;
}

void SkinSetter::SkinArrived(bool isPN) {
    if (SkinManager* m = Manager()) {
        // One arrival is enough: the setter unsubscribes before applying the look, so a failure in
        // SetSkin cannot leave it subscribed.
        m->OnSkinChanged.Remove(this, &SkinSetter::SkinArrived);
    }
    _waitingForSkinSet = false;
    // A setter's failure is its own: the rest of the look is applied and the game goes on.
    try {
        SetSkin(isPN);
    } catch (const std::exception& error) {
        tivra::Log::Error(tivra::Format("Error while setting skin: {0}", error.what()));
    }
}

void SkinSetter::OnDestroy() {
    // Only a setter still waiting has a subscription to remove, which would otherwise outlive it.
    if (_waitingForSkinSet) {
        if (SkinManager* m = Manager()) {
            m->OnSkinChanged.Remove(this, &SkinSetter::SkinArrived);
        }
    }
}

void SkinObjectActive::SetSkin(bool isPN) {
    ShowAll(ZW_Objects, !isPN);
    ShowAll(PN_Objects, isPN);
}

}  // namespace Tivra3PrimeFieldGoalKicker
