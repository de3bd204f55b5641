/*
 * Plays the end-of-round fireworks through two particle objects. A win picks a burst by score and
 * launches it in one go, while a loss only queues its colours, which OnUpdate then launches one by
 * one. Both calls return a length in seconds, or 0 when there is nothing to play with.
 */
#include "games/bubbles/ui/fireworks_effect.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "games/common/ui/fireworks.h"

namespace Tivra3PrimeBubblePopper {

FireworksEffect::BurstData FireworksEffect::OwnBurst() const {
    BurstData own;
    if (const Tivra3PrimeCommon::Fireworks* f = winParticle.TryGet()) {
        // Only the spark count and interval come from the particle; the start time of 0 and the
        // single cycle are BurstData's defaults.
        own.Min = own.Max = short(f->options.sparks);
        own.RepeatInterval = f->options.interval;
    }
    return own;
}

FireworksEffect::BurstData FireworksEffect::BurstFor(int score) const {
    if (levels.empty()) {
        return OwnBurst();
    }
    // Walks down from the highest level, so levels must stay sorted by rising score: 25000 stops
    // at the 20000 level and its 9 bursts.
    for (size_t i = levels.size(); i-- > 0;) {
        if (levels[i].ScoreBreakpoint <= score) {
            return levels[i].burst;
        }
    }
    return levels.front().burst;
}

void FireworksEffect::BuildGradient(Tivra3PrimeCommon::Fireworks& particle, const std::vector<uint32_t>& colors) {
    particle.options.colours = colors;
}

float FireworksEffect::PlayWinEffect(int score, const std::vector<uint32_t>& colors) {
    Tivra3PrimeCommon::Fireworks* f = winParticle.TryGet();
    if (!f) {
        return 0;
    }
    // An empty list leaves the particle the colours it already has.
    if (!colors.empty()) {
        BuildGradient(*f, colors);
    }
    const BurstData burst = BurstFor(score);
    f->options.sparks = std::max<int>(burst.Max, 1);
    f->options.interval = burst.RepeatInterval;
    f->Launch(burst.CycleCount);
    // The last burst's sparks live, on average, half the longest life.
    return burst.Time + burst.RepeatInterval * float(burst.CycleCount + 1) + f->options.life / 2;
}

float FireworksEffect::PlayLoseEffect(const std::vector<uint32_t>& colors) {
    Tivra3PrimeCommon::Fireworks* f = loseParticle.TryGet();
    if (colors.empty() || !f) {
        return 0;
    }
    rockets = colors;
    // No wait for the first rocket: it goes up on the next update. Three colours at 0.45 s apart
    // return 1.125 s plus half a spark life.
    rocketWait = 0;
    return (float(colors.size()) - 0.5f) * loseRepeatInterval + f->options.life / 2;
}

bool FireworksEffect::IsPlaying() const {
    const Tivra3PrimeCommon::Fireworks* win = winParticle.TryGet();
    const Tivra3PrimeCommon::Fireworks* lose = loseParticle.TryGet();
    // The queue counts as playing because the sky can be empty between two rockets.
    return !rockets.empty() || (win && (win->Pending() > 0 || win->Sparks() > 0)) ||
           (lose && (lose->Pending() > 0 || lose->Sparks() > 0));
}

void FireworksEffect::OnUpdate() {
    if (rockets.empty()) {
        return;
    }
    Tivra3PrimeCommon::Fireworks* f = loseParticle.TryGet();
    if (!f) {
        // Dropping the queue keeps IsPlaying from staying true for rockets that can no longer go
        // up.
        rockets.clear();
        return;
    }
    rocketWait -= float(tivra::Time::DeltaTime());
    if (rocketWait <= 0) {
        // The particle has one colour list, so it is set anew just before each launch.
        BuildGradient(*f, {rockets.front()});
        f->Launch(1);
        rockets.erase(rockets.begin());
        rocketWait = loseRepeatInterval;
    }
}

}  // namespace Tivra3PrimeBubblePopper
