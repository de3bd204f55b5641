#pragma once
// Seeing the level without drawing it: the game camera as numbers (where it stands, how it is turned, its lens and
// the column of screen it draws into), screen points cast onto the floor, and the view trapezoids that the goal
// logics move over the level to ask what a camera spot would show. Screen points are pixels of the play column from
// its lower left, so the same seed shows the same goals whatever the window.

#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tivra3PrimeHiddenObject {

// a == b within a millionth of the larger, or 8 times the smallest positive float.
bool Approximately(double a, double b);

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

// A screen box: centre and half size in column pixels, y up.
struct ScreenBox {
    glm::vec2 centre{0};
    glm::vec2 extents{0};
    glm::vec2 Min() const { return centre - extents; }
    glm::vec2 Max() const { return centre + extents; }
    static ScreenBox FromCorners(glm::vec2 lowerLeft, glm::vec2 upperRight) {
        return {(lowerLeft + upperRight) * 0.5f, (upperRight - lowerLeft) * 0.5f};
    }
    glm::vec2 ClosestPoint(glm::vec2 p) const;
    bool Contains(glm::vec2 p) const;
};

struct ViewCamera {
    glm::vec3 position{0};
    float pitch = 55;  // degrees down from level
    float yaw = 0;     // degrees about the vertical
    float fieldOfView = 18;
    glm::vec2 screen{540, 1174};  // the column's pixel size

    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    Ray ScreenRay(glm::vec2 screenPoint) const;
    // Column pixels of a world point; nothing for a point behind the camera.
    std::optional<glm::vec2> WorldToScreen(glm::vec3 world) const;
};

// A rotation about the vertical by `yaw` degrees.
glm::vec3 RotateYaw(glm::vec3 v, float yaw);

// A standing picture: its foot on the level, its width and height, leaning back by `tilt` degrees so that it faces
// the camera. Its local box runs from (-w/2, 0) to (w/2, h).
struct SpriteBox {
    glm::vec3 foot{0};
    glm::vec2 size{1};
    float tilt = 0;
    glm::vec3 Local(glm::vec2 q) const;
    glm::vec3 Centre() const { return Local({0, size.y * 0.5f}); }
    glm::vec2 LocalMin() const { return {-size.x * 0.5f, 0}; }
    glm::vec2 LocalMax() const { return {size.x * 0.5f, size.y}; }
};

class Trapezoid {
public:
    glm::vec3 Position{0};
    glm::vec3 CenterOffset{0};
    glm::vec3 SizeMax{0};
    glm::vec3 SizeMin{0};
    std::array<glm::vec3, 4> pointOffsets{};  // near-left, far-left, far-right, near-right

    glm::vec3 ExtentsMax() const { return SizeMax * 0.5f; }
    glm::vec3 ExtentsMin() const { return SizeMin * 0.5f; }
    glm::vec3 GetPoint(int i) const { return Position + pointOffsets[size_t(i)]; }
    bool Contains(glm::vec3 p) const;
    static bool IsAbove(glm::vec3 a, glm::vec3 b, glm::vec3 c);
};

// Building a view trapezoid from a box of the screen and testing pictures against it.
struct TrapezoidUtilities {
    // The height of every trapezoid; half of it is the half-height of the box queries built on one.
    static constexpr float TRAPEZOID_HEIGHT = 2;

    // Where the camera's ray through a screen point meets the floor at `planeY`; the origin when it never does.
    static glm::vec3 ScreenPointOnPlane(glm::vec2 screenPoint, const ViewCamera& camera, float planeY);
    static Trapezoid CalculateTrapezoidFromBounds(const ScreenBox& bounds, glm::vec3 position,
                                                  const ViewCamera& camera);
    static bool IsSpriteInTrapezoid(const Trapezoid& trapezoid, const SpriteBox& sprite, const ViewCamera& camera,
                                    bool completely);
};
// The share of a picture's screen box inside the area is above the threshold.
bool IsObjectOnScreen(const SpriteBox& sprite, const ViewCamera& camera, const ScreenBox& area, float threshold);

}  // namespace Tivra3PrimeHiddenObject
