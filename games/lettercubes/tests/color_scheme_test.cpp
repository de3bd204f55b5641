// The colour theme: the parts it tints take the scheme's colour of their type, each keeping its own alpha.

#include <gtest/gtest.h>

#include "engine/render3d/world_label.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/lettercubes/ui/backdrop.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

TEST(LetterCubesColors, TintedPartsFollowTheSchemeAndKeepTheirAlpha) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Colors");
    ColorScheme first, second;
    first.Accent1 = {1, 0, 0, 1};
    second.Accent1 = {0, 0.5f, 1, 0.2f};
    ColorConfig config;
    config.SetColorScheme(&first);

    tivra::SceneObject* panel = scene.CreateObject("Panel");
    auto* image = panel->AddComponent<tivra::Image>();
    image->color = {1, 1, 1, 0.4f};
    tivra::SceneObject* sign = scene.CreateObject("Sign");
    auto* label = sign->AddComponent<tivra::WorldLabel>();
    label->style.color = {1, 1, 1, 0.7f};
    for (tivra::SceneObject* o : {panel, sign}) {
        auto* tint = o->AddComponent<ColorSchemeObject>();
        tint->colorType = ColorConfig::ColorType::Accent1;
        tint->config = &config;
        tint->SetEnabled(false);
        tint->SetEnabled(true);
    }
    EXPECT_EQ(image->color, tivra::Color(1, 0, 0, 0.4f));
    EXPECT_EQ(label->style.color, tivra::Color(1, 0, 0, 0.7f));
    // The theme changes: both follow, their alphas stay.
    config.SetColorScheme(&second);
    EXPECT_EQ(image->color, tivra::Color(0, 0.5f, 1, 0.4f));
    EXPECT_EQ(label->style.color, tivra::Color(0, 0.5f, 1, 0.7f));
    // A disabled part no longer follows.
    panel->GetComponent<ColorSchemeObject>()->SetEnabled(false);
    config.SetColorScheme(&first);
    EXPECT_EQ(image->color, tivra::Color(0, 0.5f, 1, 0.4f));
    EXPECT_EQ(label->style.color, tivra::Color(1, 0, 0, 0.7f));
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
