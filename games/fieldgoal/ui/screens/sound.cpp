// The interface's sounds and music: the configuration's keys played by their bundle names, the loops of the
// start screen, the crowd, the golden ball and the pull.

#include "games/fieldgoal/ui/fieldgoal_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/exact_math.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/particle_effect.h"

namespace Tivra3PrimeFieldGoalKicker {

// The bundle's name of a sound or tune key: "ShotKickSound" is shot_kick_sound, "Sound_EndScreen_Points1"
// sound_end_screen_points1.
std::string SoundAssetName(const std::string& key) {
    // An underscore goes in only where a capital follows a lower-case letter or a digit, so a run
    // of capitals stays together: "HUDOpen" becomes hudopen. The comparisons are on plain ASCII
    // ranges and don't depend on the locale.
    std::string name;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0) {
            const char before = key[i - 1];
            if ((before >= 'a' && before <= 'z') || (before >= '0' && before <= '9')) {
                name += '_';
            }
        }
        // Repeated underscores collapse into one, so "A__B" gives a_b. One at the very start is
        // kept, because the name is still empty there.
        if (c == '_' && !name.empty() && name.back() == '_') {
            continue;
        }
        name += upper ? char(c - 'A' + 'a') : c;
    }
    return name;
}

// Falls back to the shipped configuration when there is no world, so callers always get a usable
// set of keys. The reference may point into the world's configuration, so fetch it afresh rather
// than storing it.
const GlobalConfig& FieldGoalScreens::Keys() const {
    const FGWorld* w = world.TryGet();
    return w ? *w->globalConfig : ShippedGlobalConfig();
}

// An empty key means silence; it is dropped here before it can be turned into an asset name.
void FieldGoalScreens::PlaySound(const std::string& key) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet(); s && !key.empty()) {
        s->Play(SoundAssetName(key));
    }
}

void FieldGoalScreens::PlayMusic(const std::string& key) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet(); s && !key.empty()) {
        s->PlayMusic(SoundAssetName(key));
    }
}

void FieldGoalScreens::StopMusic() {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        s->StopMusic();
    }
}

// The slot is the loop's whole state. Starting while it holds a live source does nothing, so
// repeated calls don't stack copies, and a different key isn't taken up until the loop has been
// stopped.
void FieldGoalScreens::PlayLoop(tivra::Ref<tivra::AudioSource>& slot, bool playing, const std::string& key,
                                double fadeOut) {
    tivra::AudioSource* a = slot.TryGet();
    if (!playing) {
        if (a) {
            a->Stop(fadeOut);
        }
        // The slot is emptied at once although the old source may still be fading, so a start
        // right after a stop gets a fresh source.
        slot = {};
        return;
    }
    Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    if (a || !s || key.empty()) {
        return;
    }
    if (tivra::AudioSource* source = s->Play(SoundAssetName(key), 0, 0.5f)) {
        source->SetLoop(true);
        slot = tivra::Ref(source);
    }
}

void FieldGoalScreens::SetAmbience(bool playing) {
    PlayLoop(ambience, playing, Keys().GameAmbient, 0.5);
}

// Loads the ambience and the in-game music early, under the same converted names that playing them
// uses, so that the later play finds them read. Without a sound player or its bundle nothing
// happens, and a name the bundle lacks is skipped.
void FieldGoalScreens::ReadPlaySoundsAhead() {
    const Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    std::shared_ptr<tivra::Bundle> bundle = s ? tivra::Bundles::Find(s->bundle) : nullptr;
    if (!bundle) {
        return;
    }
    // The bundle keeps what it has read; the first play takes it from there.
    if (const std::string ambient = SoundAssetName(Keys().GameAmbient); bundle->HasSound(ambient)) {
        bundle->LoadSound(ambient);
    }
    if (const std::string music = SoundAssetName(Keys().MusicInGame); bundle->HasMusic(music)) {
        bundle->LoadMusic(music);
    }
}

void FieldGoalScreens::SetStartScreenLoop(bool playing) {
    const FGWorld* w = world.TryGet();
    // Without a world the key is empty, so a start is ignored, while a stop still works because
    // PlayLoop handles it before looking at the key.
    PlayLoop(startScreenLoop, playing, w ? w->globalConfig->SoundStartScreenLoop : std::string(), 0.5);
}

void FieldGoalScreens::SetGoldenBallLoop(bool playing) {
    const FGWorld* w = world.TryGet();
    PlayLoop(goldenLoop, playing, w ? w->globalConfig->GoldenBallLoop : std::string(), 0.2);
}

// Meant to be called repeatedly during a pull: the first call starts the loop, and later ones only
// adjust its volume and pitch.
void FieldGoalScreens::SetPullSound(bool playing, float volume, float pitch) {
    tivra::AudioSource* p = pullSound.TryGet();
    if (!playing) {
        if (p) {
            p->Stop(0.05);
        }
        pullSound = {};
        return;
    }
    if (!p) {
        if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
            p = s->Play(SoundAssetName(Keys().ShotPullSound), 0, volume, pitch);
            if (p) {
                p->SetLoop(true);
                pullSound = tivra::Ref(p);
            }
        }
    }
    // This also runs for a source started just above, so the halved volume applies from the first
    // call: 1.0 plays at 0.5, and 3.0 is held at 1.0. The pitch is passed on without limits.
    if (p) {
        p->SetVolume(std::clamp(volume * 0.5f, 0.0f, 1.0f));
        p->SetPitch(pitch);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
