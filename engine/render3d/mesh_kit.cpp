/*
 * Builds triangle meshes for rounded, revolved, extruded and swept shapes, for grids and for
 * merged models, along with 2D outlines to feed them. The usual course is to start a named mesh,
 * add rows of vertices, join neighbouring rows by index arithmetic and hand the mesh to Finish.
 * Cylinder, Capsule and Cone are profiles given to Lathe, and Plane is a HeightField of zeros.
 * Extrude and Sweep share one route: Columns turns the outline into wall columns, StitchRows joins
 * them, and Triangulate fills the flat caps. Vertices must be added before the triangles that use
 * them, because the quad helper reads their positions.
 */
#include "engine/render3d/mesh_kit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace tivra::meshkit {
namespace {

MeshPtr NewMesh(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    return mesh;
}

// Called after the last edit, so that Changed() sees the final vertices and indices. Early returns
// for unusable input come through here too and give an empty mesh, not null.
MeshPtr Finish(MeshPtr mesh) {
    mesh->Changed();
    return mesh;
}

// Dividing a zero vector by its length would put NaN into a normal, hence the test. The fallback
// is returned as it stands, without being normalised.
Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : fallback;
}

// Adds triangles a-b-c and a-c-d, leaving out either one when two of its corners are the same point (poles, tips).
void AddQuadSkippingDegenerate(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Compares places, not indices, since the vertices along a pole row have different indices but
    // one position. The limit is an absolute distance in mesh units, not relative to the mesh's
    // size.
    auto same = [&](uint32_t x, uint32_t y) { return glm::length(m.positions[x] - m.positions[y]) < 1e-7f; };
    // Where a and d coincide, as at a tip, a-b-c is kept and a-c-d dropped, so the quad becomes
    // one triangle.
    if (!same(a, b) && !same(b, c) && !same(a, c))
        m.AddTriangle(a, b, c);
    if (!same(a, c) && !same(c, d) && !same(a, d))
        m.AddTriangle(a, c, d);
}

// Shoelace sum, positive for a counter-clockwise outline. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0, halved to 1. The modulo supplies the closing edge.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Turns the edge a quarter turn clockwise, which points out of a counter-clockwise outline: the
// bottom edge (0,0) to (1,0) gives (0,-1). Lathe applies it to (radius, height) points, so a
// profile has to run from bottom to top for its normals to face out. A zero-length edge gives a
// zero vector.
Vec2 OutwardNormal(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    float len = glm::length(d);
    return len > 1e-12f ? Vec2(d.y, -d.x) / len : Vec2(0);
}

// A closed outline as the columns of a wall: a corner sharper than the crease angle becomes two columns at one
// place with the normals of its two edges. The first column is repeated at the end for the UV seam.
struct Column {
    Vec2 position;
    Vec2 normal;  // outward, unit
    Vec2 miter;   // moves the corner so that both edges move one unit inwards
    float arc;    // distance along the outline
};

// Returns nothing when fewer than three distinct points remain, which callers must test for. A
// square with a 50 degree crease gives 8 columns: one at the first corner, two at each of the next
// three, and one back at the start.
std::vector<Column> Columns(const std::vector<Vec2>& outline, float creaseDegrees) {
    std::vector<Column> out;
    // Drop repeated points, then make it counter-clockwise.
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || glm::length(v - p.back()) > 1e-7f)
            p.push_back(v);
    // An outline may repeat its first point at the end. The closing edge is added below anyway,
    // and a zero-length edge would have no normal.
    while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-7f)
        p.pop_back();
    if (p.size() < 3)
        return out;
    // OutwardNormal relies on this winding. For a clockwise outline, arc therefore runs against
    // the order of the input.
    if (SignedArea(p) < 0)
        std::reverse(p.begin(), p.end());
    size_t n = p.size();
    // A larger angle between the edge normals has a smaller cosine, so c below this limit means a
    // sharper corner. A right angle has c = 0, under cos 50 = 0.643, and is creased.
    float cosCrease = std::cos(creaseDegrees * kDegToRad);
    float arc = 0;
    // Goes one step past the last corner: i == n visits corner 0 again, now with the full outline
    // length as its arc.
    for (size_t i = 0; i <= n; ++i) {
        size_t at = i % n;
        Vec2 prev = p[(at + n - 1) % n], here = p[at], next = p[(at + 1) % n];
        if (i > 0)
            arc += glm::length(here - p[i - 1]);
        Vec2 n0 = OutwardNormal(prev, here), n1 = OutwardNormal(here, next);
        float c = glm::dot(n0, n1);
        // Divided by 1 + c, the sum of the normals measures 1 along either of them: (1,0) and
        // (0,1) give (1,1). In needle-sharp corners 1 + c nears zero, and the floor of 0.05 keeps
        // the miter below about 6.4 units.
        Vec2 miter = (n0 + n1) / std::max(1 + c, 0.05f);
        if (c < cosCrease) {
            // A creased first corner is split between the two ends of the row: its outgoing edge
            // opens the row and its incoming edge closes it.
            if (i > 0)
                out.push_back({here, n0, miter, arc});
            if (i < n)
                out.push_back({here, n1, miter, arc});
        } else {
            Vec2 avg = n0 + n1;
            float len = glm::length(avg);
            out.push_back({here, len > 1e-12f ? avg / len : n1, miter, arc});
        }
    }
    return out;
}

