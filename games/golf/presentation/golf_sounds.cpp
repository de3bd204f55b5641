/*
 * Gives the round its sounds, mostly from the controller's events, which Attach subscribes to. The
 * countdown of the clock is the exception: OnUpdate polls it each frame. Static methods choose a
 * sound from the surface, the club or the mode, and the handlers decide when it plays and how
 * loud. A few kept values stop repeats across steps: the splash flag, the last bounce's time, the
 * ball's previous state and whether the music has begun.
 */
#include "games/golf/presentation/golf_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "games/golf/flow/golf_scoring.h"

namespace Tivra3PrimeGolf {

// An empty name means silence, and the bounce handler tests for it before playing. The
// out-of-bounds sound is also asked for when the ball leaves the course.
const char* GolfSounds::LandSoundFor(ESurfaceType surface) {
    switch (surface) {
        case ESurfaceType::Dirt:
        case ESurfaceType::Rock:
        case ESurfaceType::Path:
            return "ball_land_dirt";
        case ESurfaceType::Sand:
            return "ball_land_bunker";
        case ESurfaceType::Green:
            return "ball_land_green";
        case ESurfaceType::Fringe:
            return "ball_land_fringe";
        case ESurfaceType::Fairway:
            return "ball_land_fairway";
        case ESurfaceType::LightRough:
            return "ball_land_light_rough";
        case ESurfaceType::Rough:
        case ESurfaceType::DeepRough:
            return "ball_land_rough";
        case ESurfaceType::OutOfBounds:
            return "ball_land_oob";
        default:
            return "";
    }
}

// Plays at once; without a player it does nothing. The holed putt goes to the player directly
// because it needs a delay.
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
    // Rounded up, so 9.2 seconds left counts as 10 and 0 is reached only when the time is out.
    const int left = int(std::ceil(watched->TimeRemaining()));
    // Being below the last value lets each whole second sound once, however many frames it lasts.
    // As the time falls from 30.1 to 29.9, left goes from 31 to 30 and the warning plays; the next
    // frame has 30 again and is silent.
    if (left < lastWarning && left >= 0 && (left == 30 || left <= 10)) {
        Play(left <= 5 ? "clock_warning_urgent" : "clock_warning");
    }
    // Stored even when nothing played, so a clock set back to a higher time will warn again on its
    // way down.
    lastWarning = left;
}

const std::string& GolfSounds::StrikeSoundFor(const ClubTuning& club, float needle) {
    if (needle == 0) {
        return club.strikeSoundPerfect;
    }
    return std::fabs(needle) < 0.2f ? club.strikeSoundOkay : club.strikeSoundBad;
}

bool GolfSounds::IsPuttingRound(EGameMode mode) {
    return mode == EGameMode::PuttingGreen || mode == EGameMode::DailyPutt || mode == EGameMode::TurboPutt;
}

// Answers only on the step in which the ball enters EnteringHoleB. On later steps previous equals
// now and the list is empty, which keeps the cup from sounding again. The band's own sound, if it
// has one, joins the common one.
std::vector<std::string> GolfSounds::PuttHoledSoundsFor(EGameMode mode, BallMoment::EState previous,
                                                        BallMoment::EState now, const std::string& bandSound) {
    if (!IsPuttingRound(mode) || now != BallMoment::EState::EnteringHoleB || previous == now) {
        return {};
    }
    std::vector<std::string> sounds{"ball_holed"};
    if (!bandSound.empty()) {
        sounds.push_back(bandSound);
    }
    return sounds;
}

