#pragma once
// Bell-shaped draws from a seeded stream, so a draw replays the same for the same seed. The uniform source is
// coarse (hundredths of the range) and each attempt takes exactly two draws.

#include <cmath>
#include <cstdint>

namespace Tivra3PrimePool {

struct RandomGaussian {
    // A standard normal value by the polar method; pairs on or outside the unit circle, and the centre, are drawn
    // again.
    template <class Random>
    static float NextGaussian(Random& random) {
        float u = 0, v = 0, s = 0;
        do {
            const auto a = random.GetNextRange(int32_t(0), int32_t(100));
            const auto b = random.GetNextRange(int32_t(0), int32_t(100));
            u = float(a) / 100.0f * 2 - 1;
            v = float(b) / 100.0f * 2 - 1;
            s = u * u + v * v;
        } while (s >= 1 || s == 0);
        return u * std::sqrt(-2 * std::log(s) / s);
    }

    template <class Random>
    static float NextRandomGaussian(float mean, float stdDev, Random& random) {
        return mean + NextGaussian(random) * stdDev;
    }

    // A normal draw about the middle of [min, max], drawn again until it falls inside.
    template <class Random>
    static float GetRandomGaussian(float stdDev, float min, float max, Random& random) {
        float x = 0;
        do {
            x = (min + max) / 2 + NextGaussian(random) * stdDev;
        } while (x < min || x > max);
        return x;
    }
};

}  // namespace Tivra3PrimePool
