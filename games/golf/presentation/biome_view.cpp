/*
 * Builds the scenery for a biome and switches the scene between biomes. Attach ties the manager to
 * the controller: a loaded hole leads to LoadBiome, which swaps the scenery, writes the
 * environment and water, and raises biomeChanged for the remappers, while a state change only
 * turns the ambient loop on or off. Both paths end in UpdateAudio, which compares the loop wanted
 * with the one last chosen. Scenery is placed by a fixed hash, so a biome looks the same each time
 * it is built.
 */
#include "games/golf/presentation/biome_view.h"

#include <cmath>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/format.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

tivra::SceneObject* Piece(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh, Color color) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = tivra::LitMaterial::Make(color, 0.95f);
    renderer->castShadows = false;
    return object;
}

// The scenery rings the course, and the camera looks at a part of the ring: each piece is cut into sectors round
// the course, one renderer a sector sharing one material, so that the sectors out of view are not sent to the
// driver at all. Each is lit, and the shadow fitted, for the whole ring, as the one mesh was.
void SectorPieces(tivra::SceneObject* parent, const char* name, const std::vector<std::vector<kit::Part>>& sectors,
                  Color color) {
    // Two passes are needed: every renderer gets the bounds of the whole ring, which are known
    // only once all sectors are merged. Empty sectors are dropped, so the number in a child's name
    // counts filled sectors and need not match SectorOf.
    std::vector<tivra::MeshPtr> meshes;
    tivra::Bounds whole;
    for (const std::vector<kit::Part>& parts : sectors) {
        if (!parts.empty()) {
            meshes.push_back(kit::Merge(parts));
            whole.Add(meshes.back()->LocalBounds());
        }
    }
    tivra::SceneObject* root = parent->CreateChild(name);
    const auto material = tivra::LitMaterial::Make(color, 0.95f);
    for (size_t i = 0; i < meshes.size(); ++i) {
        tivra::SceneObject* object = root->CreateChild(tivra::Format("Sector{0}", i));
        auto* renderer = object->AddComponent<tivra::MeshRenderer>();
        renderer->mesh = meshes[i];
        renderer->material = material;
        renderer->castShadows = false;
        renderer->lightBounds = whole;
        renderer->wholeBounds = whole;
    }
}

// Sectors a ring of scenery is cut into.
constexpr uint32_t kSectors = 8;

// Needs i below count, which keeps the result in 0 to 7. Multiplying before the integer division
// matters: of 28 hills, 3 gives 24 / 28 = 0 and 4 gives 32 / 28 = 1. With 9 islands sector 0 holds
// two and the others one each.
uint32_t SectorOf(uint32_t i, uint32_t count) {
    return i * kSectors / count;
}

// A repeatable number in [0, 1) for the scenery's placement.
float Spot(uint32_t i) {
    // Unsigned arithmetic wraps by definition, so the value is the same on every platform. The
    // last step keeps the top 24 bits, which a float holds exactly, so the result cannot round up
    // to 1.
    uint32_t h = i * 2654435761u + 0x9e3779b9u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h >> 8) / 16777216.0f;
}