// Joins rings of equal size (each ring one row of columns) with quads; rows run along the wall.
void StitchRows(Mesh& m, uint32_t first, size_t rows, size_t perRow) {
    for (size_t r = 0; r + 1 < rows; ++r)
        for (size_t k = 0; k + 1 < perRow; ++k) {
            uint32_t a = first + uint32_t(r * perRow + k);
            uint32_t b = a + 1, c = a + 1 + uint32_t(perRow), d = a + uint32_t(perRow);
            AddQuadSkippingDegenerate(m, a, b, c, d);
        }
}

}  // namespace

MeshPtr RoundedBox(Vec3 size, float radius, int segments) {
    auto m = NewMesh("rounded box");
    Vec3 h = glm::abs(size) * 0.5f;
    // The radius can't exceed half the shortest side. A cube of size 2 with radius 1 has an inner
    // box of zero size and becomes a sphere.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    int seg = std::clamp(segments, 1, 64);
    Vec3 inner = h - Vec3(r);
    // Coordinates along one axis of a face: the rounded parts get points evenly spaced in angle.
    auto coords = [&](float half, float in) {
        std::vector<float> c;
        if (r <= 0)
            return std::vector<float>{-half, half};
        // Seen from the inner box, a point r * tan(angle) along the flat face lies at that angle
        // from the face normal, so equal steps of k give equal angles. With seg = 4 they are
        // 11.25, 22.5, 33.75 and 45 degrees, and at 45 the neighbouring face takes over.
        for (int k = seg; k >= 1; --k)
            c.push_back(-(in + r * std::tan(0.25f * kPi * float(k) / float(seg))));
        c.push_back(-in);
        // With no flat part left, -in and in would be the same coordinate twice.
        if (in > 1e-6f)
            c.push_back(in);
        for (int k = 1; k <= seg; ++k)
            c.push_back(in + r * std::tan(0.25f * kPi * float(k) / float(seg)));
        // The sum in + r may miss half by a rounding error. Exact ends make neighbouring faces
        // start from the same edge points.
        c.front() = -half;
        c.back() = half;
        return c;
    };
    // n, u and v are axis numbers (0 to 2) used to index the vectors; sign picks the side of the
    // box.
    struct Face {
        int n, u, v;
        float sign;
    };
    // Tangents chosen so that cross(u, v) is the face's outward normal.
    const Face faces[6] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
    for (const Face& f : faces) {
        std::vector<float> cu = coords(h[f.u], inner[f.u]), cv = coords(h[f.v], inner[f.v]);
        // Faces don't share vertices: a sharp box needs a different normal per face at an edge,
        // and the UVs start afresh on each.
        uint32_t first = uint32_t(m->positions.size());
        for (float b : cv)
            for (float a : cu) {
                Vec3 p(0);
                p[f.n] = f.sign * h[f.n];
                p[f.u] = a;
                p[f.v] = b;
                // core is the nearest point of the inner box, and the surface lies r away from it.
                // For size 2 and r = 0.5, p = (1,1,0) has core (0.5,0.5,0) and normal
                // (0.707,0.707,0), and moves to (0.854,0.854,0). On the flat part p stays where it
                // is.
                Vec3 core = glm::clamp(p, -inner, inner);
                Vec3 normal(0), position = p;
                normal[f.n] = f.sign;
                if (r > 0) {
                    normal = SafeNormalize(p - core, normal);
                    position = core + normal * r;
                }
                Vec2 uv{(a + h[f.u]) / (2 * h[f.u]), (b + h[f.v]) / (2 * h[f.v])};
                m->AddVertex(position, normal, uv);
            }
        // Rows run along v here, columns along u: a-b is +u, so the quad a, b, c, d turns from u to v.
        size_t perRow = cu.size();
        StitchRows(*m, first, cv.size(), perRow);
    }
    return Finish(m);
}

