#pragma once
// The hoop's net: a sleeve of knotted cord hung from the ring, moved as a cloth of point masses joined by cords
// (position steps on a fixed step, the cords' lengths kept by a few relaxation passes). Every ball on the court is a
// sphere the cloth keeps out of: the cords give way round a ball dropping through and swing back after it. The cloth
// never pushes a ball; the ball's own flight is the physics' alone, so the net never moves a score. The sleeve is
// drawn as thin three-sided cords, rebuilt from the knots every frame.

#include <vector>

#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "games/basketball/play/bb_ball.h"

namespace Tivra3PrimeBasketball {

class NetCloth {
public:
    struct Shape {
        int columns = 12;          // knots round each ring
        int rows = 6;              // rings of knots, the top one tied to the ring
        float topRadius = 0.235f;  // where the cord meets the ring, in metres
        float bottomRadius = 0.14f;
        float length = 0.44f;  // top ring to foot, at rest
    };
    struct Sphere {
        tivra::Vec3 centre;
        float radius = 0;
    };

    NetCloth();
    explicit NetCloth(const Shape& shape);

    // One fixed step of `dt` seconds with the balls where they stand, in the net's own frame (the ring's centre at
    // the origin).
    void Step(float dt, const std::vector<Sphere>& balls);
    // Steps of kStep for `dt` seconds of game time, the remainder kept for the next call; a long frame runs at most
    // kMaxSteps.
    void Advance(float dt, const std::vector<Sphere>& balls);
    // Back to hanging still.
    void Settle();

    int Columns() const { return shape.columns; }
    int Rows() const { return shape.rows; }
    const tivra::Vec3& Knot(int row, int column) const { return knots[Index(row, column)].now; }
    const tivra::Vec3& RestKnot(int row, int column) const { return knots[Index(row, column)].rest; }
    // The cords as pairs of knot indices (row x columns + column).
    const std::vector<std::pair<int, int>>& Cords() const { return cords; }
    const tivra::Vec3& KnotAt(int index) const { return knots[size_t(index)].now; }
    // How far the knots stand from rest, summed: zero on a still net.
    float Disturbance() const;

    static constexpr float kStep = 1.0f / 120.0f;
    static constexpr int kMaxSteps = 12;
    // The cord's thickness: a knot keeps this far out of a ball.
    static constexpr float kCordRadius = 0.006f;

private:
    struct KnotState {
        tivra::Vec3 now, before, rest;
        bool tied = false;
    };
    struct Cord {
        int a, b;
        float length;
    };
    size_t Index(int row, int column) const {
        const int c = ((column % shape.columns) + shape.columns) % shape.columns;
        return size_t(row * shape.columns + c);
    }
    void Link(int a, int b);

    Shape shape;
    std::vector<KnotState> knots;
    std::vector<Cord> links;
    std::vector<std::pair<int, int>> cords;
    float carry = 0;
};

// The net in the scene: its cloth, the balls it keeps out of, and its drawn cords.
class BBHoopNet : public tivra::Component {
public:
    // The ring's centre in the world: the cloth's frame.
    tivra::Vec3 origin{0};
    tivra::Ref<tivra::MeshRenderer> renderer;
    std::vector<tivra::Ref<BBBall>> balls;

    void RegisterBall(BBBall& ball);
    NetCloth& Cloth() { return cloth; }

    // Builds the cord mesh on `renderer` from the cloth's knots.
    void Redraw();

protected:
    void OnLateUpdate() override;

private:
    NetCloth cloth;
    std::vector<NetCloth::Sphere> spheres;
};

}  // namespace Tivra3PrimeBasketball
