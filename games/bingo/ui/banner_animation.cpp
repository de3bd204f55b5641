/*
 * Relays animation events to a listener found among the components of its own object or its
 * ancestors. The search runs on the first event and its result is kept; with no listener found,
 * the event is dropped.
 */
#include "games/bingo/ui/banner_animation.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLoteria {

IBannerAnimationListener* AE_ComboScorePanel::Listener() {
    if (_listener) {
        return _listener;
    }
    // Climbs from the owner, so the nearest object with a listener wins. A failed search leaves
    // the pointer null, and the next event searches again.
    for (tivra::SceneObject* o = &Owner(); o && !_listener; o = o->Parent()) {
        for (tivra::Component* c : o->GetComponents<tivra::Component>()) {
            if (auto* listener = dynamic_cast<IBannerAnimationListener*>(c)) {
                _listener = listener;
                break;
            }
        }
    }
    return _listener;
}

void AE_ComboScorePanel::AE_UpdateScoreText() {
    if (IBannerAnimationListener* l = Listener()) {
        l->OnUpdateScoreText_AE();
    }
}

void AE_ComboScorePanel::AE_UpdateMultiplierText() {
    if (IBannerAnimationListener* l = Listener()) {
        l->OnUpdateMultiplierText_AE();
    }
}

void AE_ComboScorePanel::AE_UpdateMessageText() {
    if (IBannerAnimationListener* l = Listener()) {
        l->OnUpdateMessage_AE();
    }
}

void AE_ComboScorePanel::AE_ExitComplete() {
    if (IBannerAnimationListener* l = Listener()) {
        l->OnExitComplete_AE();
    }
}

}  // namespace Tivra3PrimeLoteria