// Rows run from the south pole up, with one extra vertex per row for the seam. The default 32 by
// 16 gives 17 rows of 33, 561 vertices, and 960 triangles, since a quad at a pole yields one.
MeshPtr Sphere(float radius, int segments, int rings) {
    auto m = NewMesh("sphere");
    segments = std::clamp(segments, 3, 512);
    rings = std::clamp(rings, 2, 512);
    for (int i = 0; i <= rings; ++i) {
        float v = float(i) / float(rings), lat = (v - 0.5f) * kPi;
        for (int j = 0; j <= segments; ++j) {
            float u = float(j) / float(segments), lon = u * 2 * kPi;
            Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            // The cosine of a quarter turn isn't exactly 0 in floating point. An exact pole puts
            // the whole row at one point, which the degenerate test needs to see.
            if (i == 0 || i == rings)
                n = Vec3(0, i == 0 ? -1 : 1, 0);
            m->AddVertex(n * radius, n, {u, v});
        }
    }
    uint32_t row = uint32_t(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = uint32_t(i) * row + uint32_t(j);
            AddQuadSkippingDegenerate(*m, a, a + row, a + row + 1, a + 1);
        }
    return Finish(m);
}

// Gives 20 * 4^subdivisions triangles with three vertices each: 1280 triangles and 3840 vertices
// at the default 3. The cap of 7 already means 327680 triangles.
MeshPtr IcoSphere(float radius, int subdivisions) {
    auto m = NewMesh("ico sphere");
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> p = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& v : p)
        v = glm::normalize(v);
    std::vector<glm::uvec3> tris = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                    {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    subdivisions = std::clamp(subdivisions, 0, 7);
    for (int s = 0; s < subdivisions; ++s) {
        // Holds for one pass, as the next pass splits new, shorter edges.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middle;
        auto mid = [&](uint32_t a, uint32_t b) {
            // Neighbouring triangles walk their common edge in opposite directions. Sorting the
            // pair lets both find the same midpoint.
            auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end())
                return it->second;
            // Normalising lifts the midpoint from the flat edge onto the unit sphere. Points are
            // appended, so indices handed out earlier stay valid.
            p.push_back(glm::normalize(p[a] + p[b]));
            return middle[key] = uint32_t(p.size() - 1);
        };
        std::vector<glm::uvec3> next;
        next.reserve(tris.size() * 4);
        for (auto f : tris) {
            uint32_t ab = mid(f.x, f.y), bc = mid(f.y, f.z), ca = mid(f.z, f.x);
            // Three corner triangles and the middle one, in the winding of the parent.
            next.insert(next.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        tris = std::move(next);
    }
    // Each triangle has its own corners, so that the UV seam where u wraps round stays clean.
    for (auto f : tris) {
        Vec3 c[3] = {p[f.x], p[f.y], p[f.z]};
        // Negative when the triangle faces the sphere's centre. The swap has to come before the
        // UVs are worked out, so that they follow the corners.
        if (glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), c[0] + c[1] + c[2]) < 0)
            std::swap(c[1], c[2]);
        float us[3];
        for (int k = 0; k < 3; ++k)
            us[k] = std::atan2(c[k].z, c[k].x) / (2 * kPi) + 0.5f;
        // The u of the triangle's middle is the reference for its corners. With centre 0.01, a
        // corner at 0.98 becomes -0.02, so u can leave 0..1 and the texture has to repeat there.
        float centre = std::atan2(c[0].z + c[1].z + c[2].z, c[0].x + c[1].x + c[2].x) / (2 * kPi) + 0.5f;
        uint32_t first = uint32_t(m->positions.size());
        for (int k = 0; k < 3; ++k) {
            // Near the poles and across the seam, u takes the triangle's own side.
            if (std::fabs(c[k].y) > 0.9999f)
                us[k] = centre;
            else if (us[k] - centre > 0.5f)
                us[k] -= 1;
            else if (centre - us[k] > 0.5f)
                us[k] += 1;
            m->AddVertex(c[k] * radius, c[k], {us[k], std::asin(std::clamp(c[k].y, -1.0f, 1.0f)) / kPi + 0.5f});
        }
        m->AddTriangle(first, first + 1, first + 2);
    }
    return Finish(m);
}

