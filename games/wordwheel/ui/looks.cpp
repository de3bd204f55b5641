#include "games/wordwheel/ui/looks.h"

#include <algorithm>

namespace RotawordTivra3Prime::Client {

void SequencePlayer::Play() {
    handle.Kill();
    tivra::Sequence sequence(this);
    if (build) {
        build(sequence);
    }
    duration = sequence.Duration();
    time = 0;
    played = true;
    handle = sequence.Handle();
    handle.Play();
}

float SequencePlayer::Time() const {
    if (auto state = handle.State(); state && !state->killed) {
        return std::min(state->completed ? duration : state->position, duration);
    }
    return time;
}

void SequencePlayer::Stop() {
    time = Time();
    handle.Kill();
}

void SequencePlayer::Goto(float seconds) {
    seconds = std::clamp(seconds, 0.0f, duration);
    time = seconds;
    if (handle.IsActive()) {
        handle.Goto(seconds);
    } else if (seconds >= duration && atEnd) {
        atEnd();
    }
}

}  // namespace RotawordTivra3Prime::Client
