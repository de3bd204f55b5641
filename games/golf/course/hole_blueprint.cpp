#include "games/golf/course/hole_blueprint.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "games/golf/course/biome_tuning.h"

namespace Tivra3PrimeGolf {
namespace {

using tivra::exact::Cos;
using tivra::exact::Sin;

constexpr float kTerrainSize = 640;
constexpr int kTerrainSamples = 161;
constexpr int kSplatResolution = 512;
constexpr float kBaseHeight = 9;  // the water level: land stands above it
constexpr float kLandHeight = 3.5f;
constexpr float kPondBed = -2.2f;

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Distance2(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Distance from p to the segment from a to b.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0;
    return Distance2(p, a + ab * t);
}

// Distance from p to the polyline.
float DistanceToLine(Vec2 p, const std::vector<Vec2>& line) {
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    }
    return best;
}

Vec2 Direction(Vec2 from, Vec2 to) {
    const float length = Distance2(from, to);
    return length > 0 ? (to - from) / length : Vec2(0, 1);
}

// A repeatable number in [0, 1) from a name and an index: integer hashing only.
float Hash01(const std::string& name, uint32_t index) {
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h = (h ^ uint8_t(c)) * 16777619u;
    }
    h ^= index * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h >> 8) / 16777216.0f;
}

struct Shaper {
    const HoleBlueprint& bp;
    float greenHeight = 0;
    std::vector<float> teeHeights;

    float Rolling(Vec2 p) const {
        const float ph = bp.phase;
        return Sin(p.x * 0.011f + ph) * Cos(p.y * 0.009f - ph) + 0.45f * Sin((p.x + p.y) * 0.023f + 2 * ph);
    }
    float Natural(Vec2 p) const {
        const float d = DistanceToLine(p, bp.centreline);
        const float damp = 0.25f + 0.75f * SmoothStep(bp.fairwayHalfWidth * 0.6f, bp.fairwayHalfWidth + 35, d);
        return kLandHeight + bp.hills * damp * Rolling(p) + 0.5f * Sin(p.y * 0.004f + bp.phase);
    }
    float Height(Vec2 p) const {
        float h = Natural(p);
        for (size_t t = 0; t < bp.tees.size(); ++t) {
            h = h + (teeHeights[t] - h) * SmoothStep(12, 6, Distance2(p, bp.tees[t].position));
        }
        const Vec2 fromGreen = p - bp.green;
        const float plane = greenHeight + bp.greenTilt.x * fromGreen.x + bp.greenTilt.y * fromGreen.y;
        h = h + (plane - h) * SmoothStep(bp.greenRadius + 12, bp.greenRadius + 2, Distance2(p, bp.green));
        for (const BlueprintCircle& bunker : bp.bunkers) {
            h -= 0.6f * SmoothStep(1.15f, 0.6f, Distance2(p, bunker.centre) / bunker.radius);
        }
        for (const BlueprintPond& pond : bp.ponds) {
            const float ex = (p.x - pond.centre.x) / pond.radii.x, ez = (p.y - pond.centre.y) / pond.radii.y;
            h = h + (kPondBed - h) * SmoothStep(1.44f, 0.7f, ex * ex + ez * ez);
        }
        return h;
    }
};

bool InPond(const HoleBlueprint& bp, Vec2 p, float scale) {
    for (const BlueprintPond& pond : bp.ponds) {
        const float ex = (p.x - pond.centre.x) / pond.radii.x, ez = (p.y - pond.centre.y) / pond.radii.y;
        if (ex * ex + ez * ez < scale * scale) {
            return true;
        }
    }
    return false;
}