// Makes one row of segments + 1 vertices per profile point, the last closing the seam at u = 1.
// Fewer than two points give an empty mesh.
MeshPtr Lathe(const std::vector<Vec2>& profile, int segments) {
    auto m = NewMesh("lathe");
    size_t n = profile.size();
    segments = std::clamp(segments, 3, 512);
    if (n < 2)
        return Finish(m);
    std::vector<Vec2> segNormal(n - 1);
    std::vector<bool> segUsed(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        segUsed[k] = glm::length(profile[k + 1] - profile[k]) > 1e-7f;
        segNormal[k] = OutwardNormal(profile[k], profile[k + 1]);
    }
    std::vector<float> arc(n, 0);
    for (size_t k = 1; k < n; ++k)
        arc[k] = arc[k - 1] + glm::length(profile[k] - profile[k - 1]);
    // Keeps v finite when the points all coincide.
    float total = std::max(arc.back(), 1e-6f);
    for (size_t k = 0; k < n; ++k) {
        // A point given twice is a crease: each copy takes the normal of its own side only.
        Vec2 sum(0);
        // For points A, B, B, C the segment B-B is unused, so the first B gets the normal of A-B
        // and the second that of B-C. A single B would get the average of both.
        if (k > 0 && segUsed[k - 1])
            sum += segNormal[k - 1];
        if (k + 1 < n && segUsed[k])
            sum += segNormal[k];
        // The fallback serves a point with no usable neighbour, or one whose two normals cancel
        // out.
        Vec2 n2 = glm::length(sum) > 1e-12f ? glm::normalize(sum) : Vec2(1, 0);
        for (int j = 0; j <= segments; ++j) {
            float u = float(j) / float(segments), phi = u * 2 * kPi;
            float c = std::cos(phi), s = std::sin(phi);
            Vec3 position(profile[k].x * c, profile[k].y, profile[k].x * s);
            m->AddVertex(position, SafeNormalize(Vec3(n2.x * c, n2.y, n2.x * s), Vec3(0, 1, 0)), {u, arc[k] / total});
        }
    }
    uint32_t row = uint32_t(segments + 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        if (!segUsed[k])
            continue;
        for (int j = 0; j < segments; ++j) {
            uint32_t a = uint32_t(k) * row + uint32_t(j);
            // Going up the profile first and then round makes the faces point outwards for a
            // profile that runs upwards. Next to a point at radius 0 one triangle per quad
            // remains.
            AddQuadSkippingDegenerate(*m, a, a + row, a + row + 1, a + 1);
        }
    }
    return Finish(m);
}

// Without a bevel the rim points are given twice, so that Lathe keeps a hard edge between the wall
// and the flat ends.
MeshPtr Cylinder(float radius, float height, int segments, float bevel) {
    float h = height * 0.5f;
    float b = std::clamp(bevel, 0.0f, std::min(radius, h));
    std::vector<Vec2> p;
    p.push_back({0, -h});
    if (b <= 0) {
        p.insert(p.end(), {{radius, -h}, {radius, -h}, {radius, h}, {radius, h}});
    } else {
        // A quarter circle in 15 degree steps. With radius 1, h = 1 and b = 0.2 it goes from
        // (0.8,-1) to (1,-0.8). Its points appear once each, so Lathe smooths across them.
        for (int k = 0; k <= 6; ++k) {
            float a = 0.5f * kPi * float(k) / 6;
            p.push_back({radius - b + b * std::sin(a), -h + b - b * std::cos(a)});
        }
        for (int k = 0; k <= 6; ++k) {
            float a = 0.5f * kPi * float(k) / 6;
            p.push_back({radius - b + b * std::cos(a), h - b + b * std::sin(a)});
        }
    }
    p.push_back({0, h});
    auto m = Lathe(p, segments);
    m->name = "cylinder";
    return m;
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    // height includes both caps: height 2 with radius 0.5 leaves h = 0.5 and tips at -1 and 1. A
    // height below twice the radius gives a sphere that is taller than asked for.
    float h = std::max(height * 0.5f - radius, 0.0f);
    capRings = std::clamp(capRings, 2, 128);
    std::vector<Vec2> p;
    for (int k = 0; k <= capRings; ++k) {
        float a = 0.5f * kPi * float(k) / float(capRings);
        p.push_back({radius * std::sin(a), -h - radius * std::cos(a)});
    }
    for (int k = 0; k <= capRings; ++k) {
        float a = 0.5f * kPi * float(k) / float(capRings);
        p.push_back({radius * std::cos(a), h + radius * std::sin(a)});
    }
    auto m = Lathe(p, segments);
    m->name = "capsule";
    return m;
}

