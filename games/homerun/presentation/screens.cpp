/*
 * Builds the derby's screens on one canvas and passes sound requests to the root's audio manager.
 * The manager is looked up at each call, and without it the request is dropped.
 */
#include "games/homerun/presentation/screens.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

using tivra::Ui;

void DerbyScreens::PlaySound(const char* name) {
    SystemManager* r = root.TryGet();
    if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr; audio && name) {
        audio->PlaySound(name);
    }
}

// `root` and `paused` must be set before this runs, because BuildMenu and BuildSettings copy what
// they hold at that moment.
void DerbyScreens::Build(Ui canvas) {
    BuildMenu(canvas);
    BuildSettings(canvas);
    BuildRules(canvas);
    BuildResults(canvas);
    BuildLoading(canvas);
}

std::function<void(const char*)> DerbyScreens::SoundPlayer() {
    // The callback holds a Ref rather than a bare `this`, so a call made after the screens are
    // gone does nothing.
    auto self = tivra::Ref<DerbyScreens>(this);
    return [self](const char* name) {
        if (DerbyScreens* s = self.TryGet()) {
            s->PlaySound(name);
        }
    };
}

void DerbyScreens::PauseAllAudio(bool pausedNow, bool exceptPigeons) {
    SystemManager* r = root.TryGet();
    Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr;
    if (!audio) {
        return;
    }
    if (pausedNow && !exceptPigeons) {
        audio->PauseAll();
    } else if (pausedNow) {
        audio->PauseSound("PigeonFlap", true);
    } else {
        audio->UnPauseAll();
    }
}

void DerbyScreens::StopAllAudio() {
    SystemManager* r = root.TryGet();
    if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr) {
        audio->StopAll();
    }
}

}  // namespace Tivra3PrimeBaseball
