#pragma once
// The start screen's opening: the logo swells in with its chord and the neon starts to hum, the mode's sign
// flickers on, off and on, the buttons sweep in, the settings button pops in after them, and the menu opens with
// its sound. Any press on the screen
// cuts it short: everything stands where it ends, only the menu's sound plays, and the press goes on.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "games/pool/audio/sound_handle.h"

namespace tivra {
class CanvasGroup;
}

namespace Tivra3PrimePool {

// It sits on the start screen's backdrop, so that a press beside the buttons cuts it short too.
class MenuIntro : public tivra::Component, public tivra::PointerDownHandler {
public:
    tivra::Ref<tivra::CanvasGroup> logo, sign, buttons;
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

    void Play();
    void Skip();
    bool Running() const { return running; }
    bool Humming() const { return killLoopingSoundEvent.Count() > 0; }
    void OnPointerDown(tivra::PointerEvent&) override { Skip(); }

private:
    tivra::Routine Run();
    void Finish();
    void Sound(const std::string& key);
    void PlayLoopingNeonHum();
    void StopNeonHum();
    void Show(tivra::Ref<tivra::CanvasGroup>& group, float alpha);

    tivra::RoutineHandle routine;
    bool running = false;
};

}  // namespace Tivra3PrimePool
