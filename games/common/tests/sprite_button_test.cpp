// The world's sprite buttons look pressed while held: a little smaller and a shade darker, sprite and picture
// alike, and as they were once let go, slid off or put away, while what the game changed meanwhile stays as it set it.

#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/common/decor/sprite_button.h"

namespace Tivra3PrimeCommon {
namespace {

TEST(SpriteButton, WhileHeldItIsSmallerAndDarkerAndLetGoItIsAsItWas) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Buttons");
    tivra::SceneObject* fan = scene.CreateObject("Fan");
    fan->SetLocalScale({2, 2, 1});
    auto* back = fan->AddComponent<tivra::SpriteRenderer>();
    back->color = tivra::Color(1, 0.5f, 0.25f, 0.8f);
    auto* card = fan->CreateChild("Card")->AddComponent<tivra::SpriteRenderer>();
    auto* caption = fan->CreateChild("Caption")->AddComponent<tivra::Image>();
    auto* button = fan->AddComponent<SpriteButton>();
    int clicks = 0;
    button->OnClick.Add(fan, [&clicks] { ++clicks; });

    tivra::PointerEvent press;
    button->OnPointerDown(press);
    EXPECT_TRUE(button->LooksPressed());
    EXPECT_EQ(fan->LocalScale(), tivra::Vec3(2 * 0.94f, 2 * 0.94f, 0.94f));
    EXPECT_EQ(back->color, tivra::Color(0.78f, 0.5f * 0.78f, 0.25f * 0.78f, 0.8f)) << "darker, as clear as it was";
    EXPECT_EQ(card->color, tivra::Color(0.78f, 0.78f, 0.78f, 1));
    EXPECT_EQ(caption->color, tivra::Color(0.78f, 0.78f, 0.78f, 1));
    // The game recolours the card while the press is held: its colour stays the game's.
    card->color = tivra::Color(0, 1, 0, 1);
    button->OnPointerUp(press);
    button->OnPointerClick(press);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->LooksPressed());
    EXPECT_EQ(fan->LocalScale(), tivra::Vec3(2, 2, 1));
    EXPECT_EQ(back->color, tivra::Color(1, 0.5f, 0.25f, 0.8f));
    EXPECT_EQ(card->color, tivra::Color(0, 1, 0, 1));
    EXPECT_EQ(caption->color, tivra::Color::White());

    // Not interactable, a press neither clicks nor looks pressed.
    button->interactable = false;
    button->OnPointerDown(press);
    EXPECT_FALSE(button->LooksPressed());
    EXPECT_EQ(fan->LocalScale(), tivra::Vec3(2, 2, 1));
    button->OnPointerUp(press);
    button->OnPointerClick(press);
    EXPECT_EQ(clicks, 1);

    // A press that slides off and back before it is let go clicks nothing, and looks at rest once off; the next
    // press clicks again.
    button->interactable = true;
    button->OnPointerDown(press);
    button->OnPointerExit(press);
    EXPECT_FALSE(button->LooksPressed());
    EXPECT_EQ(fan->LocalScale(), tivra::Vec3(2, 2, 1));
    button->OnPointerUp(press);
    button->OnPointerClick(press);
    EXPECT_EQ(clicks, 1) << "it left the button on the way";
    button->OnPointerDown(press);
    button->OnPointerUp(press);
    button->OnPointerClick(press);
    EXPECT_EQ(clicks, 2);

    // Put away while held, it comes back unpressed.
    button->interactable = true;
    button->OnPointerDown(press);
    fan->SetActive(false);
    EXPECT_FALSE(button->LooksPressed());
    EXPECT_EQ(back->color, tivra::Color(1, 0.5f, 0.25f, 0.8f));
    EXPECT_EQ(fan->LocalScale(), tivra::Vec3(2, 2, 1));
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCommon
