/*
 * Holds a hole's layout at play time and answers what the ball and the match ask of it: the
 * surface under a point, whether it is in bounds, where to aim, and where a view ray meets the
 * ground. Construction samples the splines and then indexes the cart paths in a coarse grid, which
 * the surface lookup consults before the painted terrain. Starting a hole settles the tee and
 * flag, which the aim search reads. Tee, flag and target choices may draw from the shared random
 * stream, so the conditions and order of those draws decide what later draws return.
 */
#include "games/golf/course/hole.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeGolf {

void AddTreeColliders(TreeProp& tree, std::vector<GolfCollider>& colliders) {
    GolfCollider trunk;
    trunk.type = GolfCollider::EType::Hard_Tree;
    trunk.shape = GolfCollider::EShape::Cylinder;
    // The trunk begins half a metre below the foot, and its height grows by the same amount, so
    // the top stays at trunkHeight. A trunk of 4 spans -0.5 to 4 about the foot.
    trunk.centre = tree.foot - Vec3(0, 0.5f, 0);
    trunk.radius = tree.palm ? 0.3f : 0.4f;
    trunk.height = tree.trunkHeight + 0.5f;
    // The index is taken before the push, while the size still equals the slot the collider will
    // get. HideTrees later relies on both indices.
    tree.trunkCollider = int(colliders.size());
    colliders.push_back(trunk);
    GolfCollider canopy;
    canopy.type = tree.palm ? GolfCollider::EType::Soft_TreePalms : GolfCollider::EType::Soft_Tree;
    // The canopy's centre sits half a radius above the trunk's top, so it hangs down over the
    // trunk: with a trunk of 4 and a radius of 3, it spans 2.5 to 8.5.
    canopy.centre = tree.foot + Vec3(0, tree.trunkHeight + tree.canopyRadius * 0.5f, 0);
    canopy.radius = tree.canopyRadius;
    tree.canopyCollider = int(colliders.size());
    colliders.push_back(canopy);
}
namespace {

using TivProto::ProtoUtility;

std::array<std::array<float, 11>, 11> MakeThresholds() {
    std::array<std::array<float, 11>, 11> table{};
    for (auto& row : table) {
        row.fill(0.375f);
    }
    // [lower layer][higher layer]; columns Sand .. OutOfBounds.
    const float rows[7][7] = {
        {0.325f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.45f},
        {0, 0.295f, 0.325f, 0.295f, 0.325f, 0.375f, 0.45f},
        {0, 0, 0.325f, 0.375f, 0.375f, 0.425f, 0.45f},
        {0, 0, 0, 0.325f, 0.375f, 0.375f, 0.45f},
        {0, 0, 0, 0, 0.375f, 0.4f, 0.45f},
        {0, 0, 0, 0, 0, 0.375f, 0.45f},
        {0, 0, 0, 0, 0, 0, 0.45f},
    };
    for (int lo = 0; lo < 7; ++lo) {
        // Only pairs with lo below hi are copied, and the column is hi - 1, so layers 1 and 2 read
        // rows[1][1] = 0.295. Pairs beyond these layers keep the default 0.375.
        for (int hi = lo + 1; hi <= 7; ++hi) {
            table[size_t(lo)][size_t(hi)] = rows[lo][hi - 1];
        }
    }
    return table;
}

// Cell and fraction of a clamped coordinate along the paint's resolution.
void CellOf(float local, float size, int resolution, int& cell, float& fraction) {
    const float u = std::clamp(local / size, 0.0f, 1.0f) * float(resolution - 1);
    const float f = std::floor(u);
    // The last cell is resolution - 2 so that its far neighbour at cell + 1 still exists. With a
    // resolution of 5, the far edge gives u = 4 and becomes cell 3 with fraction 1, while 0.4 of
    // the way gives u = 1.6, cell 1 and fraction 0.6.
    if (f > float(resolution - 2)) {
        cell = resolution - 2;
        fraction = 1;
    } else if (f < 0) {
        cell = 0;
        fraction = 0;
    } else {
        cell = int(f);
        fraction = u - f;
    }
}

// Crossings of the segment a..b with the sphere: parameters in [0, 1].
int IntersectSphereLineSegment(Vec3 centre, float radius, Vec3 a, Vec3 b, Vec3 out[2]) {
    const Vec3 d = b - a, m = a - centre;
    const float qa = Dot(d, d);
    if (qa <= 0) {
        return 0;
    }
    const float qb = 2 * Dot(m, d), qc = Dot(m, m) - radius * radius;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) {
        return 0;
    }
    const float root = std::sqrt(disc);
    int count = 0;
    for (const float t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
        // A tangent gives the same root twice, and the disc test lets only one through. For a
        // segment from the centre to 10 away and a radius of 5, the roots are -0.5 and 0.5, and
        // only the second is on the segment.
        if (t >= 0 && t <= 1 && (count == 0 || disc > 0)) {
            out[count++] = a + d * t;
        }
    }
    return count;
}

}  // namespace