void ClassicScenery(tivra::SceneObject* root) {
    constexpr uint32_t kHills = 28;
    std::vector<std::vector<kit::Part>> hills(kSectors), pines(kSectors), trunks(kSectors);
    auto hill = kit::Sphere(1, 24, 12);
    auto cone = kit::Cone(1, 1, 8);
    auto trunk = kit::Cylinder(1, 1, 6);
    for (uint32_t i = 0; i < kHills; ++i) {
        // Each hill has a slot of about 12.9 degrees and is moved by less than half of it, so
        // hills stay in order round the ring and their sectors stay contiguous. The angle runs
        // from +z towards +x.
        const float angle = 6.2831853f * (float(i) + 0.5f * Spot(i)) / float(kHills);
        const uint32_t sector = SectorOf(i, kHills);
        // The added 100, 200 and 300 pick separate hash inputs, so distance, width and height do
        // not vary together. The radius runs from 470 to 590.
        const float radius = 470 + 120 * Spot(i + 100);
        const Vec3 at(radius * std::sin(angle), 4, radius * std::cos(angle));
        const float width = 90 + 70 * Spot(i + 200);
        // Turning the hill by its own angle points its shorter axis at the middle of the course
        // and lays its long side along the ring.
        hills[sector].push_back(
            {hill, kit::Place(at, Vec3(0, Degrees(angle), 0), Vec3(width, 28 + 40 * Spot(i + 300), width * 0.6f))});
        for (uint32_t k = 0; k < 3; ++k) {
            const float a = angle + 0.05f * (float(k) - 1);
            // The pines stand 60 to 85 nearer the course than the hill's centre, so they show in
            // front of it.
            const float r = radius - 60 - 25 * Spot(i * 3 + k);
            const Vec3 foot(r * std::sin(a), 10, r * std::cos(a));
            const float height = 14 + 8 * Spot(i * 7 + k);
            // The trunk takes the first 3 units above the foot and the cone starts there: a cone
            // 14 high is centred at 3 + 7 = 10.
            pines[sector].push_back(
                {cone, kit::Place(foot + Vec3(0, 3 + height * 0.5f, 0), Vec3(0), Vec3(5, height, 5))});
            trunks[sector].push_back({trunk, kit::Place(foot + Vec3(0, 1.5f, 0), Vec3(0), Vec3(0.7f, 3, 0.7f))});
        }
    }
    SectorPieces(root, "Hills", hills, Color::Hex(0x5f8f58));
    SectorPieces(root, "Pines", pines, Color::Hex(0x2d5a33));
    SectorPieces(root, "Trunks", trunks, Color::Hex(0x5b4330));
}

void TropicalScenery(tivra::SceneObject* root) {
    // The sea is a single piece because it lies under the whole view. It reaches 1600 each way
    // from the middle, well past the farthest island centre at 880.
    Piece(root, "Sea", kit::Plane({3200, 3200}, 2, 2), Color::Hex(0x1fb5c9))->SetPosition(Vec3(0, 8.6f, 0));
    constexpr uint32_t kIslands = 9;
    std::vector<std::vector<kit::Part>> islands(kSectors), beaches(kSectors), fronds(kSectors), trunks(kSectors);
    auto dome = kit::Sphere(1, 24, 10);
    auto frond = kit::Cone(1, 1, 7);
    auto trunk = kit::Cylinder(1, 1, 6);
    for (uint32_t i = 0; i < kIslands; ++i) {
        const float angle = 6.2831853f * (float(i) + 0.7f * Spot(i + 40)) / float(kIslands);
        const uint32_t sector = SectorOf(i, kIslands);
        const float radius = 620 + 260 * Spot(i + 50);
        const Vec3 at(radius * std::sin(angle), 6, radius * std::cos(angle));
        const float width = 60 + 80 * Spot(i + 60);
        // Both domes are centred below the sea's 8.6, so their lower halves are hidden. The beach
        // is wider and flatter than the island, which leaves a rim of sand round it.
        islands[sector].push_back(
            {dome, kit::Place(at + Vec3(0, 2, 0), Vec3(0), Vec3(width * 0.8f, 22 + 20 * Spot(i + 70), width * 0.6f))});
        beaches[sector].push_back({dome, kit::Place(at, Vec3(0), Vec3(width, 5, width * 0.8f))});
        for (uint32_t k = 0; k < 4; ++k) {
            // Palms stay within 0.45 of the width to either side in x and 0.3 in z: on an island
            // of width 100, up to 45 and 30 from its centre.
            const float dx = (Spot(i * 5 + k) - 0.5f) * width * 0.9f, dz = (Spot(i * 9 + k) - 0.5f) * width * 0.6f;
            const Vec3 foot = at + Vec3(dx, 5, dz);
            const float height = 10 + 5 * Spot(i * 11 + k);
            trunks[sector].push_back(
                {trunk, kit::Place(foot + Vec3(0, height * 0.5f, 0), Vec3(0), Vec3(0.6f, height, 0.6f))});
            // The cone is turned over, so the crown spreads at the top, unlike the pines.
            fronds[sector].push_back(
                {frond, kit::Place(foot + Vec3(0, height + 0.5f, 0), Vec3(180, 0, 0), Vec3(6, 2.5f, 6))});
        }
    }
    SectorPieces(root, "Islands", islands, Color::Hex(0x3f9a45));
    SectorPieces(root, "Beaches", beaches, Color::Hex(0xf1e2b0));
    SectorPieces(root, "PalmTrunks", trunks, Color::Hex(0x8a6a45));
    SectorPieces(root, "PalmFronds", fronds, Color::Hex(0x3f9a45));
}

}  // namespace

