#include "games/fieldgoal/scene/crowd_figure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec3;

tivra::MeshPtr CrowdFigure(Vec3 size, float bevel) {
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "crowd figure";
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 inner = half - Vec3(std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z})));
    // at[n][c]: the vertex of the face across axis n nearest the box's corner c (bit k of c: the corner's side along
    // axis k), on that face's flat part and with its normal.
    std::array<std::array<uint32_t, 8>, 3> at{};
    for (int n = 0; n < 3; ++n) {
        for (int c = 0; c < 8; ++c) {
            Vec3 position(0), normal(0);
            for (int k = 0; k < 3; ++k) {
                const float side = (c >> k) & 1 ? 1.0f : -1.0f;
                position[k] = side * (k == n ? half[k] : inner[k]);
                if (k == n) {
                    normal[k] = side;
                }
            }
            at[size_t(n)][size_t(c)] = mesh->AddVertex(position, normal);
        }
    }
    // The box is convex round its centre: a triangle faces out when its normal points away from the centre.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = mesh->positions[a], pb = mesh->positions[b], pc = mesh->positions[c];
        if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0) {
            std::swap(b, c);
        }
        mesh->AddTriangle(a, b, c);
    };
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    };
    for (int n = 0; n < 3; ++n) {
        const int u = 1 << ((n + 1) % 3), v = 1 << ((n + 2) % 3);
        for (int side : {0, 1 << n}) {
            const auto& face = at[size_t(n)];
            quad(face[size_t(side)], face[size_t(side | u)], face[size_t(side | u | v)], face[size_t(side | v)]);
        }
    }
    // Each edge along axis n joins the faces across the other two axes.
    for (int n = 0; n < 3; ++n) {
        const int a = (n + 1) % 3, b = (n + 2) % 3;
        for (int sides : {0, 1 << a, 1 << b, (1 << a) | (1 << b)}) {
            const size_t near = size_t(sides), far = size_t(sides | 1 << n);
            quad(at[size_t(a)][near], at[size_t(a)][far], at[size_t(b)][far], at[size_t(b)][near]);
        }
    }
    for (size_t c = 0; c < 8; ++c) {
        triangle(at[0][c], at[1][c], at[2][c]);
    }
    mesh->Changed();
    return mesh;
}

}  // namespace Tivra3PrimeFieldGoalKicker