const std::array<std::array<float, 11>, 11>& Hole::SurfaceTestingThresholds() {
    static const auto kTable = MakeThresholds();
    return kTable;
}

Hole::Hole(HoleLayout holeLayout) : layout(std::move(holeLayout)) {
    // World control points come first because the polyline is sampled from them.
    for (GolfSpline& spline : layout.oobLoops) {
        spline.UpdateCPWorld(layout.terrain);
        spline.UpdateLUT(layout.terrain);
    }
    for (GolfSpline& spline : layout.cartPaths) {
        spline.UpdateCPWorld(layout.terrain);
        spline.UpdateLUT(layout.terrain);
    }
    // The grid is filled from the cart paths' polylines, so it must follow the loops above.
    BuildSurfaceColliderCache();
    // A collider of no type the tunings know is named (the ball would find no tuning for it).
    for (size_t i = 0; i < layout.colliders.size(); ++i) {
        const int type = int(layout.colliders[i].type);
        if (type < 0 || type >= int(GolfCollider::EType::_NUM)) {
            // The error is only logged, and the collider stays in the layout.
            tivra::Log::Error(tivra::Format("{0} Has Invalidate GolfColliderType: {1}",
                                            layout.tuning.assetName + "/Colliders/" + std::to_string(i), type));
        }
    }
}

void Hole::HideTrees() {
    // Colliders are marked first and removed in one pass afterwards, because erasing them one by
    // one would shift the indices the trees still hold. The colliders that remain are renumbered,
    // so an index saved before this call no longer fits.
    std::vector<bool> ofTree(layout.colliders.size(), false);
    for (const TreeProp& tree : layout.trees) {
        for (const int index : {tree.trunkCollider, tree.canopyCollider}) {
            if (index >= 0 && size_t(index) < ofTree.size()) {
                ofTree[size_t(index)] = true;
            }
        }
    }
    std::vector<GolfCollider> kept;
    for (size_t i = 0; i < layout.colliders.size(); ++i) {
        if (!ofTree[i]) {
            kept.push_back(layout.colliders[i]);
        }
    }
    layout.colliders = std::move(kept);
    // The trees' collider indices mean nothing after the renumbering, so the trees go as well.
    layout.trees.clear();
}

Vec3 Hole::CenterPotentialTargetGroup(int group) const {
    Vec3 sum(0);
    int count = 0;
    for (const PotentialTargetComplex& spot : layout.potentialTargets) {
        if (spot.complexGroup == group) {
            sum = sum + spot.position;
            ++count;
        }
    }
    // A group without spots gives the origin, without the minimum height of 10 applied below.
    if (count == 0) {
        return Vec3(0);
    }
    Vec3 centre = sum / float(count);
    // The averaged height is replaced by the ground's, raised to at least 10: over ground at 4 the
    // centre is put at 10, over ground at 15 it stays at 15.
    centre.y = std::max(layout.terrain.HasData() ? layout.terrain.WorldHeight(centre) : 0.0f, 10.0f);
    return centre;
}

void Hole::Flatten() {
    TerrainField& terrain = layout.terrain;
    const int samples = terrain.Samples();
    TerrainField flat(samples, terrain.Size(), terrain.BaseHeight(),
                      std::vector<float>(size_t(samples) * size_t(samples), 0.25f));
    // Only the heights are levelled; the paint is carried over, so surfaces are read as before.
    flat.SetSplat(terrain.SplatResolution(), terrain.SplatTexels());
    // This is asked before the field is replaced, so that the new contents can be made active
    // again under the same address.
    const bool wasActive = TerrainField::Active() == &terrain;
    terrain = std::move(flat);
    if (wasActive) {
        terrain.MakeActive();
    }
}

ESurfaceType Hole::CalcSurfaceAtCoord(int ix, int iz) const {
    const TerrainField& terrain = layout.terrain;
    const int resolution = terrain.SplatResolution();
    if (ix < 0 || iz < 0 || ix >= resolution || iz >= resolution) {
        return ESurfaceType::_INVALID;
    }
    const auto& texel = terrain.Texel(ix, iz);
    int strongest = -1;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // The strict comparison gives a tie to the lower layer. A texel with no weight at all
        // leaves strongest at -1 and yields _INVALID.
        if (texel[size_t(layer)] > 0 && (strongest < 0 || texel[size_t(layer)] > texel[size_t(strongest)])) {
            strongest = layer;
        }
    }
    return strongest < 0 ? ESurfaceType::_INVALID : ESurfaceType(strongest);
}

std::string Hole::DbgDrawTerrainCoord(const DebugLine& draw, const DebugPalette& palette, int ix, int iz) const {
    const TerrainField& terrain = layout.terrain;
    const int resolution = terrain.SplatResolution();
    std::string line = tivra::Format("[{0},{1}]", ix, iz);
    if (ix < 0 || iz < 0 || ix >= resolution || iz >= resolution) {
        return line;
    }
    // Texels sit on the grid's corners, so there is one fewer step than there are texels across
    // the terrain.
    const float step = terrain.Size() / float(resolution - 1);
    const Vec3 corner = terrain.Corner();
    const Vec3 cell(corner.x + float(ix) * step, 0, corner.z + float(iz) * step);
    const float ground = terrain.WorldHeight(cell);
    const auto& texel = terrain.Texel(ix, iz);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const float weight = float(texel[size_t(layer)]) / 255.0f;
        if (!(weight > 0)) {
            continue;
        }
        line += tivra::Format("{0}: {1:F2}, ", layer, weight);
        if (draw) {
            // The posts stand side by side across the cell, one for each layer.
            const Vec3 foot(cell.x + step * 0.1f * float(layer), ground, cell.z);
            const size_t surface = size_t(layout.surfaceTypeMapping[size_t(layer)]);
            const tivra::Color color =
                surface < palette.surfaces.size() ? palette.surfaces[surface] : tivra::Color::White();
            // A post's height is the layer's weight, so full paint stands one unit tall.
            draw(foot, foot + Vec3(0, weight, 0), color);
        }
    }
    if (draw && ground < palette.waterHeight) {
        const Vec3 level(cell.x, palette.waterHeight, cell.z);
        draw(level - Vec3(step * 0.5f, 0, 0), level + Vec3(step * 0.5f, 0, 0), palette.water);
        draw(level - Vec3(0, 0, step * 0.5f), level + Vec3(0, 0, step * 0.5f), palette.water);
    }
    return line;
}

std::string Hole::DbgDrawTerrainCorners(const DebugLine& draw, const DebugPalette& palette, Vec3 point) const {
    const TerrainField& terrain = layout.terrain;
    const int resolution = terrain.SplatResolution();
    if (resolution < 2) {
        return std::string();
    }
    const Vec3 local = point * kGetSurfaceScale - terrain.Corner();
    // The cell is found as in GetSurface, so the four texels shown are the ones mixed there for
    // this point.
    int ix = 0, iz = 0;
    float fx = 0, fz = 0;
    CellOf(local.x, terrain.Size(), resolution, ix, fx);
    CellOf(local.z, terrain.Size(), resolution, iz, fz);
    std::string lines;
    for (const auto& [dx, dz] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        lines += DbgDrawTerrainCoord(draw, palette, ix + dx, iz + dz);
        lines += "\n";
    }
    return lines;
}

