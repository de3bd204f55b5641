/*
 * The tests cover the three stages of warming shaders: BuildPlan thins out the entries, PrewarmRig
 * builds a proxy object for each entry left and renders them, and the Tivra3PrimeShaderPrewarm
 * component creates the rig and removes it when done. How long the rig lives depends on the
 * entries, since a trail needs time to draw while interface entries are finished after one frame.
 * ShaderPreWarmer, which works from a prepared collection, is tested separately at the end.
 */
#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/scene/scene.h"
#include "framework/core/tivra3prime_shader_prewarm.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

using Entry = Tivra3PrimeShaderPrewarm::Entry;
using Path = Tivra3PrimeShaderPrewarm::DrawPath;

Entry Make(std::string label, Path path, tivra::MaterialPtr material) {
    Entry entry;
    entry.label = std::move(label);
    entry.path = path;
    entry.material = std::move(material);
    return entry;
}

class ShaderPrewarmTest : public testing::FrameworkTest {
protected:
    // Looks the rig up by name on each call and gives null once it has been destroyed. Tests use
    // it after the rig's end, when a pointer kept from earlier must not be touched.
    PrewarmRig* Rig() {
        tivra::SceneObject* rig = scene->Find("Tivra3PrimeShaderPrewarm_Rig");
        return rig ? rig->GetComponent<PrewarmRig>() : nullptr;
    }
};

// Material a occurs three times and keeps just its last entry, a3, at that entry's place, even
// though the draw paths differ. Entries without a material are not taken as duplicates of one
// another, so none1 and none2 both stay.
TEST_F(ShaderPrewarmTest, APlanKeepsTheLastEntryOfEachMaterial) {
    auto a = std::make_shared<tivra::Material>();
    auto b = std::make_shared<tivra::Material>();
    std::vector<Entry> plan = Tivra3PrimeShaderPrewarm::BuildPlan(
        {Make("a1", Path::Mesh, a), Make("none1", Path::UI, nullptr), Make("a2", Path::UI, a), Make("b", Path::Mesh, b),
         Make("none2", Path::UI, nullptr), Make("a3", Path::Trail, a)});
    std::vector<std::string> labels;
    labels.reserve(plan.size());
    for (const Entry& e : plan) {
        labels.push_back(e.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"none1", "b", "none2", "a3"}));
}

TEST_F(ShaderPrewarmTest, MeshTrailAndInterfaceProxiesRenderForTheTrailsTimeThenGo) {
    auto* prewarm = scene->CreateObject("Prewarm")->AddComponent<Tivra3PrimeShaderPrewarm>();
    prewarm->entries = {Make("m0", Path::Mesh, std::make_shared<tivra::Material>()),
                        Make("m1", Path::Mesh, std::make_shared<tivra::Material>()),
                        Make("t", Path::Trail, std::make_shared<tivra::Material>()),
                        Make("ui", Path::UI, std::make_shared<tivra::Material>())};
    // Keywords call for a changed material, so this entry gets a temporary one with GLOW set to 1.
    // The other entries need none, hence a single temp; the empty keyword adds no second.
    prewarm->entries[1].enableKeywords = {"GLOW", ""};
    Step();
    PrewarmRig* rig = Rig();
    ASSERT_NE(rig, nullptr);
    tivra::SceneObject* mesh = rig->Owner().Find("Mesh");
    ASSERT_NE(mesh, nullptr);
    // The number in a proxy's name is the entry's index in the whole plan, not within its kind:
    // the trail is 2 and the interface proxy 3. The trail proxy sits under Mesh as well.
    EXPECT_NE(mesh->Find("warm_mesh_0"), nullptr);
    EXPECT_NE(mesh->Find("warm_mesh_1"), nullptr);
    EXPECT_NE(mesh->Find("warm_trail_2"), nullptr);
    EXPECT_NE(rig->Owner().Find("Canvas/Plain/warm_ui_3"), nullptr);
    EXPECT_EQ(rig->uiGraphics.size(), 1u);
    ASSERT_EQ(rig->temps.size(), 1u);
    EXPECT_FLOAT_EQ(rig->temps[0]->GetFloat("GLOW"), 1);
    EXPECT_EQ(rig->renders, 1);  // at the end of the first frame
    EXPECT_NE(rig->quad, nullptr);

    // The trail moves along its own x axis while the rig renders every frame, for 0.34 s.
    float x = mesh->Find("warm_trail_2")->LocalPosition().x;
    Step(10);
    // One render from the first frame and ten from these steps.
    EXPECT_EQ(rig->renders, 11);
    EXPECT_GT(mesh->Find("warm_trail_2")->LocalPosition().x, x);
    // At 60 frames a second the 23 frames so far make about 0.38 s, past the trail's 0.34 s, so
    // the rig is gone and must be looked up afresh.
    Step(12);
    EXPECT_EQ(Rig(), nullptr);
    // The component stays until the load screen hides.
    EXPECT_TRUE(prewarm->Owner().ActiveSelf());
    prewarm->OnLoadScreenHide();
    EXPECT_FALSE(prewarm->Owner().ActiveSelf());
}