// The base lies at y = 0 and the tip at y = height. The doubled rim point keeps the edge of the
// base sharp.
MeshPtr Cone(float radius, float height, int segments) {
    auto m = Lathe({{0, 0}, {radius, 0}, {radius, 0}, {0, height}}, segments);
    m->name = "cone";
    return m;
}

// The first row and the first side are repeated at the end, so that u and v both reach 1 at their
// seams. The defaults give 49 * 17 = 833 vertices.
MeshPtr Torus(float radius, float tubeRadius, int segments, int sides) {
    auto m = NewMesh("torus");
    segments = std::clamp(segments, 3, 512);
    sides = std::clamp(sides, 3, 512);
    for (int i = 0; i <= segments; ++i) {
        float u = float(i) / float(segments), a = u * 2 * kPi;
        Vec3 centre(std::cos(a) * radius, 0, std::sin(a) * radius), out(std::cos(a), 0, std::sin(a));
        for (int j = 0; j <= sides; ++j) {
            float v = float(j) / float(sides), b = v * 2 * kPi;
            Vec3 n = out * std::cos(b) + Vec3(0, std::sin(b), 0);
            m->AddVertex(centre + n * tubeRadius, n, {u, v});
        }
    }
    uint32_t row = uint32_t(sides + 1);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            uint32_t a = uint32_t(i) * row + uint32_t(j);
            m->AddQuad(a, a + 1, a + row + 1, a + row);
        }
    return Finish(m);
}