ESurfaceType Hole::GetSurface(Vec3 point, bool checkSplines, const GolfColliderTuningLibrary& tunings,
                              std::string* dbg) const {
    // A cart path overrides the paint beneath it, so it is asked first.
    if (checkSplines) {
        if (const auto collider = CheckSurfaceColliders(point)) {
            return tunings.GetTuning(*collider).rollingSurfaceType;
        }
    }
    const TerrainField& terrain = layout.terrain;
    const int resolution = terrain.SplatResolution();
    // Mixing needs two texels each way; without them the surface of layer 0 is returned.
    if (resolution < 2) {
        return layout.surfaceTypeMapping[0];
    }
    const Vec3 local = point * kGetSurfaceScale - terrain.Corner();
    int ix = 0, iz = 0;
    float fx = 0, fz = 0;
    CellOf(local.x, terrain.Size(), resolution, ix, fx);
    CellOf(local.z, terrain.Size(), resolution, iz, fz);
    const auto& t00 = terrain.Texel(ix, iz);
    const auto& t10 = terrain.Texel(ix + 1, iz);
    const auto& t01 = terrain.Texel(ix, iz + 1);
    const auto& t11 = terrain.Texel(ix + 1, iz + 1);
    // Bilinear weights that sum to 1. For fx = 0.25 and fz = 0.5 they are 0.375, 0.125, 0.375 and
    // 0.125, in the order written.
    const float w00 = (1 - fx) * (1 - fz), w10 = fx * (1 - fz), w01 = (1 - fx) * fz, w11 = fx * fz;
    int strongest = -1, second = -1;
    float strongestMix = 0, secondMix = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const size_t l = size_t(layer);
        if ((t00[l] | t10[l] | t01[l] | t11[l]) == 0) {
            continue;  // a layer none of the four corners holds mixes to nothing
        }
        const float mix = (float(t00[l]) / 255.0f) * w00 + (float(t10[l]) / 255.0f) * w10 +
                          (float(t01[l]) / 255.0f) * w01 + (float(t11[l]) / 255.0f) * w11;
        if (!(mix > 0)) {
            continue;
        }
        if (dbg) {
            *dbg += tivra::Format("{0}-{1:F4}, ", layer, mix);
        }
        // The two largest mixes are kept in one pass. A new leader pushes the old one into second
        // place, and a tie leaves the lower layer in the lead.
        if (strongest < 0 || mix > strongestMix) {
            second = strongest;
            secondMix = strongestMix;
            strongest = layer;
            strongestMix = mix;
        } else if (second < 0 || mix > secondMix) {
            second = layer;
            secondMix = mix;
        }
    }
    int layer = 0;
    if (strongest >= 0 && second < 0) {
        layer = strongest;
    } else if (strongest >= 0) {
        const int lo = std::min(strongest, second), hi = std::max(strongest, second);
        const float hiMix = hi == strongest ? strongestMix : secondMix;
        // The higher layer wins as soon as its mix passes the pair's threshold, even when it is
        // the weaker of the two. Layers 1 and 2 mixed 0.7 to 0.3 give layer 2, since 0.3 is above
        // 0.295; at 0.71 to 0.29 the result is layer 1.
        layer = hiMix > SurfaceTestingThresholds()[size_t(lo)][size_t(hi)] ? hi : lo;
    }
    const ESurfaceType result = layout.surfaceTypeMapping[size_t(layer)];
    if (dbg) {
        const std::string name = SurfaceName(result);
        *dbg += second >= 0 ? tivra::Format("indexA:{0},{1:F4} indexB:{2},{3:F4} result: {4}->{5}", strongest,
                                            strongestMix, second, secondMix, layer, name)
                            : tivra::Format("indexA:{0},{1:F4} indexB:{2}                      result: {3}->{4}",
                                            strongest, strongestMix, second, layer, name);
    }
    return result;
}

bool Hole::IsOutOfBounds(Vec3 point, const DebugPillar* dbg) const {
    // A hole without loops has no out of bounds.
    if (layout.oobLoops.empty()) {
        return false;
    }
    const Vec2 p(point.x, point.z);
    auto show = [&](int forward, int backward, float height) {
        if (dbg && *dbg) {
            (*dbg)(point, height,
                   tivra::Format("OOB: {0},{1} isects:{2}, {3}", forward % 2, backward % 2, forward, backward));
        }
    };
    int forward = 0, backward = 0;
    // Counts are summed over all loops before their parity is read, so a loop nested in another
    // cuts its inside out of the in-bounds ground: the middle of two nested squares gives 2 and 2,
    // which is even.
    for (const GolfSpline& loop : layout.oobLoops) {
        const auto [f, b] = loop.CountRayIntersectionsX(p);
        forward += f;
        backward += b;
    }
    show(forward, backward, 1.0f);
    // One odd count is enough to be in bounds. The second line, along z, is tried only when both
    // counts here are even, so a point is out only if all four are.
    if (forward % 2 != 0 || backward % 2 != 0) {
        return false;
    }
    forward = backward = 0;
    for (const GolfSpline& loop : layout.oobLoops) {
        const auto [f, b] = loop.CountRayIntersectionsY(p);
        forward += f;
        backward += b;
    }
    show(forward, backward, 1.1f);
    return forward % 2 == 0 && backward % 2 == 0;
}

int Hole::CacheCell(float coordinate) const {
    // The terrain is centred on the origin: -Size/2 maps to cell 0, the origin to half the
    // resolution, and +Size/2 to the resolution itself, which is past the last cell. Callers must
    // therefore check the range.
    return int((coordinate / layout.terrain.Size() + 0.5f) * float(kSurfaceColliderCacheRes));
}

void Hole::BuildSurfaceColliderCache() {
    // Each cell holds the lowest and highest polyline segment near it, with -1 for none. Segment k
    // joins points k - 1 and k, the same numbering DistanceCheck uses.
    surfaceColliderCache.assign(size_t(kSurfaceColliderCacheRes) * size_t(kSurfaceColliderCacheRes), {-1, -1});
    if (!layout.terrain.HasData()) {
        return;
    }
    for (const GolfSpline& path : layout.cartPaths) {
        // The half width in cells, rounded up, widens each segment's box so that a point on the
        // path's edge still finds it. A half width of 1.5 over cells of 2 gives a margin of 1.
        const int margin = int(std::ceil(path.halfWidth * float(kSurfaceColliderCacheRes) / layout.terrain.Size()));
        for (size_t k = 1; k < path.lut.size(); ++k) {
            const int cx0 = CacheCell(path.lut[k - 1].x), cx1 = CacheCell(path.lut[k].x);
            const int cz0 = CacheCell(path.lut[k - 1].z), cz1 = CacheCell(path.lut[k].z);
            for (int cz = std::min(cz0, cz1) - margin; cz <= std::max(cz0, cz1) + margin; ++cz) {
                for (int cx = std::min(cx0, cx1) - margin; cx <= std::max(cx0, cx1) + margin; ++cx) {
                    if (cx < 0 || cz < 0 || cx >= kSurfaceColliderCacheRes || cz >= kSurfaceColliderCacheRes) {
                        continue;
                    }
                    auto& cell = surfaceColliderCache[size_t(cz) * size_t(kSurfaceColliderCacheRes) + size_t(cx)];
                    // The range only ever widens: segments 4 and 9 leave {4, 9}, and a lookup then
                    // also tests those between. All paths share the one pair.
                    if (cell[0] == -1 || cell[0] > int(k)) {
                        cell[0] = int(k);
                    }
                    if (cell[1] < int(k)) {
                        cell[1] = int(k);
                    }
                }
            }
        }
    }
}

std::optional<GolfCollider::EType> Hole::CheckSurfaceColliders(Vec3 point) const {
    if (surfaceColliderCache.empty() || !layout.terrain.HasData()) {
        return std::nullopt;
    }
    const int cx = CacheCell(point.x), cz = CacheCell(point.z);
    if (cx < 0 || cz < 0 || cx >= kSurfaceColliderCacheRes || cz >= kSurfaceColliderCacheRes) {
        return std::nullopt;
    }
    const auto& cell = surfaceColliderCache[size_t(cz) * size_t(kSurfaceColliderCacheRes) + size_t(cx)];
    if (cell[0] == -1) {
        return std::nullopt;
    }
    // Where paths overlap, the first in the layout that contains the point decides the type.
    for (const GolfSpline& path : layout.cartPaths) {
        // The cell's range spans every path near it; each path is read only up to its own last segment.
        const int last = std::min(cell[1], int(path.lut.size()) - 1);
        if (cell[0] <= last && path.DistanceCheck(point, cell[0], last)) {
            return path.colliderType;
        }
    }
    return std::nullopt;
}