// To be called once for a controller, as each call adds another set of handlers and would double
// the sounds.
void GolfSounds::Attach(GameController& controller) {
    tivra::Ref<GolfSounds> self(this);
    // The swish as the golfer's swing begins: the shot's, the putt's and each practice swing's.
    controller.gameControllerStateChanged.Subscribe([self, &controller](EState state) {
        const bool swing = state == EState::PreShot || state == EState::PrePutt ||
                           state == EState::PracticeSwingSuccess || state == EState::PracticeSwingFail;
        if (GolfSounds* s = self.TryGet(); s && swing) {
            s->Play("club_swish");
            // A club whose strike is part of its swing sounds it as the swing begins.
            if (!controller.CurrentClub().playSwingSoundOnImpact) {
                // The flag splits the strike between two handlers: clubs without it sound here,
                // those with it in takingShot, so one stroke is not heard twice. A club that names
                // no sound falls back to "ball_strike".
                const std::string& strike =
                    StrikeSoundFor(controller.CurrentClub(), controller.CurrentShotParams().needle);
                s->Play(strike.empty() ? "ball_strike" : strike.c_str());
            }
        }
    });
    controller.takingShot.Subscribe([self, &controller](const ShotParams& shot) {
        GolfSounds* s = self.TryGet();
        if (!s) {
            return;
        }
        // Opens the new shot for one more splash or out-of-bounds sound.
        s->splashed = false;
        const bool putt = shot.shotContext.type == EShotType::Putt;
        if (!putt && shot.needle == 0) {
            s->Play(kPerfectShot);
        }
        if (controller.CurrentClub().playSwingSoundOnImpact) {
            const std::string& strike = StrikeSoundFor(controller.CurrentClub(), shot.needle);
            s->Play(strike.empty() ? "ball_strike" : strike.c_str(), putt ? 0.4f : 1.0f);
        }
    });
    controller.gameControllerStateChanged.Subscribe([self, &controller](EState state) {
        // A practice swing through the centre rings out like the real thing.
        if (GolfSounds* s = self.TryGet();
            s && state == EState::PracticeSwingSuccess && controller.CurrentShotParams().needle == 0) {
            s->Play(kPerfectShot);
        }
    });
    controller.ballBounced.Subscribe([self](const BallMoment& moment) {
        GolfSounds* s = self.TryGet();
        const float now = float(tivra::Time::Now());
        // Bounces too close together or too slow are dropped, which quiets the rattle of a ball
        // settling down.
        if (!s || now - s->lastBounce < kBounceSoundGap || Length(moment.velocity) <= 1.0f) {
            return;
        }
        const char* sound = LandSoundFor(moment.bounceSurfaceType);
        if (*sound) {
            // Noted only when a sound plays, so a silent surface does not hold back the next
            // bounce.
            s->lastBounce = now;
            // The volume grows with the speed: 7.5 gives half, and 15 or more gives full.
            s->Play(sound, std::min(Length(moment.velocity) / 15.0f, 1.0f));
        }
    });
    // A hole's drive ticks its yards up while it is in play.
    controller.driveCountupTick.Subscribe([self](int) {
        if (GolfSounds* s = self.TryGet()) {
            s->Play("drive_countup", 0.5f);
        }
    });
    controller.ballMoved.Subscribe([self, &controller](const BallMoment& moment) {
        const EGameMode mode = controller.GameMode();
        if (GolfSounds* s = self.TryGet()) {
            const std::vector<PuttSequenceData>& putts = controller.PuttSequence();
            const auto& bands = controller.Tunings().flow.puttingGreenDifficulties;
            std::string bandSound;
            if (!putts.empty()) {
                // The index is clamped to the list, which was found not to be empty, so it picks
                // an entry even if the sequence has run past its end.
                const PuttSequenceData& putt =
                    putts[size_t(std::clamp(controller.PuttingSequenceIndex(), 0, int(putts.size()) - 1))];
                // A negative difficulty turns into a huge unsigned number and fails this test too,
                // leaving the band's sound empty.
                if (size_t(putt.difficulty) < bands.size()) {
                    bandSound = bands[size_t(putt.difficulty)].holedSFX;
                }
            }
            for (const std::string& sound : PuttHoledSoundsFor(mode, s->previousBallState, moment.state, bandSound)) {
                if (Tivra3PrimeCommon::SoundPlayer* p = s->player.TryGet()) {
                    p->Play(sound, kPuttHoledDelay);
                }
            }
            // Updated only after the comparison above; done earlier, the two states would match
            // and the cup would stay silent.
            s->previousBallState = moment.state;
        }
        // A knock on each step the ball strikes a trunk, louder the faster it came.
        if (GolfSounds* s = self.TryGet(); s && moment.hardColliderHit >= 0) {
            // A speed of 3 or less gives the floor of 0.3, and 10 or more gives full volume.
            s->Play("ball_hit_trunk", std::clamp(Length(moment.velocity) / 10.0f, 0.3f, 1.0f));
        }
        // One splash a shot.
        if (GolfSounds* s = self.TryGet(); s && moment.state == BallMoment::EState::OOB_Water && !s->splashed) {
            s->splashed = true;
            s->Play("ball_splash");
        }
        // Out over the edge of the course.
        if (GolfSounds* s = self.TryGet(); s && moment.state == BallMoment::EState::OOB_Terrain && !s->splashed) {
            // The same flag as the water's, so one shot gives either the splash or this, whichever
            // comes first.
            s->splashed = true;
            s->Play(LandSoundFor(ESurfaceType::OutOfBounds));
        }
    });
    controller.shotHoled.Subscribe([self, &controller] {
        // The putting rounds sound their cup as the ball drops in.
        if (GolfSounds* s = self.TryGet(); s && !IsPuttingRound(controller.GameMode())) {
            s->Play("ball_holed");
        }
    });
    controller.holeLoaded.Subscribe([self](const Hole&) {
        GolfSounds* s = self.TryGet();
        // The start screen's hole has the intro's music; the round's starts with its first hole.
        const GWorld* w = s ? s->world.TryGet() : nullptr;
        // With no world or controller to ask, the state counts as LoadingHole, which does not hold
        // the music back.
        const EState state = w && w->controller ? w->controller->State() : EState::LoadingHole;
        if (state == EState::Init || state == EState::Ready || state == EState::StartScreen) {
            return;
        }
        if (s && !s->musicStarted) {
            s->musicStarted = true;
            if (Tivra3PrimeCommon::SoundPlayer* p = s->player.TryGet()) {
                p->PlayMusic("in_game");
            }
        }
    });
}

}  // namespace Tivra3PrimeGolf
