#pragma once
// A list of points that keeps its storage: predicted ball paths and the aim marks' outlines are collected in one
// per frame, cleared and filled again without allocating. It grows by 128 points when full.

#include <vector>

#include "games/golf/course/golf_vector.h"

namespace Tivra3PrimeGolf {

class DiscountVectorList {
public:
    static constexpr int kGrowth = 128;

    explicit DiscountVectorList(int initialCapacity) : data(size_t(initialCapacity > 0 ? initialCapacity : 0)) {}

    // The points kept; those from `Count()` on are left over from earlier fills.
    int Capacity() const { return int(data.size()); }
    int Count() const { return count; }
    const std::vector<Vec3>& Data() const { return data; }
    bool Empty() const { return count == 0; }

    // Forgets the points, keeping the storage.
    void Clear() { count = 0; }
    void Add(Vec3 vec) {
        if (count == Capacity()) {
            data.resize(data.size() + kGrowth);
        }
        data[size_t(count)] = vec;
        ++count;
    }
    // Drops the points from `n` on (n at most `Count()`).
    void Truncate(int n) { count = n < 0 ? 0 : (n < count ? n : count); }
    const Vec3& operator[](int i) const { return data[size_t(i)]; }
    const Vec3& Back() const { return data[size_t(count - 1)]; }

private:
    std::vector<Vec3> data;
    int count = 0;
};

}  // namespace Tivra3PrimeGolf