std::string Hole::BeginHole(int teeOverride, int flagOverride, int sequencedTee, int sequencedFlag,
                            Tivra3PrimeAPI::Tivra3PrimeRandom& primary) {
    std::string log = tivra::Format("BeginHole : {0},{1},Tees[{2}] Flags[{3}]", layout.tuning.devName,
                                    layout.tuning.fancyName, layout.tees.size(), layout.flags.size());
    if (!layout.tees.empty()) {
        const int count = int(layout.tees.size());
        // An override counts from 1 and wraps, so 6 with four tees gives index 1, while a
        // sequenced index counts from 0 and is absent when negative.
        if (teeOverride >= 1) {
            teeIndex = (teeOverride - 1) % count;
            log += tivra::Format(" TeeOverride: {0}", teeIndex);
        } else if (sequencedTee >= 0) {
            teeIndex = sequencedTee % count;
            log += tivra::Format(" SequencedTee: {0}", teeIndex);
        } else {
            // The stream is drawn from only when neither choice was given, and the tee comes
            // before the flag. Changing either alters every later draw.
            teeIndex = ProtoUtility::RandomIndex(primary, count);
            log += tivra::Format(" Selected Tee: {0}", teeIndex);
        }
    }
    if (!layout.flags.empty()) {
        const int count = int(layout.flags.size());
        int index = 0;
        if (flagOverride >= 1) {
            index = (flagOverride - 1) % count;
            log += tivra::Format(" FlagOverride :{0}", index);
        } else if (sequencedFlag >= 0) {
            index = sequencedFlag % count;
            log += tivra::Format(" SequencedFlag: {0}", index);
        } else {
            index = ProtoUtility::RandomIndex(primary, count);
            log += tivra::Format(" Selected Flag: {0}", index);
        }
        SetCurrentFlag(index);
    }
    return log;
}

void Hole::SetCurrentFlag(int index) {
    // An index out of range is ignored and the current flag stays.
    if (index >= 0 && index < int(layout.flags.size())) {
        flagIndex = index;
    }
}

Vec3 Hole::FindPointOnPath(Vec3 origin, float radius) const {
    const Vec3 flag = CurrentFlag().position;
    const Vec3 toFlag = flag - origin;
    // The fallback, used when no aim path gives an answer, is the point at the radius straight
    // toward the flag.
    Vec3 best = origin + (Length(toFlag) < 0.00001f ? Vec3(0) : Normalized(toFlag)) * radius;
    bool found = false;
    for (const CoursePath& path : layout.aimPaths) {
        std::vector<CoursePathNode> chain;
        chain.push_back({CurrentTee().ballPoint, false});
        chain.insert(chain.end(), path.nodes.begin(), path.nodes.end());
        chain.push_back({flag, false});
        std::optional<Vec3> answer;
        // The walk runs from the flag back toward the tee, so the first answer is the one furthest
        // along the path. The chain has at least two nodes, and stopping at j = 1 keeps j - 1
        // valid.
        for (size_t j = chain.size() - 1; j >= 1 && !answer; --j) {
            // No path leads into a discontinuous node, so neither it nor the stretch before it is
            // considered.
            if (chain[j].isDiscontinuous) {
                continue;
            }
            // A node already within reach is taken as it is. On a straight path from 0 to a flag
            // at 400, standing at 0, a radius of 450 gives the flag and a radius of 250 gives the
            // crossing at 250.
            if (Length(chain[j].position - origin) < radius) {
                answer = chain[j].position;
                break;
            }
            Vec3 hits[2];
            const int count =
                IntersectSphereLineSegment(origin, radius, chain[j - 1].position, chain[j].position, hits);
            if (count == 1) {
                answer = hits[0];
            } else if (count == 2) {
                answer = Length(hits[0] - flag) <= Length(hits[1] - flag) ? hits[0] : hits[1];
            }
        }
        // The first path's answer replaces the straight fallback even if it lies further from the
        // flag; after that, only an answer nearer the flag does.
        if (answer && (!found || Length(*answer - flag) < Length(best - flag))) {
            best = *answer;
            found = true;
        }
    }
    return best;
}

void Hole::RegisterTarget(const RangeTarget& target) {
    targets.push_back(target);
    if (targetRegistration) {
        // The listener is told after the target is stored. A later push may move the element, so a
        // reference to it does not stay valid.
        targetRegistration(targets.back(), true);
    }
}

