#pragma once
// The board's geometry: cells of the hex grid and their neighbours, the frame's walls, and the circle cast that
// both the flying bubble and the aim line follow. Everything is in world units, single precision.

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Tivra3PrimeBubblePopper {

// A cell: x the column from the left, y the row index, growing upwards and never reused.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
    Cell operator+(const Cell& o) const { return {x + o.x, y + o.y}; }
};

using NeighborTable = std::array<Cell, 6>;
struct GridConstants {
    // A row stands this share of a bubble below the one above it.
    static constexpr float ROW_HEIGHT_MODIFIER = 0.9f;
    // Drawing orders: a bubble on the board stands behind one in the rack or in flight.
    static constexpr int GRID_BUBBLE_SORTING_INDEX = -5;
    static constexpr int DEFAULT_BUBBLE_SORTING_INDEX = 5;
    // Odd rows sit half a bubble to the right of even rows; the order decides searches and attachment ties.
    static constexpr NeighborTable NeighborsOdd{{{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}}};
    static constexpr NeighborTable NeighborsEven{{{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}}};
};
inline const NeighborTable& GetNeighbors(Cell cell) {
    return (cell.y & 1) ? GridConstants::NeighborsOdd : GridConstants::NeighborsEven;
}

// What a cast can meet: one of the frame's three walls or a board bubble (by its cell).
struct Collider {
    enum Kind { None, LeftWall, RightWall, TopWall, Bubble } kind = None;
    Cell cell{};
    bool operator==(const Collider& o) const { return kind == o.kind && (kind != Bubble || cell == o.cell); }
    // The side walls bounce a shot; the ceiling and the bubbles stop it.
    bool Bounces() const { return kind == LeftWall || kind == RightWall; }
};

struct CastHit {
    Collider collider;
    glm::vec2 centroid{0};  // the centre of the moving circle at contact
    glm::vec2 normal{0};
    float distance = 0;
};

// The inner edges of the frame: the board lies between left and right, under top.
struct Frame {
    float left = -5.25f;
    float right = 5.25f;
    float top = 7.0f;
};

// The circles a cast may meet besides the walls, in the board's store order.
struct CircleTarget {
    Cell cell;
    glm::vec2 centre;
};

// Every hit of a circle of `radius` moving from `origin` along the unit `direction` over `distance`, nearest
// first (ties keep walls, then bubbles in the order given). `bubbleRadius` is the radius of a board bubble's
// collider.
std::vector<CastHit> CircleCastAll(const Frame& frame, const std::vector<CircleTarget>& bubbles, float bubbleRadius,
                                   glm::vec2 origin, glm::vec2 direction, float radius, float distance);

// A stable sort for the short lists of the board (std::stable_sort trips this standard library's deprecation of
// its temporary buffer): equal elements keep their order.
template <typename T, typename Less>
void StableSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

// A unit vector, or zero for one shorter than 0.00001.
glm::vec2 SafeNormalize(glm::vec2 v);
glm::vec2 Reflect(glm::vec2 d, glm::vec2 n);

// The most bounces one step of flight, or one aim line, may take: two walls that touch would otherwise trade a
// bounce of no length for ever.
inline constexpr int kMaxBouncesPerStep = 16;

// The aim line's points from the muzzle: bouncing off the side walls, ending at the first bubble, the ceiling or
// when `maxLength` is spent.
std::vector<glm::vec2> AimPath(const Frame& frame, const std::vector<CircleTarget>& bubbles, float bubbleRadius,
                               glm::vec2 muzzle, glm::vec2 direction, float radius, float maxLength);

}  // namespace Tivra3PrimeBubblePopper