// A simple polygon of n corners gives n - 2 triangles. The result may be shorter or empty when
// clipping gets stuck, so callers go by its size.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<uint32_t> out;
    size_t n = polygon.size();
    if (n < 3)
        return out;
    std::vector<uint32_t> left(n);
    for (size_t i = 0; i < n; ++i)
        left[i] = uint32_t(i);
    // Reverses the list of indices, not the points, so the result still refers to `polygon` as
    // passed in.
    if (SignedArea(polygon) < 0)
        std::reverse(left.begin(), left.end());
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    size_t guard = 0;
    while (left.size() > 3 && guard++ < n * n) {
        size_t count = left.size();
        bool clipped = false;
        for (size_t i = 0; i < count; ++i) {
            uint32_t ia = left[(i + count - 1) % count], ib = left[i], ic = left[(i + 1) % count];
            Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (cross(a, b, c) <= 1e-12f)
                continue;  // a reflex or flat corner is no ear
            bool inside = false;
            for (uint32_t o : left) {
                if (o == ia || o == ib || o == ic)
                    continue;
                Vec2 p = polygon[o];
                // The test includes the border: a corner lying exactly on the candidate's edge
                // blocks it too.
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            // Removing a corner shifts the list and changes its neighbours' angles, so the search
            // starts again from the beginning.
            left.erase(left.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break;  // not simple: leave the rest rather than make crossing triangles
    }
    // The last three corners form a triangle by themselves. After an early stop more than three
    // are left, and nothing is added.
    if (left.size() == 3)
        out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

MeshPtr Extrude(const std::vector<Vec2>& outline, float depth, float bevel, int bevelSegments, float creaseDegrees) {
    auto m = NewMesh("extrusion");
    std::vector<Column> cols = Columns(outline, creaseDegrees);
    if (cols.empty())
        return Finish(m);
    float h = std::fabs(depth) * 0.5f;
    // The bevels at front and back can use up the whole depth between them. At b == h the two
    // middle rings coincide and the quads between them are dropped.
    float b = std::clamp(bevel, 0.0f, h);
    // With no bevel, steps is 0 and the loops below give one ring per end, at angle 90 degrees
    // with inset 0.
    int steps = b > 0 ? std::clamp(bevelSegments, 1, 32) : 0;
    // The wall's rings from the front (z = -h) to the back: angle 0 faces the front, 90 degrees faces out.
    struct Ring {
        // inset is how far the outline is drawn in; sinA and cosA are the outward and Z parts of
        // the normal.
        float inset, z, sinA, cosA;
    };
    std::vector<Ring> rings;
    for (int k = 0; k <= steps; ++k) {
        float a = steps ? 0.5f * kPi * float(k) / float(steps) : 0.5f * kPi;
        // With h = 1, b = 0.2 and three steps the insets are 0.2, 0.1, 0.027 and 0, at z = -1,
        // -0.973, -0.9 and -0.8.
        rings.push_back({b * (1 - std::sin(a)), -h + b * (1 - std::cos(a)), std::sin(a), -std::cos(a)});
    }
    for (int k = steps; k >= 0; --k) {
        float a = steps ? 0.5f * kPi * float(k) / float(steps) : 0.5f * kPi;
        rings.push_back({b * (1 - std::sin(a)), h - b * (1 - std::cos(a)), std::sin(a), std::cos(a)});
    }
    uint32_t first = uint32_t(m->positions.size());
    float v = 0;
    for (size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        // v grows by the distance the wall travels over the bevel, not by the change in z alone.
        if (r > 0)
            v += std::hypot(rings[r].z - rings[r - 1].z, rings[r].inset - rings[r - 1].inset);
        for (const Column& c : cols) {
            Vec2 p = c.position - c.miter * ring.inset;
            Vec3 n(c.normal * ring.sinA, ring.cosA);
            m->AddVertex({p, ring.z}, SafeNormalize(n, Vec3(0, 0, ring.cosA)), {c.arc, v});
        }
    }
    StitchRows(*m, first, rings.size(), cols.size());
    // Caps: the innermost outline, flat; one column per corner.
    std::vector<Vec2> cap;
    // Leaves out the repeated seam column and the second column of a crease. Drawn in by the full
    // bevel, these points meet the wall's first and last rings.
    for (size_t i = 0; i + 1 < cols.size(); ++i)
        if (cap.empty() || glm::length(cols[i].position - cols[i - 1].position) > 1e-7f)
            cap.push_back(cols[i].position - cols[i].miter * b);
    std::vector<uint32_t> tris = Triangulate(cap);
    for (int side = 0; side < 2; ++side) {
        float z = side == 0 ? -h : h;
        uint32_t base = uint32_t(m->positions.size());
        // The caps have their own vertices because their normals are flat. Their UVs are the
        // outline's own coordinates, not scaled to 0..1.
        for (Vec2 p : cap)
            m->AddVertex({p, z}, {0, 0, side == 0 ? -1 : 1}, p);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            // Counter-clockwise in X, Y faces +Z: the back keeps it, the front turns it round.
            if (side == 1)
                m->AddTriangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
            else
                m->AddTriangle(base + tris[t], base + tris[t + 2], base + tris[t + 1]);
        }
    }
    return Finish(m);
}

MeshPtr Sweep(const std::vector<Vec2>& profile, const std::vector<Vec3>& pathIn, bool closedPath) {
    auto m = NewMesh("sweep");
    std::vector<Column> cols = Columns(profile, 50);
    std::vector<Vec3> path;
    for (Vec3 p : pathIn)
        if (path.empty() || glm::length(p - path.back()) > 1e-7f)
            path.push_back(p);
    // A closed path may repeat its start. The extra row added later closes the ring, and a doubled
    // point would upset the tangents there.
    if (closedPath && path.size() > 2 && glm::length(path.front() - path.back()) <= 1e-7f)
        path.pop_back();
    size_t n = path.size();
    if (cols.empty() || n < 2)
        return Finish(m);
    std::vector<Vec3> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        // Tangents span both neighbours. At the ends of an open path the missing neighbour is
        // replaced by the point itself, which leaves a one-sided difference.
        Vec3 prev = closedPath ? path[(i + n - 1) % n] : path[i > 0 ? i - 1 : 0];
        Vec3 next = closedPath ? path[(i + 1) % n] : path[i + 1 < n ? i + 1 : n - 1];
        tangents[i] = SafeNormalize(next - prev, Vec3(0, 0, 1));
    }
    // Frames carried along the path without twisting (parallel transport).
    Vec3 up = std::fabs(tangents[0].y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    std::vector<Vec3> normals(n);
    // Taking the tangent's share out of up leaves a vector square to the path. This is why up is
    // swapped for X on a steep start: nearly parallel vectors would leave almost nothing to
    // normalise.
    normals[0] = glm::normalize(up - tangents[0] * glm::dot(up, tangents[0]));
    for (size_t i = 1; i < n; ++i) {
        Vec3 nprev = normals[i - 1];
        // Projects the previous normal onto the plane square to the new tangent, so the frame
        // turns no more than the path makes it.
        Vec3 nn = nprev - tangents[i] * glm::dot(nprev, tangents[i]);
        normals[i] = SafeNormalize(nn, glm::normalize(glm::cross(tangents[i], Vec3(1, 0, 0)) + Vec3(1e-3f)));
    }
    size_t rows = closedPath ? n + 1 : n;
    float along = 0;
    uint32_t first = uint32_t(m->positions.size());
    for (size_t r = 0; r < rows; ++r) {
        size_t i = r % n;
        if (r > 0)
            along += glm::length(path[i] - path[r - 1 < n ? r - 1 : 0]);
        Vec3 t = tangents[i], nx = normals[i];
        // A closed ring meets its start with the start's own frame, so the seam doesn't show a step.
        if (closedPath && r == n)
            nx = normals[0];
        // The profile's X goes along nx and its Y along by. For a path starting along +Z, nx is +Y
        // and by is -X, so the profile's X points up.
        Vec3 by = glm::cross(t, nx);
        for (const Column& c : cols) {
            Vec3 p = path[i] + nx * c.position.x + by * c.position.y;
            Vec3 normal = nx * c.normal.x + by * c.normal.y;
            m->AddVertex(p, SafeNormalize(normal, nx), {c.arc, along});
        }
    }
    StitchRows(*m, first, rows, cols.size());
    if (!closedPath) {
        std::vector<Vec2> cap;
        for (size_t i = 0; i + 1 < cols.size(); ++i)
            if (cap.empty() || glm::length(cols[i].position - cols[i - 1].position) > 1e-7f)
                cap.push_back(cols[i].position);
        std::vector<uint32_t> tris = Triangulate(cap);
        for (int end = 0; end < 2; ++end) {
            size_t i = end == 0 ? 0 : n - 1;
            // Uses the same frame as the wall's end row, so the cap's rim falls on the wall's
            // edge. The start cap faces back along the path, hence its reversed winding below.
            Vec3 t = tangents[i], nx = normals[i], by = glm::cross(t, nx);
            uint32_t base = uint32_t(m->positions.size());
            for (Vec2 p : cap)
                m->AddVertex(path[i] + nx * p.x + by * p.y, end == 0 ? -t : t, p);
            for (size_t k = 0; k + 2 < tris.size(); k += 3) {
                if (end == 1)
                    m->AddTriangle(base + tris[k], base + tris[k + 1], base + tris[k + 2]);
                else
                    m->AddTriangle(base + tris[k], base + tris[k + 2], base + tris[k + 1]);
            }
        }
    }
    return Finish(m);
}

MeshPtr Plane(Vec2 size, int divisionsX, int divisionsZ, Vec2 uvRepeat) {
    // Divisions count cells, so there is one more line of samples than cells. The clamp also keeps
    // HeightField from rejecting the grid.
    int cols = std::clamp(divisionsX, 1, 1024) + 1, rows = std::clamp(divisionsZ, 1, 1024) + 1;
    std::vector<float> flat(size_t(cols) * size_t(rows), 0.0f);
    auto m = HeightField(size, cols, rows, flat, uvRepeat);
    m->name = "plane";
    return m;
}

MeshPtr HeightField(Vec2 size, int columns, int rows, const std::vector<float>& heights, Vec2 uvRepeat) {
    auto m = NewMesh("height field");
    // Two lines each way are needed, or the spacing below would divide by zero. Surplus samples
    // are ignored.
    if (columns < 2 || rows < 2 || heights.size() < size_t(columns) * size_t(rows))
        return Finish(m);
    float dx = size.x / float(columns - 1), dz = size.y / float(rows - 1);
    auto at = [&](int x, int z) {
        x = std::clamp(x, 0, columns - 1);
        z = std::clamp(z, 0, rows - 1);
        return heights[size_t(z) * size_t(columns) + size_t(x)];
    };
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            // Slope between the neighbours on both sides; on a border the clamp leaves one side,
            // and the divisor shrinks to match. With dx = 2 an inner point divides by 4 and a
            // border point by 2.
            float sx = (at(x + 1, z) - at(x - 1, z)) / (dx * float(std::min(x + 1, columns - 1) - std::max(x - 1, 0)));
            float sz = (at(x, z + 1) - at(x, z - 1)) / (dz * float(std::min(z + 1, rows - 1) - std::max(z - 1, 0)));
            Vec2 uv{float(x) / float(columns - 1) * uvRepeat.x, float(z) / float(rows - 1) * uvRepeat.y};
            m->AddVertex({-size.x * 0.5f + dx * float(x), at(x, z), -size.y * 0.5f + dz * float(z)},
                         glm::normalize(Vec3(-sx, 1, -sz)), uv);
        }
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            uint32_t a = uint32_t(z * columns + x);
            // a-b runs along +Z, a-d along +X: cross(+Z, +X) is up.
            m->AddQuad(a, a + uint32_t(columns), a + uint32_t(columns) + 1, a + 1);
        }
    return Finish(m);
}

