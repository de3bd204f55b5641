#pragma once
// Generated shapes. Each returns a closed mesh (unless said otherwise) with smooth unit normals and UVs, centred on
// the origin with Y up. A model is a few of these, transformed and merged.

#include <vector>

#include "engine/render3d/mesh.h"

namespace tivra::meshkit {

// A box of `size` whose edges and corners are rounded with `radius` (0: sharp), `segments` steps a rounding.
// UVs run 0..1 over each face.
MeshPtr RoundedBox(Vec3 size, float radius = 0, int segments = 4);
// Latitude-longitude sphere: UVs wrap once round (u) and from the south pole up (v).
MeshPtr Sphere(float radius, int segments = 32, int rings = 16);
// A subdivided icosahedron: even triangles, no poles.
MeshPtr IcoSphere(float radius, int subdivisions = 3);
// A capped cylinder along Y, its rims rounded by `bevel`.
MeshPtr Cylinder(float radius, float height, int segments = 32, float bevel = 0);
MeshPtr Capsule(float radius, float height, int segments = 32, int capRings = 8);
MeshPtr Cone(float radius, float height, int segments = 32);
// Revolves a profile of (radius, height) points round the Y axis. A profile that starts and ends at radius 0 gives a
// closed solid; normals follow the profile's curve, and a point given twice makes a crease there.
MeshPtr Lathe(const std::vector<Vec2>& profile, int segments = 32);
// A flat outline (counter-clockwise in X, Y) pushed `depth` along Z around the origin, its rims rounded by `bevel`.
// Corners sharper than `creaseDegrees` keep a crease; gentler ones are smoothed.
MeshPtr Extrude(const std::vector<Vec2>& outline, float depth, float bevel = 0, int bevelSegments = 3,
                float creaseDegrees = 50);
// A closed profile (counter-clockwise in the path's normal plane) carried along a path. An open path gets flat
// caps; a closed one joins its ends into a ring.
MeshPtr Sweep(const std::vector<Vec2>& profile, const std::vector<Vec3>& path, bool closedPath = false);
// A torus in the X-Z plane.
MeshPtr Torus(float radius, float tubeRadius, int segments = 48, int sides = 16);
// A flat grid on X-Z facing up (open); UVs span `uvRepeat` times over it.
MeshPtr Plane(Vec2 size, int divisionsX = 1, int divisionsZ = 1, Vec2 uvRepeat = Vec2(1));
// A grid on X-Z whose heights are row-major samples (columns along X, rows along Z); `size` is its extent.
// Fewer samples than columns x rows give an empty mesh.
MeshPtr HeightField(Vec2 size, int columns, int rows, const std::vector<float>& heights, Vec2 uvRepeat = Vec2(1));

// Outlines for Extrude and Sweep, counter-clockwise.
std::vector<Vec2> CircleOutline(float radius, int segments = 32);
std::vector<Vec2> RoundedRectOutline(Vec2 size, float radius, int cornerSegments = 6);
std::vector<Vec2> StarOutline(int points, float outerRadius, float innerRadius);

// Copies `mesh` carried by `matrix` (normals by its inverse transpose; a mirroring matrix keeps faces out).
MeshPtr Transformed(const Mesh& mesh, const Mat4& matrix);
// Tints every vertex.
void Paint(Mesh& mesh, Color color);
// One mesh of several, each carried by its matrix.
struct Part {
    MeshPtr mesh;
    Mat4 matrix{1};
};
MeshPtr Merge(const std::vector<Part>& parts);
// A matrix from a position, Euler angles in degrees (applied Z, X, Y) and a scale.
Mat4 Place(Vec3 position, Vec3 eulerDegrees = Vec3(0), Vec3 scale = Vec3(1));

// Triangulates a simple polygon (either winding) by clipping ears; indices into `polygon`, counter-clockwise.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& polygon);

}  // namespace tivra::meshkit