void Hole::ClearTargets() {
    if (targetRegistration) {
        // Removal is announced while the targets still exist, before the list is emptied.
        for (const RangeTarget& target : targets) {
            targetRegistration(target, false);
        }
    }
    targets.clear();
}

void Hole::UseSpecificFixedSet(int setOverride) {
    layout.targetGenerationMode = ETargetGenerationMode::SpecificFixedSet;
    const int sets = int(layout.fixedTargetSets.size());
    // Sets count from 1 and wrap: 5 with three sets gives index 1. An override of 0 gives -1, for
    // which PopulateTargets lays no set.
    fixedSetToUse = sets > 0 ? (setOverride - 1) % sets : 0;
}

void Hole::PopulateTargets(bool isTitle, bool targetsInPlay, const TargetTuningLibrary& library,
                           Tivra3PrimeAPI::Tivra3PrimeRandom& primary) {
    if (isTitle) {
        teeIndex = 0;
        flagIndex = 0;
    }
    ClearTargets();
    // Leaving here still removes the old targets but draws nothing from the stream.
    if (!targetsInPlay) {
        return;
    }
    switch (layout.targetGenerationMode) {
        case ETargetGenerationMode::SpecificFixedSet:
            // The set chosen earlier by UseSpecificFixedSet is kept.
            break;
        case ETargetGenerationMode::PickFixedSet:
            // The title takes the first set without touching the stream.
            fixedSetToUse = isTitle || layout.fixedTargetSets.empty()
                                ? 0
                                : ProtoUtility::RandomIndex(primary, int(layout.fixedTargetSets.size()));
            break;
        case ETargetGenerationMode::FullRandomSchedule:
            if (!isTitle) {
                // -1 keeps the fixed-set step below from adding targets to the random ones.
                fixedSetToUse = -1;
                const std::optional<TargetScheduleInstance> chosen =
                    layout.targetSchedule.Choose(layout.potentialTargets, layout.potentialTargetGroupCount, primary);
                if (chosen) {
                    for (const auto& [index, type] : chosen->assignments) {
                        const PotentialTargetComplex& spot = layout.potentialTargets[size_t(index)];
                        RangeTarget target;
                        Vec3 onGround = spot.position;
                        onGround.y = layout.terrain.WorldHeight(onGround);
                        target.Initialize(&onGround, spot.yawDegrees, library.GetTuning(type));
                        RegisterTarget(target);
                    }
                }
            }
            break;
    }
    if (fixedSetToUse >= 0 && fixedSetToUse < int(layout.fixedTargetSets.size())) {
        for (const RangeTarget& fixed : layout.fixedTargetSets[size_t(fixedSetToUse)]) {
            // A copy is initialised and set on the ground, so the layout's own set stays as
            // authored and can be laid again.
            RangeTarget target = fixed;
            target.Initialize(nullptr, 0, library.GetTuning(fixed.type));
            target.position.y = layout.terrain.WorldHeight(target.position);
            RegisterTarget(target);
        }
    }
}

std::optional<Vec3> Hole::RayGroundHit(Vec3 origin, Vec3 direction, float floorHeight, float maxDistance) const {
    const Vec3 dir = Normalized(direction);
    auto above = [&](float t) {
        const Vec3 p = origin + dir * t;
        // The ground counts as no lower than floorHeight, so the ray stops at that level over
        // deeper terrain.
        return p.y - std::max(layout.terrain.WorldHeight(p), floorHeight);
    };
    float previous = 0;
    // Samples fall at 1, 3, 5 and so on, so a rise that fits between two of them can be missed, as
    // can ground between the last sample and maxDistance.
    for (float t = 1; t < maxDistance; t += 2) {
        if (above(t) <= 0) {
            float lo = previous, hi = t;
            // The crossing lies between the last sample above and the first at or below: ground at
            // 6.3 is bracketed by 5 and 7. After 24 halvings hi is still on the ground side, so
            // the point returned is never above it by this test.
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) * 0.5f;
                (above(mid) > 0 ? lo : hi) = mid;
            }
            return origin + dir * hi;
        }
        previous = t;
    }
    return std::nullopt;
}

}  // namespace Tivra3PrimeGolf