std::vector<Vec2> TreeSpots(const HoleBlueprint& bp) {
    std::vector<Vec2> spots = bp.extraTrees;
    if (bp.treeEvery <= 0) {
        return spots;
    }
    uint32_t index = 0;
    for (size_t i = 1; i < bp.centreline.size(); ++i) {
        const Vec2 a = bp.centreline[i - 1], b = bp.centreline[i];
        const Vec2 dir = Direction(a, b), normal(dir.y, -dir.x);
        const float length = Distance2(a, b);
        for (float s = 0; s < length; s += float(bp.treeEvery)) {
            for (const float side : {-1.0f, 1.0f}) {
                const float offset = bp.fairwayHalfWidth + 14 + 20 * Hash01(bp.assetName, index++);
                const float along = s + 8 * Hash01(bp.assetName, index++);
                const Vec2 p = a + dir * along + normal * (side * offset);
                if (Distance2(p, bp.green) < bp.greenRadius + 14 || InPond(bp, p, 1.3f) ||
                    DistanceToLine(p, bp.centreline) < bp.fairwayHalfWidth + 10 || std::fabs(p.x) > 290 ||
                    std::fabs(p.y) > 290) {
                    continue;
                }
                bool nearTee = false;
                for (const BlueprintTee& tee : bp.tees) {
                    nearTee = nearTee || Distance2(p, tee.position) < 16;
                }
                if (!nearTee) {
                    spots.push_back(p);
                }
            }
        }
    }
    return spots;
}

constexpr float kFringeWidth = 2.5f;   // round the green
constexpr float kTeeBoxRadius = 6;     // the short grass round a tee
constexpr float kTreeClearing = 2.5f;  // bare ground round a tree's foot
// Beyond any rounding of a distance on the field: a thing this much farther than a test's reach never passes it.
constexpr float kReachMargin = 1;

// What of the hole lies near enough to one row of paint to decide a texel's layer. A bunker, a tee or a tree
// farther from the row than its own reach, the green farther than its fringe, or a segment of the line farther
// than the rough's outer edge passes no test of `PaintLayer`, so each texel weighs only what is left and is painted
// as it would be against everything.
struct PaintRow {
    struct Segment {
        Vec2 a, b;
        float minX = 0, maxX = 0;  // the segment's box along the row, widened by the reach
    };
    bool nearGreen = false;
    std::vector<BlueprintCircle> bunkers;
    std::vector<Vec2> tees;
    std::vector<Vec2> trees;
    std::vector<Segment> segments;
    float lineReach = 0;

    void Gather(const HoleBlueprint& bp, const std::vector<Vec2>& allTrees, float rowZ) {
        nearGreen = std::fabs(bp.green.y - rowZ) < bp.greenRadius + kFringeWidth + kReachMargin;
        bunkers.clear();
        for (const BlueprintCircle& bunker : bp.bunkers) {
            if (std::fabs(bunker.centre.y - rowZ) < bunker.radius + kReachMargin) {
                bunkers.push_back(bunker);
            }
        }
        tees.clear();
        for (const BlueprintTee& tee : bp.tees) {
            if (std::fabs(tee.position.y - rowZ) < kTeeBoxRadius + kReachMargin) {
                tees.push_back(tee.position);
            }
        }
        trees.clear();
        for (const Vec2& tree : allTrees) {
            if (std::fabs(tree.y - rowZ) < kTreeClearing + kReachMargin) {
                trees.push_back(tree);
            }
        }
        segments.clear();
        lineReach = bp.fairwayHalfWidth + 24 + kReachMargin;
        const auto& line = bp.centreline;
        for (size_t i = 1; i < line.size(); ++i) {
            const Vec2 a = line[i - 1], b = line[i];
            if (rowZ < std::min(a.y, b.y) - lineReach || rowZ > std::max(a.y, b.y) + lineReach) {
                continue;
            }
            segments.push_back({a, b, std::min(a.x, b.x) - lineReach, std::max(a.x, b.x) + lineReach});
        }
    }
    // The distance to the line of play wherever it is under the reach; otherwise some distance beyond it.
    float DistanceToLine(Vec2 p) const {
        float best = 1e9f;
        for (const Segment& segment : segments) {
            if (p.x >= segment.minX && p.x <= segment.maxX) {
                best = std::min(best, DistanceToSegment(p, segment.a, segment.b));
            }
        }
        return best;
    }
};

