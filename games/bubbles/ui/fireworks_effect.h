#pragma once
// The end's fireworks. A win's show grows with the score: the bursts of the last level whose score it reaches, in
// the colours cleared. A loss sends up one rocket a colour cleared, one after another, each in its colour.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {
class Fireworks;
}

namespace Tivra3PrimeBubblePopper {

class FireworksEffect : public tivra::Component {
public:
    // One emission: after `Time` seconds, `CycleCount` bursts `RepeatInterval` apart, each of `Min` to `Max` sparks.
    struct BurstData {
        float Time = 0;
        short Min = 18;
        short Max = 18;
        int CycleCount = 1;
        float RepeatInterval = 0.18f;
    };
    struct LevelData {
        int ScoreBreakpoint = 0;
        BurstData burst;
    };
    // By score, lowest first: a modest round gets a few bursts, a great one a long show.
    std::vector<LevelData> levels{{0, {0, 18, 18, 4, 0.18f}},
                                  {5000, {0, 18, 18, 6, 0.18f}},
                                  {20000, {0, 18, 18, 9, 0.18f}},
                                  {60000, {0, 18, 18, 12, 0.18f}},
                                  {150000, {0, 18, 18, 16, 0.18f}}};
    // What draws the win's bursts and the loss's rockets.
    tivra::Ref<Tivra3PrimeCommon::Fireworks> winParticle, loseParticle;
    // The rockets of a loss go up this far apart.
    float loseRepeatInterval = 0.45f;

    // Starts the show; the seconds the caller waits for it.
    float PlayWinEffect(int score, const std::vector<uint32_t>& colors);
    float PlayLoseEffect(const std::vector<uint32_t>& colors);
    bool IsPlaying() const;
    // The burst of a score: the last level it reaches, the first level below them all; the particle's own burst
    // without levels.
    BurstData BurstFor(int score) const;
    // The colours a particle's sparks take, one each, in the order given.
    static void BuildGradient(Tivra3PrimeCommon::Fireworks& particle, const std::vector<uint32_t>& colors);
    size_t RocketsToCome() const { return rockets.size(); }

protected:
    void OnUpdate() override;

private:
    BurstData OwnBurst() const;
    std::vector<uint32_t> rockets;
    float rocketWait = 0;
};

}  // namespace Tivra3PrimeBubblePopper
