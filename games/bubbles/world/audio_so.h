#pragma once
// The audio channel of play: the sounds the game's pieces ask for, heard by the screens' sound player. A one-shot
// after a delay; a loop, whose source is handed back to the asker to stop it; and the one-shot held back when it
// comes again within a cooldown (a burst of pops sounds as one).

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "games/common/systems/group_asset.h"

namespace Tivra3PrimeBubblePopper {

// An event that drops a raise coming sooner than its cooldown (real seconds) after the last one it let through.
// The last raise counts from 0, so the first cooldown after start-up is quiet too.
template <typename... Args>
class CoolableEvent {
public:
    tivra::Event<Args...> onRaised;

    float Cooldown() const { return cooldown; }
    // A new cooldown counts from the start again.
    void SetCooldown(float seconds) {
        cooldown = seconds;
        lastRaiseTime = 0;
    }
    void Invoke(Args... args) {
        const double now = tivra::Time::UnscaledNow();
        if (now < lastRaiseTime + double(cooldown)) {
            return;
        }
        lastRaiseTime = now;
        onRaised.Raise(args...);
    }

private:
    double lastRaiseTime = 0;
    float cooldown = 0.05f;
};

class AudioSO : public Tivra3PrimeCommon::GroupAsset {
public:
    using LoopCallback = std::function<void(tivra::Ref<tivra::AudioSource>)>;

    float sound2dCooldown = 0.5f;
    // A sound's key and the delay before it plays (seconds).
    tivra::Event<std::string, float> Sound2DEvent;
    // A looping sound's key, and what receives the source it plays on (empty when it cannot play).
    tivra::Event<std::string, LoopCallback> Sound2DLoopingEvent;
    CoolableEvent<std::string, float> CoollableSound2DEvent;

    void InitializeSO() override { CoollableSound2DEvent.SetCooldown(sound2dCooldown); }
};

}  // namespace Tivra3PrimeBubblePopper