// The first point isn't repeated at the end; Columns closes the outline.
std::vector<Vec2> CircleOutline(float radius, int segments) {
    std::vector<Vec2> out;
    segments = std::clamp(segments, 3, 1024);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> RoundedRectOutline(Vec2 size, float radius, int cornerSegments) {
    Vec2 h = glm::abs(size) * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    cornerSegments = std::clamp(cornerSegments, 1, 64);
    std::vector<Vec2> out;
    // Starts at the lower right corner and goes counter-clockwise, matching start angles of -90,
    // 0, 90 and 180 degrees.
    const Vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
    for (int c = 0; c < 4; ++c) {
        float start = -0.5f * kPi + 0.5f * kPi * float(c);
        // At radius 0 one point per corner is enough. When the radius takes up a whole side, one
        // arc ends where the next begins, and Columns drops the repeated point.
        for (int k = 0; k <= (r > 0 ? cornerSegments : 0); ++k) {
            float a = start + 0.5f * kPi * float(k) / float(cornerSegments);
            out.push_back(centres[c] + r * Vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

std::vector<Vec2> StarOutline(int points, float outerRadius, float innerRadius) {
    std::vector<Vec2> out;
    points = std::clamp(points, 2, 256);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners. Five points give ten corners,
        // 36 degrees apart.
        float a = 0.5f * kPi + kPi * float(i) / float(points);
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

MeshPtr Transformed(const Mesh& mesh, const Mat4& matrix) {
    auto m = std::make_shared<Mesh>(mesh);
    // Under uneven scale a normal carried by the matrix itself would tilt off the surface: scaling
    // X by 2 must turn (1,1,0) towards (0.5,1,0), not (2,1,0). The matrix needs an inverse for
    // this.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vec3& p : m->positions)
        p = Vec3(matrix * Vec4(p, 1));
    for (Vec3& n : m->normals)
        n = SafeNormalize(normalMatrix * n, Vec3(0, 1, 0));
    // A negative determinant means mirroring, which reverses the winding. Swapping two corners per
    // triangle turns the faces outwards again.
    if (glm::determinant(glm::mat3(matrix)) < 0)
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3)
            std::swap(m->indices[t + 1], m->indices[t + 2]);
    m->Changed();
    return m;
}

void Paint(Mesh& mesh, Color color) {
    // Replaces existing colours with one per vertex, so vertices added afterwards have none until
    // it is called again.
    mesh.colors.assign(mesh.positions.size(), color);
    mesh.Changed();
}

MeshPtr Merge(const std::vector<Part>& parts) {
    auto m = NewMesh("merged");
    // Settled before anything is copied: if one part has colours or UVs, the others need filler,
    // or the arrays would no longer line up with the positions.
    bool anyColors = false, anyUvs = false;
    for (const Part& p : parts)
        if (p.mesh) {
            anyColors |= !p.mesh->colors.empty();
            anyUvs |= !p.mesh->uvs.empty();
        }
    for (const Part& p : parts) {
        if (!p.mesh || !p.mesh->Valid())
            continue;
        MeshPtr t = Transformed(*p.mesh, p.matrix);
        // Taken before the part's vertices are appended. After a first part of 24 vertices, index
        // 3 of the second becomes 27.
        uint32_t base = uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), t->positions.begin(), t->positions.end());
        m->normals.insert(m->normals.end(), t->normals.begin(), t->normals.end());
        if (anyUvs) {
            // The resize fills up to the new vertex count, so the positions must have been
            // appended first.
            if (t->uvs.empty())
                m->uvs.resize(m->positions.size(), Vec2(0));
            else
                m->uvs.insert(m->uvs.end(), t->uvs.begin(), t->uvs.end());
        }
        if (anyColors) {
            if (t->colors.empty())
                m->colors.resize(m->positions.size(), Color::White());
            else
                m->colors.insert(m->colors.end(), t->colors.begin(), t->colors.end());
        }
        for (uint32_t i : t->indices)
            m->indices.push_back(base + i);
    }
    return Finish(m);
}

// Each call multiplies on the right, so a point meets them in reverse: scale, then Z, X and Y
// rotation, then the move. Scale therefore acts along the part's own axes and leaves `position`
// untouched.
Mat4 Place(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    Mat4 m = glm::translate(Mat4(1), position);
    m = glm::rotate(m, eulerDegrees.y * kDegToRad, Vec3(0, 1, 0));
    m = glm::rotate(m, eulerDegrees.x * kDegToRad, Vec3(1, 0, 0));
    m = glm::rotate(m, eulerDegrees.z * kDegToRad, Vec3(0, 0, 1));
    return glm::scale(m, scale);
}

}  // namespace tivra::meshkit
