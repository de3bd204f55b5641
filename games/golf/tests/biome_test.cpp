// Biomes: the switch happens only for another biome, remappers follow it (created before or after it), the ambient
// loop runs only while shots are taken, and each biome maps the ground's paint to its own surfaces.

#include <gtest/gtest.h>

#include "engine/render3d/mesh_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/hole_blueprint.h"
#include "games/golf/presentation/biome_view.h"

namespace Tivra3PrimeGolf {
namespace {

// The fixture builds a scene holding only an environment and a biome manager. Tests drive the
// manager through LoadBiome and then look at what the switch reached: the scenery object, the sky
// and fog, renderers' materials and the ambient audio key. The engine is one shared instance, so
// it is reset before and after each test, and the fixture's pointers are good only between those
// two resets. The last test needs no scene and reads the biome tables directly.
class GolfBiomes : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Biomes");
        environment = scene->CreateObject("Sky")->AddComponent<tivra::Environment>();
        manager = scene->CreateObject("BiomeMgr")->AddComponent<BiomeMgr>();
        // Must be set before the first LoadBiome, as the sky and fog checks read the environment
        // through this link.
        manager->environment = tivra::Ref(environment);
        // Subscribed before any load, so the first biome is recorded too: its entry is changes[0],
        // and the next switch lands in changes[1].
        manager->hub->biomeChanged.Subscribe([this](const BiomeTuning& biome) { changes.push_back(biome.type); });
    }
    // Runs before the fixture is destroyed, so the subscriber's captured this is still valid while
    // the engine resets.
    void TearDown() override { tivra::Engine::Get().Reset(); }

    // An object with one renderer of the given material.
    tivra::MeshRenderer* Painted(const char* name, const tivra::LitMaterialPtr& material) {
        // The scene keeps the object; callers reach it again through the renderer's Owner(), which
        // is how a remapper is put beside the renderer.
        tivra::SceneObject* object = scene->CreateObject(name);
        auto* renderer = object->AddComponent<tivra::MeshRenderer>();
        renderer->mesh = tivra::meshkit::Sphere(1, 8, 4);
        renderer->material = material;
        return renderer;
    }

    tivra::Scene* scene = nullptr;
    tivra::Environment* environment = nullptr;
    BiomeMgr* manager = nullptr;
    // One entry for each announcement, in order, so its size counts the switches.
    std::vector<BiomeTuning::EType> changes;
};

TEST_F(GolfBiomes, OnlyAnotherBiomeSwitchesTheSceneryAndTheSky) {
    manager->LoadBiome(BiomeTuning::EType::AClassic);
    // Kept so that the second load can be checked by address: the same object must stay, not an
    // equal one built anew.
    tivra::SceneObject* classic = manager->CurrentEnvironment();
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->Name(), "Environment_Classic");
    manager->LoadBiome(BiomeTuning::EType::AClassic);
    EXPECT_EQ(manager->CurrentEnvironment(), classic);
    EXPECT_EQ(changes.size(), 1u);

    manager->LoadBiome(BiomeTuning::EType::BTropical);
    // An ASSERT, because the next line would index past the end if the switch had not been
    // announced.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], BiomeTuning::EType::BTropical);
    EXPECT_EQ(manager->CurrentEnvironment()->Name(), "Environment_Tropical");
    // Expected values come from the tuning itself, so retuning the sky or fog does not break the
    // test.
    const BiomeTuning& tropical = GameBiomes().GetBiomeTuning(BiomeTuning::EType::BTropical);
    EXPECT_EQ(environment->skyTop, tropical.skyTop);
    EXPECT_EQ(environment->fogEnd, tropical.fogEndDistance);
    // Each biome's light and haze modes reach the surroundings.
    EXPECT_EQ(environment->ambientMode, tivra::Environment::AmbientMode::Flat);
    EXPECT_EQ(environment->fogMode, tivra::Environment::FogMode::ExponentialSquared);
    EXPECT_EQ(environment->fogDensity, tropical.fogDensity);
    EXPECT_TRUE(environment->FogOn());
    // Going back must overwrite both modes: Flat becomes Gradient again and ExponentialSquared
    // becomes Linear.
    manager->LoadBiome(BiomeTuning::EType::AClassic);
    EXPECT_EQ(environment->ambientMode, tivra::Environment::AmbientMode::Gradient);
    EXPECT_EQ(environment->fogMode, tivra::Environment::FogMode::Linear);
}

