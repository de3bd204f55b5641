#include "games/bingo/ui/buena_line_vfx.h"

#include <algorithm>
#include <cstdlib>

#include "engine/gfx/line_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLoteria {

namespace {

// In front of the cards of its board (which sorts as one group).
constexpr int kLineOrder = 9;
// The stroke reaches this far past the end cards' centres, and fades over the last of its life.
constexpr float kOverhang = 0.3f;
constexpr float kSweepShare = 0.35f;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

EBuenaVFXDirection LineDirection(const std::vector<int>& cells, int n) {
    if (cells.size() < 2) {
        return EBuenaVFXDirection::None;
    }
    const int d = std::abs(cells[0] - cells[1]);
    return d == 1       ? EBuenaVFXDirection::Horizontal
           : d == n     ? EBuenaVFXDirection::Vertical
           : d == n + 1 ? EBuenaVFXDirection::MainDiagonal
           : d == n - 1 ? EBuenaVFXDirection::SecondDiagonal
                        : EBuenaVFXDirection::None;
}

const TivProto::PrefabPtr& BuenaLineVFX::Template() {
    static const TivProto::PrefabPtr kPrefab = TivProto::MakePrefab("BuenaLineVFX", [](tivra::SceneObject* parent) {
        tivra::SceneObject* o = parent->CreateChild("BuenaLineVFX");
        auto* vfx = o->AddComponent<BuenaLineVFX>();
        auto* line = o->AddComponent<tivra::LineRenderer>();
        line->startWidth = line->endWidth = 0.16f;
        line->sortingOrder = kLineOrder;
        vfx->stroke = tivra::Ref(line);
        return o;
    });
    return kPrefab;
}

void BuenaLineVFX::OnCreate() {
    PoolObject::OnCreate();
    SpawnStart.Add(this, &BuenaLineVFX::OnSpawnStart);
    Tick.Add(this, &BuenaLineVFX::OnTick);
}

void BuenaLineVFX::OnSpawnStart() {
    timeAccum = 0;
    Draw();
}

void BuenaLineVFX::OnTick(float dt) {
    timeAccum += dt;
    Draw();
    if (lifeCycle == TivProto::LifeCycle::active && timeAccum >= AliveTimeInSeconds) {
        PoolDespawnStart();
    }
}

void BuenaLineVFX::Draw() {
    tivra::LineRenderer* line = stroke.TryGet();
    if (!line) {
        return;
    }
    // It sweeps from the first card to past the last over the first part of its life, then fades.
    const float sweep = std::clamp(timeAccum / std::max(AliveTimeInSeconds * kSweepShare, 1e-3f), 0.0f, 1.0f);
    const float eased = 1 - (1 - sweep) * (1 - sweep);
    const float alpha = std::clamp((AliveTimeInSeconds - timeAccum) / kFadeSeconds, 0.0f, 0.9f);
    line->points = {tivra::Vec3(0, -kOverhang, 0), tivra::Vec3(0, -kOverhang + (length + 2 * kOverhang) * eased, 0)};
    line->startColor = tivra::Color(1, 0.85f, 0.25f, alpha);
    line->endColor = tivra::Color(1, 0.6f, 0.1f, alpha);
}

}  // namespace Tivra3PrimeLoteria
