/*
 * Turns each moment of play into a sound key and a vibration type read from the two config tables,
 * and sends them on through Sound and Vibrate. The handlers keep nothing between calls, so none
 * depends on another having run first.
 */
#include "games/bubbles/world/feedback_controller.h"

#include "games/bubbles/world/haptic_feedback.h"

namespace Tivra3PrimeBubblePopper {

// An empty key is skipped, so a table entry can be left blank for silence.
void FeedbackController::Sound(std::string_view key, float delay) {
    if (sound2DEvent && !key.empty()) {
        sound2DEvent(key, delay);
    }
}

// A callback that is set replaces the haptics call; the two never both run.
void FeedbackController::Vibrate(Tivra3VibrationType type) {
    if (vibrate) {
        vibrate(type);
    } else {
        HapticFeedback::Vibrate(type);
    }
}

void FeedbackController::OnBubbleShot() {
    Sound(audioConfig.SoundBubbleShot);
    Vibrate(vibrationsConfig.BubbleShot);
}

void FeedbackController::OnWallBounce() {
    Sound(audioConfig.SoundWallImpact);
    Vibrate(vibrationsConfig.WallImpact);
}

// Sound and vibration are chosen by different priorities. A pop's sound beats the colour's own
// landing sound, but the colour's own vibration beats the pop's: a colour with an override that
// pops 6 plays the big pop and vibrates its own way.
void FeedbackController::OnBubbleReachedGrid(int colorId, size_t popped, size_t dropped) {
    // A bomb or a lightning lands with its own feel; a shot that pops sounds its pop, a bigger one for more than
    // five, and lands a little firmer.
    const std::optional<FeedbackData> own = configSO ? GetFeedbackOverride(*configSO, colorId) : std::nullopt;
    if (popped > 0) {
        Sound(popped > 5 ? audioConfig.soundBubblePopBig : audioConfig.SoundBubblePop);
    } else {
        // An override with a blank sound falls back to the plain landing sound, while its
        // vibration still counts.
        Sound(own && !own->SoundBubbleImpact.empty() ? own->SoundBubbleImpact
                                                     : std::string_view(audioConfig.SoundBubbleImpact));
    }
    Vibrate(own ? own->BubbleImpact : popped > 0 ? vibrationsConfig.poppingImpact : vibrationsConfig.BubbleImpact);
    if (dropped > 0) {
        // This plays besides the landing or pop sound, and the 0.1 s delay makes it follow that
        // one.
        Sound(audioConfig.soundBubblesDropped, 0.1f);
    }
}

void FeedbackController::OnHopperReload() {
    Sound(audioConfig.SoundHopperReload);
    Vibrate(vibrationsConfig.HopperReload);
}

void FeedbackController::OnHopperRotate() {
    Sound(audioConfig.SoundHopperRotate);
    Vibrate(vibrationsConfig.HopperRotate);
}

void FeedbackController::OnPowerupSelected() {
    Sound(audioConfig.SoundPowerupSelected);
    Vibrate(vibrationsConfig.PowerupSelected);
}

void FeedbackController::OnPowerupReleased(Presentation::PowerupRelease state) {
    // The outcome decides the sound alone.
    switch (state) {
        case Presentation::PowerupRelease::Valid:
            Sound(audioConfig.SoundPowerupCombined);
            break;
        case Presentation::PowerupRelease::Invalid:
            Sound(audioConfig.SoundPowerupError);
            break;
        case Presentation::PowerupRelease::Drop:
            Sound(audioConfig.SoundPowerupDropped);
            break;
    }
    // Whatever became of it, the release feels the same.
    Vibrate(vibrationsConfig.PowerupCombined);
}

void FeedbackController::OnPowerupAquired() {
    Sound(audioConfig.SoundPowerupAcquired);
    Vibrate(vibrationsConfig.PowerupAcquired);
}

}  // namespace Tivra3PrimeBubblePopper