// Relies on the order of EState: a state placed between these two plays the loop as well, and
// moving either end changes the range.
bool PlaysAmbientAudio(EState state) {
    return int(state) >= int(EState::ShotIntro) && int(state) <= int(EState::ShotDrop);
}

tivra::SceneObject* BuildEnvironment(tivra::SceneObject& parent, const BiomeTuning& biome) {
    tivra::SceneObject* root = parent.CreateChild(biome.environmentPrefabRef);
    // Any type other than BTropical gets the classic hills and pines.
    if (biome.type == BiomeTuning::EType::BTropical) {
        TropicalScenery(root);
    } else {
        ClassicScenery(root);
    }
    return root;
}

void BiomeMgr::OnCreate() {
    ambientAudioEmitter = tivra::Ref(Owner().AddComponent<tivra::AudioSource>());
}

void BiomeMgr::Attach(GameController& controller) {
    // The callbacks hold a reference that is checked on each call, so an event raised after this
    // component is destroyed does nothing.
    const tivra::Ref<BiomeMgr> self(this);
    controller.holeLoaded.Subscribe([self](const Hole& hole) {
        if (BiomeMgr* m = self.TryGet()) {
            m->LoadBiome(BiomeTypeOf(hole.Layout().tuning.biome));
        }
    });
    controller.gameControllerStateChanged.Subscribe([self](EState state) {
        if (BiomeMgr* m = self.TryGet()) {
            m->SetAmbientAudioEnabled(PlaysAmbientAudio(state));
        }
    });
}

void BiomeMgr::LoadBiome(BiomeTuning::EType biome) {
    // currentBiome starts as _INVALID, so the first real biome gets past this check.
    if (biome == currentBiome) {
        return;
    }
    if (tivra::SceneObject* old = currentEnvironment.TryGet()) {
        tivra::Destroy(old);
    }
    const BiomeTuning& tuning = GameBiomes().GetBiomeTuning(biome);
    currentEnvironment = tivra::Ref(BuildEnvironment(Owner(), tuning));
    // Set before the hub is told and the audio updated, since UpdateAudio and listeners that ask
    // for CurrentBiome must see the new one.
    currentBiome = biome;
    if (tivra::Environment* e = environment.TryGet()) {
        e->skyTop = tuning.skyTop;
        e->skyHorizon = tuning.skyHorizon;
        e->skyLight = tuning.ambientColor;
        e->groundLight = tuning.groundColor;
        e->ambientMode = tuning.ambientMode == BiomeTuning::EAmbientMode::Flat
                             ? tivra::Environment::AmbientMode::Flat
                             : tivra::Environment::AmbientMode::Gradient;
        e->fogColor = tuning.fogColor;
        using Fog = tivra::Environment::FogMode;
        e->fogMode = tuning.fogMode == BiomeTuning::EFogMode::Exponential          ? Fog::Exponential
                     : tuning.fogMode == BiomeTuning::EFogMode::ExponentialSquared ? Fog::ExponentialSquared
                                                                                   : Fog::Linear;
        // A biome without fog writes zeros, so that the last biome's distances and density do not
        // linger.
        e->fogStart = tuning.hasFog ? tuning.fogStartDistance : 0;
        e->fogEnd = tuning.hasFog ? tuning.fogEndDistance : 0;
        e->fogDensity = tuning.hasFog ? tuning.fogDensity : 0;
    }
    if (tivra::SceneObject* w = water.TryGet()) {
        w->SetActive(!tuning.disableHoleWaterPlanes);
        if (auto* renderer = w->GetComponent<tivra::MeshRenderer>()) {
            // This changes the material itself, so anything else sharing it takes the colour too.
            renderer->material->baseColor = tuning.waterColor;
        }
    }
    hub->biomeChanged.Raise(tuning);
    UpdateAudio();
}

