/*
 * Computes the spots of a rack and deals the balls onto them from a seed. A spot list goes into a
 * Racker, which first places the cue ball, the apex ball and the centre ball, then draws the rest
 * at random. Each placement uses up one spot and one ball, so the order of calls decides which
 * spot a search finds. The order of the random draws matters too: changing it gives a different
 * rack for the same seed.
 */
#include "games/pool/rules/rack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/util/proto_utility.h"

namespace Tivra3PrimePool {

using TivProto::ProtoUtility;
using tivra::Vec3;

namespace {

// A hair between neighbours, so that the rack does not start in contact.
constexpr float kGap = 0.0002f;

// Rows are centred on x = 0, so a row of 3 stands at -d, 0, d and a row of 2 at -d/2, d/2. A row
// step of d times half the root of 3 puts neighbours in adjacent rows d apart as well. Row
// centreRow gets z = 0, which Origin relies on.
std::vector<Vec3> Rows(const std::vector<int>& widths, float radius, float cueBallZ, int centreRow) {
    const float d = 2 * radius + kGap;
    const float rowStep = d * std::sqrt(3.0f) / 2;
    std::vector<Vec3> spots{{0, 0, cueBallZ}};
    for (size_t row = 0; row < widths.size(); ++row) {
        const int n = widths[row];
        for (int i = 0; i < n; ++i) {
            spots.push_back({(float(i) - float(n - 1) / 2) * d, 0, (float(row) - float(centreRow)) * rowStep});
        }
    }
    return spots;
}

// Free spots and unplaced balls shrink together through Assign. Balls are numbered by spot index,
// so 10 spots give balls 0 to 9.
struct Racker {
    std::vector<Vec3> positions;
    std::vector<int> unassigned;
    RackLayout layout;

    explicit Racker(const std::vector<Vec3>& spots) : positions(spots) {
        for (int i = 0; i < int(spots.size()); ++i) {
            unassigned.push_back(i);
        }
    }
    void Assign(int ball, Vec3 spot) {
        if (std::find(unassigned.begin(), unassigned.end(), ball) == unassigned.end()) {
            throw std::runtime_error("the rack has no ball " + std::to_string(ball));
        }
        layout.positions[ball] = spot;
        // The spot is found by exact comparison, so it must be a copy of one that is still free.
        positions.erase(std::find(positions.begin(), positions.end(), spot));
        unassigned.erase(std::find(unassigned.begin(), unassigned.end(), ball));
    }
    Vec3 SmallestZ() const {
        return *std::min_element(positions.begin(), positions.end(), [](Vec3 a, Vec3 b) { return a.z < b.z; });
    }
    Vec3 SmallestX() const {
        return *std::min_element(positions.begin(), positions.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
    }
    Vec3 Origin() const {
        for (Vec3 p : positions) {
            if (glm::dot(p, p) < 1e-10f) {
                return p;
            }
        }
        throw std::runtime_error("the rack has no spot at its centre");
    }
    void Start() {
        // The cue ball has to go first: only once its spot is gone does SmallestZ find the apex.
        Assign(0, SmallestZ());
        layout.cornerBalls.push_back(1);
        Assign(1, SmallestZ());
    }
    std::vector<int> ShuffleRest(Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
        const std::vector<int> order = ProtoUtility::RandomSelect(random, unassigned, int(unassigned.size()));
        // Assign erases from positions, so the loop walks a copy.
        const std::vector<Vec3> spots = positions;
        for (size_t i = 0; i < order.size() && i < spots.size(); ++i) {
            Assign(order[i], spots[i]);
        }
        return order;
    }
};

}  // namespace

std::vector<Vec3> EightBallSpots(float radius, float cueBallZ) {
    return Rows({1, 2, 3, 4, 5}, radius, cueBallZ, 2);
}

std::vector<Vec3> NineBallSpots(float radius, float cueBallZ) {
    return Rows({1, 2, 3, 2, 1}, radius, cueBallZ, 2);
}

RackLayout RandomizeEightBallRack(const std::vector<Vec3>& spots, uint32_t seed) {
    Tivra3PrimeAPI::Tivra3PrimeRandom random(seed);
    Racker r(spots);
    r.Start();
    r.Assign(8, r.Origin());
    const int first = ProtoUtility::RandomSelectOne(random, r.unassigned);
    r.Assign(first, r.SmallestX());
    r.layout.cornerBalls.push_back(first);
    std::vector<int> others;
    for (int b : r.unassigned) {
        // The second corner comes from the other side of the 8: if first is 3 the choice is 9 to
        // 15, if it is 11 the choice is 2 to 7.
        if (first < 9 ? b > 8 : b < 8) {
            others.push_back(b);
        }
    }
    const int second = ProtoUtility::RandomSelectOne(random, others);
    // Erasing keeps the list order, so the last free spot is still the right end of the back row.
    r.Assign(second, r.positions.back());
    r.layout.cornerBalls.push_back(second);
    r.ShuffleRest(random);
    return r.layout;
}

RackLayout RandomizeNineBallRack(const std::vector<Vec3>& spots, uint32_t seed) {
    Tivra3PrimeAPI::Tivra3PrimeRandom random(seed);
    Racker r(spots);
    r.Start();
    r.Assign(9, r.Origin());
    const std::vector<int> order = r.ShuffleRest(random);
    if (!order.empty()) {
        // The outermost balls are the ends of the diamond's widest row, at x = -d and d, since the
        // 9 holds its middle.
        int left = order.front(), right = order.front();
        for (int b : order) {
            if (r.layout.positions[b].x < r.layout.positions[left].x) {
                left = b;
            }
            if (r.layout.positions[b].x > r.layout.positions[right].x) {
                right = b;
            }
        }
        r.layout.cornerBalls.push_back(left);
        r.layout.cornerBalls.push_back(right);
    }
    return r.layout;
}

}  // namespace Tivra3PrimePool
