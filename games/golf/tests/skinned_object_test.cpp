// The switch between the two skins, or between the touch and the mouse controls: which object of each pair shows,
// where a rectangle sits, and which picture and colour an image takes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/gfx/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/skinned_object.h"

namespace Tivra3PrimeGolf {
namespace {

class GolfSkinnedObject : public ::testing::Test {
protected:
    void SetUp() override { tivra::Engine::Get().Reset(); }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

TEST_F(GolfSkinnedObject, TheSelectorPicksEachVariantAndTheColoursFollowTheSkin) {
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Skins");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    tivra::Ui zw = canvas.Child("ZW"), pn = canvas.Child("PN"), spot = canvas.Child("Spot"), pic = canvas.Child("Pic");
    auto zwSprite = std::make_shared<tivra::Sprite>(), pnSprite = std::make_shared<tivra::Sprite>();
    tivra::Ref<tivra::Image> image = pic.Picture(zwSprite);
    tivra::Ref<tivra::Image> lone = canvas.Child("Lone").Picture(zwSprite);
    auto* s = canvas.Object()->AddComponent<SkinnedObject>();
    s->Objects.push_back({tivra::Ref<tivra::SceneObject>(zw.Object()), tivra::Ref<tivra::SceneObject>(pn.Object())});
    s->Objects.push_back({{}, {}});  // absent objects are passed over
    s->SkinnedRectTransforms.push_back({tivra::Ref(&spot.Rect()), {10, 20}, {-30, 40}});
    s->SkinnedImages.push_back(
        {image, zwSprite, pnSprite, true, tivra::Color::Hex(0x2e7a3e), tivra::Color::Hex(0x1b8a94)});
    // Only one picture: it keeps its own, but its colour still follows the skin.
    s->SkinnedImages.push_back(
        {lone, nullptr, pnSprite, true, tivra::Color::Hex(0x111111), tivra::Color::Hex(0x222222)});

    struct Case {
        SkinnedObject::ESelectionMode mode;
        int skin, controlMode;
        bool pnShown;
    };
    const Case cases[] = {
        {SkinnedObject::ESelectionMode::Skin, 1, 0, true},
        {SkinnedObject::ESelectionMode::Skin, 0, 1, false},
        // Before any touch the controls are the mouse's: the PN variants, the colours still the skin's.
        {SkinnedObject::ESelectionMode::ControlMode, 0, 1, true},
        {SkinnedObject::ESelectionMode::ControlMode, 1, 0, false},
    };
    for (const Case& c : cases) {
        s->SelectionMode = c.mode;
        s->ApplySkin(c.skin, c.controlMode);
        const int at = &c - cases;
        EXPECT_EQ(pn.Object()->ActiveSelf(), c.pnShown) << at;
        EXPECT_EQ(zw.Object()->ActiveSelf(), !c.pnShown) << at;
        EXPECT_EQ(spot.Rect().anchoredPosition, c.pnShown ? tivra::Vec2(-30, 40) : tivra::Vec2(10, 20)) << at;
        EXPECT_EQ(image->sprite, c.pnShown ? pnSprite : zwSprite) << at;
        EXPECT_EQ(image->color, tivra::Color::Hex(c.skin == 1 ? 0x1b8a94 : 0x2e7a3e)) << at;
        EXPECT_EQ(lone->sprite, zwSprite) << at;
        EXPECT_EQ(lone->color, tivra::Color::Hex(c.skin == 1 ? 0x222222 : 0x111111)) << at;
    }
    s->SelectionMode = SkinnedObject::ESelectionMode(2);
    EXPECT_THROW(s->ApplySkin(0, 0), std::logic_error);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