void BiomeMgr::SetAmbientAudioEnabled(bool enabled) {
    isAmbientAudioEnabled = enabled;
    UpdateAudio();
}

void BiomeMgr::UpdateAudio() {
    // An empty key means silence: the loop is off for this state, no biome is loaded yet, or the
    // biome names no sound.
    const std::string wanted = isAmbientAudioEnabled && currentBiome != BiomeTuning::EType::_INVALID
                                   ? GameBiomes().GetBiomeTuning(currentBiome).biomeAmbientAudio
                                   : std::string();
    // The same key leaves the source alone, so the loop plays on from shot to shot without
    // starting over.
    if (wanted == ambientAudioKey) {
        return;
    }
    ambientAudioKey = wanted;
    tivra::AudioSource* source = ambientAudioEmitter.TryGet();
    if (!source) {
        return;
    }
    // Stopping comes before the checks below, so the old loop ends even when nothing can take its
    // place.
    source->Stop();
    auto found = tivra::Bundles::Find(bundle);
    if (wanted.empty() || !found || !found->HasSound(wanted) || Tivra3PrimeCommon::SoundPlayer::SoundVolume <= 0) {
        return;
    }
    source->SetClip(found->Get(tivra::SoundId{bundle, wanted}));
    source->SetLoop(true);
    // A player volume of 0.5 gives 0.175, which keeps the ambience under the other sounds.
    source->SetVolume(0.35f * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    source->Play();
}

void BiomeMgr::ReadAmbienceAhead() const {
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        return;
    }
    // The bundle keeps what it has read; the loop's first play takes it from there.
    for (const BiomeTuning& biome : GameBiomes().biomeTunings) {
        if (!biome.biomeAmbientAudio.empty() && found->HasSound(biome.biomeAmbientAudio)) {
            found->LoadSound(biome.biomeAmbientAudio);
        }
    }
}

// Call this while the renderers still wear their own materials, because whatever they wear now is
// what other biomes restore. Set the manager's hub first as well: the subscription stays with the
// hub held at this moment.
void BiomeMaterialRemapper::Bind(BiomeMgr& manager) {
    renderers.clear();
    rendererMaterials.clear();
    for (tivra::MeshRenderer* renderer : Owner().GetComponentsInChildren<tivra::MeshRenderer>(true)) {
        renderers.push_back(tivra::Ref(renderer));
        rendererMaterials.push_back(renderer->material);
    }
    const tivra::Ref<BiomeMaterialRemapper> self(this);
    manager.hub->biomeChanged.Subscribe([self](const BiomeTuning& biome) {
        if (BiomeMaterialRemapper* r = self.TryGet()) {
            r->OnBiomeChanged(biome);
        }
    });
    // A biome loaded earlier will not be announced again, so it is applied here;
    // tropicalMaterialRemaps must be filled by then.
    if (manager.CurrentBiome() != BiomeTuning::EType::_INVALID) {
        OnBiomeChanged(GameBiomes().GetBiomeTuning(manager.CurrentBiome()));
    }
}

void BiomeMaterialRemapper::OnBiomeChanged(const BiomeTuning& biome) {
    for (size_t i = 0; i < renderers.size(); ++i) {
        tivra::MeshRenderer* renderer = renderers[i].TryGet();
        if (!renderer) {
            // Destroyed renderers are skipped, not erased, since both lists are paired by index.
            continue;
        }
        // Each change starts from the authored material, not the one worn now, so leaving the
        // tropics restores it and remaps never chain. If several remaps share a from, the last one
        // wins.
        tivra::LitMaterialPtr material = rendererMaterials[i];
        if (biome.type == BiomeTuning::EType::BTropical) {
            for (const MaterialRemap& remap : tropicalMaterialRemaps) {
                if (remap.from == rendererMaterials[i]) {
                    material = remap.to;
                }
            }
        }
        renderer->material = material;
    }
}

}  // namespace Tivra3PrimeGolf
