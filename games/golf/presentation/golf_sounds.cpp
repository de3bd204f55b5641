#include "games/golf/presentation/golf_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace Tivra3PrimeGolf {

void GolfSounds::Play(const char* sound, float volume) {
    if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
        p->Play(sound, 0, volume);
    }
}

void GolfSounds::OnUpdate() {
    GWorld* w = world.TryGet();
    const GameController* watched = w ? w->controller.get() : nullptr;
    if (!watched || !watched->CurrentHole() || watched->State() == EState::Fini ||
        watched->State() == EState::StartScreen || watched->State() == EState::Ready) {
        return;
    }
    const int left = int(std::ceil(watched->TimeRemaining()));
    if (left < lastWarning && left >= 0 && (left == 30 || left <= 10)) {
        Play(left <= 5 ? "clock_warning_urgent" : "clock_warning");
    }
    lastWarning = left;
}

void GolfSounds::Attach(GameController& controller) {
    tivra::Ref<GolfSounds> self(this);
    controller.playerAvatarBeginSwing.Subscribe([self] {
        if (GolfSounds* s = self.TryGet()) {
            s->Play("club_swish");
        }
    });
    controller.takingShot.Subscribe([self](const ShotParams& shot) {
        if (GolfSounds* s = self.TryGet()) {
            s->splashed = false;
            s->Play("ball_strike", shot.shotContext.type == EShotType::Putt ? 0.4f : 1.0f);
        }
    });
    controller.ballBounced.Subscribe([self](const BallMoment& moment) {
        GolfSounds* s = self.TryGet();
        const float now = float(tivra::Time::Now());
        if (!s || now - s->lastBounce < kBounceSoundGap || Length(moment.velocity) <= 1.0f) {
            return;
        }
        s->lastBounce = now;
        s->Play("ball_land", std::min(Length(moment.velocity) / 15.0f, 1.0f));
    });
    controller.ballMoved.Subscribe([self](const BallMoment& moment) {
        // One splash a shot.
        if (GolfSounds* s = self.TryGet(); s && moment.state == BallMoment::EState::OOB_Water && !s->splashed) {
            s->splashed = true;
            s->Play("ball_splash");
        }
    });
    controller.shotHoled.Subscribe([self] {
        if (GolfSounds* s = self.TryGet()) {
            s->Play("ball_holed");
        }
    });
    controller.holeLoaded.Subscribe([self](const Hole&) {
        GolfSounds* s = self.TryGet();
        if (s && !s->musicStarted) {
            s->musicStarted = true;
            if (Tivra3PrimeCommon::SoundPlayer* p = s->player.TryGet()) {
                p->PlayMusic("in_game");
            }
        }
    });
}

}  // namespace Tivra3PrimeGolf