TEST_F(ShaderPrewarmTest, InterfaceEntriesAloneRenderOnceWithoutAQuad) {
    Entry clipped = Make("clip", Path::UI, std::make_shared<tivra::Material>());
    clipped.underRectMask = true;
    Entry text = Make("text", Path::UI, nullptr);
    text.underStencilMask = true;
    text.labelFont = "Inter";
    // This rig is built by hand under another name, so Rig() doesn't find it when the component's
    // own rig is checked further down.
    auto* rig = scene->CreateObject("Rig")->AddComponent<PrewarmRig>();
    rig->plan = {clipped, text};
    EXPECT_EQ(rig->Build(), 2);
    EXPECT_EQ(rig->Owner().Find("Mesh"), nullptr);
    EXPECT_EQ(rig->quad, nullptr);
    // The mask flags choose the parent: a rect mask puts the proxy under Clipped, a stencil mask
    // under Masked. Without either it goes under Plain, as in the test above.
    EXPECT_NE(rig->Owner().Find("Canvas/Clipped/warm_ui_0"), nullptr);
    EXPECT_NE(rig->Owner().Find("Canvas/Masked/warm_ui_1"), nullptr);

    // Run by the component, the rig renders at the end of the first frame and is gone with it.
    auto* prewarm = scene->CreateObject("Prewarm")->AddComponent<Tivra3PrimeShaderPrewarm>();
    prewarm->entries = {clipped, text};
    Step();
    EXPECT_EQ(Rig(), nullptr);
    EXPECT_TRUE(log.Contains("Tivra3PrimeShaderPrewarm: 2 proxies"));

    // Nothing to warm: no rig at all.
    log.Clear();
    // The log has to be cleared before this, or the line about 2 proxies from the previous run
    // would still match.
    scene->CreateObject("Empty")->AddComponent<Tivra3PrimeShaderPrewarm>();
    Step();
    EXPECT_FALSE(log.Contains("proxies"));
}

TEST_F(ShaderPrewarmTest, AWarmerWithoutACollectionDoesNothing) {
    auto* warmer = scene->CreateObject("Warmer")->AddComponent<ShaderPreWarmer>();
    warmer->PreWarmShaders();
    warmer->PreWarmSelectedShaders(nullptr, nullptr);
    EXPECT_FALSE(log.Contains("shader count"));
    warmer->m_SVC = std::make_shared<ShaderVariantCollection>();
    warmer->m_SVC->shaders = {tivra::Shader::Default()};
    // The logged shader count is the length of the shader list, the variant count this separate
    // field, so 1 and 3 show that each is read from its own place.
    warmer->m_SVC->variantCount = 3;
    warmer->PreWarmShaders();
    EXPECT_TRUE(log.Contains("shader count: 1, variant count: 3"));
    // GetSetup depends on m_GAPI and has three outcomes: a filled list for the initial value, an
    // empty list for METAL, and no value at all for a number outside the enumeration. Callers must
    // check has_value before using the list.
    EXPECT_EQ(warmer->GetSetup()->size(), 3u);
    warmer->m_GAPI = ShaderPreWarmer::GraphicsAPI::METAL;
    EXPECT_TRUE(warmer->GetSetup()->empty());
    warmer->m_GAPI = ShaderPreWarmer::GraphicsAPI(9);
    EXPECT_FALSE(warmer->GetSetup().has_value());
}

}  // namespace
}  // namespace TivProto
