#pragma once
// The start screen's opening: the logo swells in with its chord and the neon starts to hum, the mode's sign
// flickers on, off and on, the buttons sweep in, the settings button pops in after them, and the menu opens with
// its sound. A clear cover over the whole start screen takes the first press and only cuts the opening short:
// everything stands where it ends and only the menu's sound plays. The buttons take no press until it has ended.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/pool/audio/sound_handle.h"

namespace tivra {
class CanvasGroup;
}
namespace Tivra3PrimeCommon {
class SkipOverlay;
}

namespace Tivra3PrimePool {

class MenuIntro : public tivra::Component {
public:
    // `buttons` holds every button of the menu; it takes presses only once the opening has ended.
    tivra::Ref<tivra::CanvasGroup> logo, sign, buttons;
    // Over the start screen while the opening plays: its press skips the opening and goes no further.
    tivra::Ref<Tivra3PrimeCommon::SkipOverlay> skipPanel;
    // The settings button, which pops in with its own cue once the others have swept in.
    tivra::Ref<tivra::CanvasGroup> menuButton;
    std::function<void(const std::string&)> playSound;
    // Starts a loop on the flat looping channel, handing its handle to the callback.
    std::function<void(const std::string&, SoundCallback)> playLoopingSound;
    // Kills every loop the opening started (the neon's hum); its listeners go with it.
    tivra::Event<> killLoopingSoundEvent;
    float logoDelay = 0.25f;
    float logoSeconds = 0.45f;
    float signDelay = 0.3f;
    float flickerSeconds = 0.11f;
    float buttonsDelay = 0.35f;
    float buttonsSeconds = 0.3f;
    float menuButtonSeconds = 0.18f;
    // The sounds the opening plays, in its order: read ahead of the bundle's others, for it plays the first two
    // within a quarter of a second of the menu showing.
    static constexpr const char* kOpeningSounds[] = {"intro_logo",       "neon_hum",     "neon_flicker_on",
                                                     "neon_flicker_off", "whoosh_small", "menu_button_appear",
                                                     "whoosh_heavy",     "menu_open"};

    void Play();
    void Skip();
    bool Running() const { return running; }
    bool Humming() const { return killLoopingSoundEvent.Count() > 0; }

private:
    tivra::Routine Run();
    void Finish();
    void Sound(const std::string& key);
    void PlayLoopingNeonHum();
    void StopNeonHum();
    void Show(tivra::Ref<tivra::CanvasGroup>& group, float alpha);
    void Interactable(bool on);

    tivra::RoutineHandle routine;
    bool running = false;
};

}  // namespace Tivra3PrimePool