int PaintLayer(const HoleBlueprint& bp, Vec2 p, const PaintRow& row) {
    const float greenDistance = row.nearGreen ? Distance2(p, bp.green) : 1e9f;
    if (greenDistance < bp.greenRadius) {
        return kLayerGreen;
    }
    for (const BlueprintCircle& bunker : row.bunkers) {
        if (Distance2(p, bunker.centre) < bunker.radius) {
            return kLayerSand;
        }
    }
    if (greenDistance < bp.greenRadius + kFringeWidth) {
        return kLayerFringe;
    }
    if (InPond(bp, p, 1.05f)) {
        return kLayerDirtOrRock;
    }
    for (const Vec2& tee : row.tees) {
        if (Distance2(p, tee) < kTeeBoxRadius) {
            return kLayerFairway;
        }
    }
    for (const Vec2& tree : row.trees) {
        if (Distance2(p, tree) < kTreeClearing) {
            return kLayerDirtOrRock;
        }
    }
    const float d = row.DistanceToLine(p);
    if (d < bp.fairwayHalfWidth) {
        return kLayerFairway;
    }
    if (d < bp.fairwayHalfWidth + 5) {
        return kLayerLightRough;
    }
    if (d < bp.fairwayHalfWidth + 24) {
        return kLayerRough;
    }
    return kLayerDeep;
}

