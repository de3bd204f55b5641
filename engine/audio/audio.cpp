#include "engine/audio/audio.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tivra {

Mixer& Audio::GetMixer() {
    static Mixer* mixer = [] {
        static Mixer instance;
        // After drawing and end-of-frame work, so that sounds started anywhere in the frame play from it.
        Engine::Get().AddStage(FrameStage::EndOfFrame, [] { instance.Advance(Time::UnscaledDeltaTime()); });
        Engine::Get().subsystemsReset.Add([] { Audio::Reset(); });
        return &instance;
    }();
    return *mixer;
}

bool Audio::OpenDevice() {
    std::string error;
    if (GetMixer().OpenDevice(&error))
        return true;
    Log::Warning(error + "; playing on without sound");
    return false;
}

void Audio::CloseDevice() {
    GetMixer().CloseDevice();
}

void Audio::Reset() {
    GetMixer().Reset();
}

}  // namespace tivra
