/*
 * Connects named animator events to the rain of cards and to sound playback. Init registers the
 * handlers, which can also be called directly; the rain handlers pass the moment on to the
 * RainOfCards object, and the sound handlers go through Play with a key from the shipped
 * configuration.
 */
#include "games/bingo/ui/screen_anim_events.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/rain_of_cards.h"

namespace Tivra3PrimeLoteria {

void UIScreenAnimEvents::Init() {
    // The base class has the same name, so the namespace is needed: an unqualified call would come
    // back to this override and recurse without end.
    Tivra3PrimeCommon::UIScreenAnimEvents::Init();
    // An object without an Animator registers nothing here, and its handlers then run only when
    // code calls them.
    if (auto* animator = Owner().GetComponent<tivra::Animator>()) {
        animator->OnEvent(this, "AnimEvent_StartRainOfCards",
                          [this](const tivra::Value&) { AnimEvent_StartRainOfCards(); });
        animator->OnEvent(this, "AnimEvent_DespawnRainOfCards",
                          [this](const tivra::Value&) { AnimEvent_DespawnRainOfCards(); });
        animator->OnEvent(this, "AnimEvent_LogoSpawned", [this](const tivra::Value&) { AnimEvent_LogoSpawned(); });
        animator->OnEvent(this, "AnimEvent_FireworkSound", [this](const tivra::Value&) { AnimEvent_FireworkSound(); });
        animator->OnEvent(this, "AnimEvent_DogBark", [this](const tivra::Value&) { AnimEvent_DogBark(); });
    }
}

void UIScreenAnimEvents::AnimEvent_Closed() {
    Tivra3PrimeCommon::UIScreenAnimEvents::AnimEvent_Closed();
    // Clearing up here covers a screen that closes without the despawn event having been raised.
    if (RainOfCards* rain = rainOfCards.TryGet()) {
        rain->CleanUpCards();
    }
}

void UIScreenAnimEvents::AnimEvent_StartRainOfCards() {
    if (RainOfCards* rain = rainOfCards.TryGet()) {
        rain->CreateCards();
    }
}

void UIScreenAnimEvents::AnimEvent_DespawnRainOfCards() {
    if (RainOfCards* rain = rainOfCards.TryGet()) {
        rain->DespawnCards();
    }
}

void UIScreenAnimEvents::AnimEvent_LogoSpawned() {
    if (RainOfCards* rain = rainOfCards.TryGet()) {
        rain->TitleScreenVO();
    }
}

void UIScreenAnimEvents::AnimEvent_FireworkSound() {
    Play(ShippedGlobalConfig().SoundFireworks);
}

void UIScreenAnimEvents::AnimEvent_DogBark() {
    Play(ShippedGlobalConfig().DogBark);
}

void UIScreenAnimEvents::Play(const std::string& key) const {
    // An empty key or an unset playSound means silence; calling an empty std::function would
    // throw.
    if (!key.empty() && playSound) {
        playSound(key);
    }
}

}  // namespace Tivra3PrimeLoteria