// Runs the jobs at once, the first on this thread and each other on a thread of its own, and returns when all are
// done, throwing the first job's failure after; on a single core, or where no thread can be started, the jobs left
// run one after another here.
void RunSideBySide(const std::vector<std::function<void()>>& jobs) {
    std::vector<std::exception_ptr> failures(jobs.size());
    auto run = [&jobs, &failures](size_t i) {
        try {
            jobs[i]();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    size_t started = 1;  // the jobs before this one but the first run on threads of their own
    if (std::thread::hardware_concurrency() > 1) {
        try {
            for (; started < jobs.size(); ++started) {
                workers.emplace_back(run, started);
            }
        } catch (const std::system_error&) {
            // The jobs not started run here below.
        }
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (i == 0 || i >= started) {
            run(i);
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

BezierPoint SmoothPoint(const std::vector<Vec2>& ring, size_t i, bool loop) {
    const size_t n = ring.size();
    const Vec2 prev = loop ? ring[(i + n - 1) % n] : ring[i == 0 ? 0 : i - 1];
    const Vec2 next = loop ? ring[(i + 1) % n] : ring[std::min(i + 1, n - 1)];
    const Vec2 tangent = (next - prev) / 6.0f;
    return BezierPoint{ring[i], -tangent, tangent, Vec3(0), Vec3(0), Vec3(0)};
}

// The loop that bounds the hole: the line of play widened on both sides, round behind the tee and past the green.
GolfSpline BoundaryLoop(const HoleBlueprint& bp) {
    const float width = bp.fairwayHalfWidth + 46;
    std::vector<Vec2> left, right;
    const auto& line = bp.centreline;
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec2 dir = Direction(line[i == 0 ? 0 : i - 1], line[std::min(i + 1, line.size() - 1)]);
        const Vec2 normal(dir.y, -dir.x);
        left.push_back(line[i] + normal * width);
        right.push_back(line[i] - normal * width);
    }
    const Vec2 lastDir = Direction(line[line.size() - 2], line.back());
    const Vec2 firstDir = Direction(line[0], line[1]);
    std::vector<Vec2> ring = left;
    ring.push_back(bp.green + lastDir * (bp.greenRadius + 45));
    ring.insert(ring.end(), right.rbegin(), right.rend());
    ring.push_back(line[0] - firstDir * 30.0f);
    for (Vec2& p : ring) {
        p.x = std::clamp(p.x, -300.0f, 300.0f);
        p.y = std::clamp(p.y, -300.0f, 300.0f);
    }
    GolfSpline loop;
    loop.pattern = GolfSpline::EPattern::OOBLoop;
    for (size_t i = 0; i < ring.size(); ++i) {
        loop.controlPoints.push_back(SmoothPoint(ring, i, true));
    }
    return loop;
}

void PlaceTrees(const HoleBlueprint& bp, const std::vector<Vec2>& spots, HoleLayout& layout) {
    const bool palms = bp.biome == EBiome::Tropical;
    uint32_t index = 1000;
    for (const Vec2& spot : spots) {
        const float ground = layout.terrain.WorldHeight(Vec3(spot.x, 0, spot.y));
        TreeProp tree;
        tree.palm = palms;
        tree.foot = Vec3(spot.x, ground, spot.y);
        tree.trunkHeight = (palms ? 6.5f : 3.5f) + 2.5f * Hash01(bp.assetName, index++);
        tree.canopyRadius = (palms ? 2.4f : 2.6f) + 1.4f * Hash01(bp.assetName, index++);
        AddTreeColliders(tree, layout.colliders);
        layout.trees.push_back(tree);
    }
}

// The point at the share of the way along the line of play from its first point, moved sideways by `side` of the
// fairway's half width (positive to the right).
Vec2 AlongLine(const HoleBlueprint& bp, float share, float side) {
    const auto& line = bp.centreline;
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        total += Distance2(line[i - 1], line[i]);
    }
    float wanted = total * share;
    for (size_t i = 1; i < line.size(); ++i) {
        const float length = Distance2(line[i - 1], line[i]);
        if (wanted <= length || i + 1 == line.size()) {
            const Vec2 dir = Direction(line[i - 1], line[i]);
            const Vec2 normal(dir.y, -dir.x);
            return line[i - 1] + dir * std::min(wanted, length) + normal * (side * bp.fairwayHalfWidth);
        }
        wanted -= length;
    }
    return line.empty() ? Vec2(0) : line.back();
}

// Three fixed sets and a schedule's spots along the line of play, unless the blueprint lays its own.
void LayTargets(const HoleBlueprint& bp, HoleLayout& layout) {
    layout.targetGenerationMode = bp.targetMode;
    auto onGround = [&layout](Vec2 at) {
        const Vec3 p(at.x, 0, at.y);
        return Vec3(at.x, layout.terrain.WorldHeight(p), at.y);
    };
    std::vector<std::vector<BlueprintTarget>> sets = bp.targetSets;
    if (sets.empty() && bp.centreline.size() >= 2) {
        using T = ETargetType;
        sets = {
            {{AlongLine(bp, 0.45f, 0), T::Bounce1},
             {AlongLine(bp, 0.63f, -0.35f), T::Flyover2},
             {AlongLine(bp, 0.8f, 0.2f), T::Stop2}},
            {{AlongLine(bp, 0.52f, 0.3f), T::Combo1},
             {AlongLine(bp, 0.7f, -0.2f), T::Bounce2},
             {AlongLine(bp, 0.88f, 0), T::Stop1}},
            {{AlongLine(bp, 0.4f, -0.3f), T::Flyover1},
             {AlongLine(bp, 0.6f, 0.25f), T::Stop3},
             {AlongLine(bp, 0.84f, -0.15f), T::Combo2}},
        };
    }
    for (const auto& set : sets) {
        std::vector<RangeTarget> targets;
        for (const BlueprintTarget& placed : set) {
            RangeTarget target;
            target.type = placed.type;
            target.position = onGround(placed.at);
            targets.push_back(target);
        }
        layout.fixedTargetSets.push_back(std::move(targets));
    }
    std::vector<BlueprintTargetSpot> spots = bp.targetSpots;
    if (spots.empty() && bp.centreline.size() >= 2) {
        // Three groups by thirds of the way; the spots off the middle of the fairway hold no resting rings.
        constexpr uint32_t kNoStops = 0xfff & ~((1u << 6) | (1u << 7) | (1u << 8));
        int index = 0;
        for (float share = 0.32f; share < 0.93f; share += 0.06f, ++index) {
            const int group = std::min(2, int((share - 0.32f) / 0.2f));
            for (const float side : {-0.45f, 0.0f, 0.45f}) {
                spots.push_back({AlongLine(bp, share, side), side == 0 ? 0xfffu : kNoStops, group});
            }
        }
    }
    int groups = 0;
    for (const BlueprintTargetSpot& spot : spots) {
        if (InPond(bp, spot.at, 1.2f)) {
            continue;
        }
        PotentialTargetComplex complex;
        complex.position = onGround(spot.at);
        for (int t = 0; t < kTargetTypeCount; ++t) {
            complex.validTypes[size_t(t)] = (spot.validTypes >> t) & 1u;
        }
        complex.complexGroup = spot.group;
        groups = std::max(groups, spot.group + 1);
        layout.potentialTargets.push_back(complex);
    }
    layout.potentialTargetGroupCount = groups;
    TargetSchedule& schedule = layout.targetSchedule;
    schedule.countSpread = {2, 3, 4, 5};
    schedule.countSpreadByType.fill({0, 0, 1, 2});
    schedule.countSpreadByGroup.assign(size_t(groups), {0, 1, 2, 2});
}

}  // namespace

std::array<ESurfaceType, kLayerCount> BiomeSurfaceMapping(EBiome biome) {
    return GameBiomes().GetBiomeTuning(BiomeTypeOf(biome)).surfaceTypeMapping;
}

HoleTuningFull TuningOf(const HoleBlueprint& bp) {
    HoleTuningFull tuning;
    tuning.assetName = bp.assetName;
    tuning.devName = bp.assetName;
    tuning.fancyName = bp.fancyName;
    tuning.category = bp.category;
    tuning.biome = bp.biome;
    tuning.hintText = bp.hintText;
    tuning.seedWeight = bp.seedWeight;
    // Each hole's template is in a bundle of its own, at its name; its id is the bundle's and the name's.
    tuning.assetRef.bundleName = tuning.GetTargetBundleName();
    tuning.assetRef.assetPath = bp.assetName;
    tuning.assetRef.guid = tuning.assetRef.bundleName + "/" + bp.assetName;
    for (const BlueprintTee& tee : bp.tees) {
        tuning.teeTunings.push_back({tee.par, tee.parTime, 100});
    }
    for (size_t i = 0; i < bp.pinOffsets.size(); ++i) {
        tuning.flagTunings.push_back({100});
    }
    return tuning;
}

namespace {

// A hole's heights and the one paint layer of each texel.
struct Ground {
    std::vector<float> heights;
    std::vector<uint8_t> layers;
};

// The heights and the paint are made a row at a time, each row on its own, in bands: side by side for a hole wanted
// now, one after another on the thread that makes holes ahead.
Ground MakeGround(const HoleBlueprint& bp, const std::vector<Vec2>& trees, bool sideBySide) {
    Shaper shaper{bp};
    shaper.greenHeight = shaper.Natural(bp.green) + 0.3f;
    for (const BlueprintTee& tee : bp.tees) {
        shaper.teeHeights.push_back(shaper.Natural(tee.position) + 0.2f);
    }
    Ground ground;
    ground.heights.resize(size_t(kTerrainSamples) * size_t(kTerrainSamples));
    const float spacing = kTerrainSize / float(kTerrainSamples - 1);
    auto heightRows = [&](int first, int last) {
        for (int z = first; z < last; ++z) {
            for (int x = 0; x < kTerrainSamples; ++x) {
                ground.heights[size_t(z) * size_t(kTerrainSamples) + size_t(x)] =
                    shaper.Height(Vec2(-kTerrainSize / 2 + float(x) * spacing, -kTerrainSize / 2 + float(z) * spacing));
            }
        }
    };
    ground.layers.resize(size_t(kSplatResolution) * size_t(kSplatResolution));
    const float texel = kTerrainSize / float(kSplatResolution - 1);
    auto paintRows = [&](int first, int last) {
        PaintRow row;
        for (int z = first; z < last; ++z) {
            row.Gather(bp, trees, -kTerrainSize / 2 + float(z) * texel);
            for (int x = 0; x < kSplatResolution; ++x) {
                const Vec2 p(-kTerrainSize / 2 + float(x) * texel, -kTerrainSize / 2 + float(z) * texel);
                ground.layers[size_t(z) * size_t(kSplatResolution) + size_t(x)] = uint8_t(PaintLayer(bp, p, row));
            }
        }
    };
    // About equal shares: a row of heights costs some six rows of paint.
    constexpr int kHalfHeights = kTerrainSamples / 2, kThirdPaint = kSplatResolution / 3;
    const std::vector<std::function<void()>> bands{
        [&] { paintRows(0, kThirdPaint); },
        [&] { paintRows(kThirdPaint, 2 * kThirdPaint); },
        [&] { paintRows(2 * kThirdPaint, kSplatResolution); },
        [&] { heightRows(0, kHalfHeights); },
        [&] { heightRows(kHalfHeights, kTerrainSamples); },
    };
    if (sideBySide) {
        RunSideBySide(bands);
    } else {
        for (const std::function<void()>& band : bands) {
            band();
        }
    }
    return ground;
}

// The grounds of the holes that may be played, made on a thread of their own while the title shows, so that the
// frame that lays a hole out takes its ground ready. A hole is taken once; one not yet begun is made by its caller.
class GroundsAhead {
public:
    ~GroundsAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        if (worker.joinable()) {
            worker.join();
        }
    }

    void Add(const std::vector<const HoleBlueprint*>& blueprints) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const HoleBlueprint* bp : blueprints) {
            if (bp && !Find(bp)) {
                entries.push_back({bp, EState::Queued, {}});
            }
        }
        if (working || stopping) {
            return;
        }
        if (worker.joinable()) {
            worker.join();  // it has left its loop: it takes the lock no more
        }
        try {
            worker = std::thread([this] { Work(); });
            working = true;
        } catch (const std::system_error&) {
            // Every hole is then made when it is wanted.
        }
    }

    std::optional<Ground> Take(const HoleBlueprint& bp) {
        std::unique_lock<std::mutex> lock(mutex);
        Entry* entry = Find(&bp);
        if (!entry) {
            return std::nullopt;
        }
        if (entry->state == EState::Making) {
            made.wait(lock, [&] { return Find(&bp)->state == EState::Done; });
            entry = Find(&bp);
        }
        std::optional<Ground> ground;
        if (entry->state == EState::Done) {
            ground = std::move(entry->ground);
        }
        entries.erase(entries.begin() + (entry - entries.data()));
        return ground;
    }

private:
    enum class EState { Queued, Making, Done };
    struct Entry {
        const HoleBlueprint* bp;
        EState state;
        Ground ground;
    };

    Entry* Find(const HoleBlueprint* bp) {
        for (Entry& entry : entries) {
            if (entry.bp == bp) {
                return &entry;
            }
        }
        return nullptr;
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            auto next = std::find_if(entries.begin(), entries.end(),
                                     [](const Entry& entry) { return entry.state == EState::Queued; });
            if (stopping || next == entries.end()) {
                working = false;
                return;
            }
            next->state = EState::Making;
            const HoleBlueprint* bp = next->bp;
            lock.unlock();
            Ground ground = MakeGround(*bp, TreeSpots(*bp), false);
            lock.lock();
            Find(bp)->ground = std::move(ground);
            Find(bp)->state = EState::Done;
            made.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable made;
    std::vector<Entry> entries;
    std::thread worker;
    bool working = false;
    bool stopping = false;
};

GroundsAhead& Grounds() {
    static GroundsAhead grounds;
    return grounds;
}

}  // namespace