TEST_F(GolfBiomes, RemappersFollowTheBiomeAndTheLastRemapOfAMaterialWins) {
    const auto red = tivra::LitMaterial::Make(tivra::Color::Hex(0xff0000), 0.5f);
    const auto yellow = tivra::LitMaterial::Make(tivra::Color::Hex(0xffff00), 0.5f);
    const auto gold = tivra::LitMaterial::Make(tivra::Color::Hex(0xffc000), 0.5f);

    // Made before any biome: it waits for the first switch.
    tivra::MeshRenderer* early = Painted("Early", red);
    auto* before = early->Owner().AddComponent<BiomeMaterialRemapper>();
    // Red is listed twice, so the order of the list decides: yellow comes first, gold last, and
    // gold is worn.
    before->tropicalMaterialRemaps = {{red, yellow}, {red, gold}};
    before->Bind(*manager);
    EXPECT_EQ(early->material, red);
    manager->LoadBiome(BiomeTuning::EType::BTropical);
    EXPECT_EQ(early->material, gold);

    // Made once the tropics are on: it takes its tropical material at once.
    tivra::MeshRenderer* late = Painted("Late", red);
    auto* after = late->Owner().AddComponent<BiomeMaterialRemapper>();
    after->tropicalMaterialRemaps = {{red, yellow}};
    after->Bind(*manager);
    EXPECT_EQ(late->material, yellow);

    // Back on the classic course both wear what they were made with.
    manager->LoadBiome(BiomeTuning::EType::AClassic);
    // No classic remaps were given, and this renderer was wearing gold, so red can only come from
    // the material it started with.
    EXPECT_EQ(early->material, red);
    EXPECT_EQ(late->material, red);
}

TEST_F(GolfBiomes, TheAmbientLoopPlaysOnlyWhileShotsAreTaken) {
    manager->LoadBiome(BiomeTuning::EType::BTropical);
    // Loading a biome does not start the loop by itself; an empty key means none is playing.
    EXPECT_EQ(manager->AmbientAudioKey(), "");
    for (const EState state : {EState::ShotIntro, EState::LiveShot, EState::ShotDrop}) {
        // The state goes through PlaysAmbientAudio, so this checks the rule for states and the
        // manager's switch together.
        manager->SetAmbientAudioEnabled(PlaysAmbientAudio(state));
        EXPECT_EQ(manager->AmbientAudioKey(), "ambient_surf") << StateName(state);
    }
    for (const EState state : {EState::Interhole, EState::LoadingHole, EState::StartScreen, EState::Fini}) {
        manager->SetAmbientAudioEnabled(PlaysAmbientAudio(state));
        EXPECT_EQ(manager->AmbientAudioKey(), "") << StateName(state);
    }
    manager->SetAmbientAudioEnabled(true);
    // With the loop already on, the switch alone must change the key from ambient_surf to
    // ambient_meadow.
    manager->LoadBiome(BiomeTuning::EType::AClassic);
    EXPECT_EQ(manager->AmbientAudioKey(), "ambient_meadow");
}

TEST(GolfBiomeLayers, EachBiomeMapsTheOutermostPaintToItsOwnSurface) {
    // The index is the paint layer: layer 7 reads as DeepRough here but as OutOfBounds in the
    // tropics.
    EXPECT_EQ(BiomeSurfaceMapping(EBiome::Classic)[7], ESurfaceType::DeepRough);
    EXPECT_EQ(BiomeSurfaceMapping(EBiome::Classic)[0], ESurfaceType::Dirt);
    EXPECT_EQ(BiomeSurfaceMapping(EBiome::Tropical)[7], ESurfaceType::OutOfBounds);
    EXPECT_EQ(BiomeSurfaceMapping(EBiome::Tropical)[0], ESurfaceType::Rock);
    // A type outside the library reads the classic biome.
    EXPECT_EQ(GameBiomes().GetBiomeTuning(BiomeTuning::EType::_INVALID).name, "Classic");
}

}  // namespace
}  // namespace Tivra3PrimeGolf