void MakeGroundsAhead(const std::vector<const HoleBlueprint*>& blueprints) {
    Grounds().Add(blueprints);
}

HoleLayout BuildHoleLayout(const HoleBlueprint& bp) {
    HoleLayout layout;
    layout.tuning = TuningOf(bp);
    layout.surfaceTypeMapping = BiomeSurfaceMapping(bp.biome);
    layout.rain = bp.rain;

    const std::vector<Vec2> trees = TreeSpots(bp);
    std::optional<Ground> ground = Grounds().Take(bp);
    if (!ground) {
        ground = MakeGround(bp, trees, true);
    }
    std::vector<std::array<uint8_t, kLayerCount>> texels(ground->layers.size());
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i][ground->layers[i]] = 255;
    }
    layout.terrain = TerrainField(kTerrainSamples, kTerrainSize, kBaseHeight, std::move(ground->heights));
    layout.terrain.SetSplat(kSplatResolution, std::move(texels));

    const auto& line = bp.centreline;
    for (const BlueprintTee& blueprintTee : bp.tees) {
        Tee tee;
        tee.tuning = {blueprintTee.par, blueprintTee.parTime, 100};
        tee.ballPoint = Vec3(blueprintTee.position.x, 0, blueprintTee.position.y);
        tee.ballPoint.y = layout.terrain.WorldHeight(tee.ballPoint);
        const Vec2 toward = Direction(blueprintTee.position, line[std::min<size_t>(2, line.size() - 1)]);
        tee.yawDegrees = Degrees(tivra::exact::Atan2(toward.x, toward.y));
        layout.tees.push_back(tee);
    }
    for (const Vec2& offset : bp.pinOffsets) {
        Flag flag;
        flag.position = Vec3(bp.green.x + offset.x, 0, bp.green.y + offset.y);
        flag.position.y = layout.terrain.WorldHeight(flag.position);
        layout.flags.push_back(flag);
    }
    CoursePath aim;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        aim.nodes.push_back(
            {Vec3(line[i].x, layout.terrain.WorldHeight(Vec3(line[i].x, 0, line[i].y)), line[i].y), false});
    }
    layout.aimPaths.push_back(aim);
    layout.oobLoops.push_back(BoundaryLoop(bp));
    layout.oobLoops.back().viewPattern = GolfSpline::EViewPattern::TerrainFollowingLine;
    if (bp.cartPath.size() >= 2) {
        GolfSpline path;
        path.pattern = GolfSpline::EPattern::CartPath;
        path.isLoop = false;
        path.halfWidth = 1.6f;
        path.startEndCap = path.finalEndCap = GolfSpline::ECapType::SemiCircle;
        path.viewPattern = GolfSpline::EViewPattern::TerrainFollowingMesh;
        for (size_t i = 0; i < bp.cartPath.size(); ++i) {
            path.controlPoints.push_back(SmoothPoint(bp.cartPath, i, false));
        }
        layout.cartPaths.push_back(path);
    }
    PlaceTrees(bp, trees, layout);
    // Putting spots on the green at rising distances from its centre, spread round it.
    static const float kPuttRadii[] = {1.6f, 2.6f, 3.6f, 5.0f, 6.5f, 8.0f, 9.5f, 11.0f};
    for (int i = 0; i < 8; ++i) {
        const float radius = std::min(kPuttRadii[i], bp.greenRadius - 1.5f);
        const float angle = 0.9f + float(i) * 2.39996f;
        const Vec3 spot(bp.green.x + radius * Sin(angle), 0, bp.green.y + radius * Cos(angle));
        layout.puttingStarts.push_back(Vec3(spot.x, layout.terrain.WorldHeight(spot), spot.z));
    }
    Vec2 lo = line[0], hi = line[0];
    for (const Vec2& p : line) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec2 middle = (lo + hi) * 0.5f;
    layout.cameraBoundsList.push_back({Vec3(middle.x, 0, middle.y), (hi - lo) * 0.5f + Vec2(40, 40)});
    layout.overheadCameraNode = {Vec3(middle.x, 150, middle.y - 60), Vec3(middle.x, 12, middle.y)};
    LayTargets(bp, layout);
    return layout;
}

}  // namespace Tivra3PrimeGolf
