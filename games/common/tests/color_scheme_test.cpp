// The shared colour-scheme config and painter, over a two-colour scheme of the test's own.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/common/decor/color_scheme_config.h"

namespace Tivra3PrimeCommon {
namespace {

using tivra::Color;

// Sets up a scheme of two colours, a config that looks a colour up by tone, and a painter that
// puts the colour of its tone on the Image and Label of its object. Choosing a scheme makes the
// config take its own colours and then has the listening painters repaint. The tests follow that
// path: first the config alone, through its active and previous scheme, then a painter that is
// switched off, on and over to another config.
enum class Tone { Ground, Ink };

struct Scheme {
    Color ground, ink;
    // Filled in by the config that takes the scheme, as a way back from the scheme to its owner.
    ColorConfig* config = nullptr;
};

struct Config : ColorConfigOf<Scheme> {
    int taken = 0;  // how often the config took its own colours before a raise
    // Needs an active scheme: the pointer is followed unchecked, and it is null until a scheme is
    // chosen.
    Color GetUpdatedColor(Tone tone) const {
        return tone == Tone::Ink ? activeColorScheme->ink : activeColorScheme->ground;
    }

protected:
    // Runs once for each scheme taken, so the count also tells whether a call led to a repaint.
    void TakeSchemeColors() override { ++taken; }
};

// Ink is only the tone it starts with; colorType can be changed later.
struct Painter final : ColorSchemeObjectOf<Config, Tone::Ink> {};

std::shared_ptr<Config> TwoSchemes() {
    auto config = std::make_shared<Config>();
    // No two of the four colours share a value in any channel, so a wrong scheme or tone shows in
    // red alone.
    config->colorSchemes = {{.ground = Color(0.1f, 0.2f, 0.3f, 1), .ink = Color(0.9f, 0.8f, 0.7f, 1)},
                            {.ground = Color(0.4f, 0.4f, 0.4f, 1), .ink = Color(0, 0.5f, 1, 1)}};
    return config;
}

TEST(ColorScheme, AChosenSchemeIsTheActiveAndThePreviousAndOwnedByItsConfig) {
    auto config = TwoSchemes();
    config->SetColorSchemeFromArray(-1);
    EXPECT_EQ(config->activeColorScheme, nullptr) << "an index below 0 selects nothing";
    config->SetColorSchemeFromArray(5);
    EXPECT_EQ(config->activeColorScheme, &config->colorSchemes[1]) << "a larger index takes the last";
    EXPECT_EQ(config->previousColorScheme, config->activeColorScheme);
    EXPECT_EQ(config->colorSchemes[1].config, config.get());
    // One and not two: the call with -1 raised nothing.
    EXPECT_EQ(config->taken, 1);
    config->SetColorSchemeFromArray(1);
    EXPECT_EQ(config->taken, 2) << "choosing the active scheme again repaints";
    config->SetColorScheme(nullptr);
    EXPECT_EQ(config->taken, 2) << "no scheme, no repaint";
    EXPECT_FALSE(config->HasActiveScheme());

    // With an empty list even index 0 has nothing to take.
    Config empty;
    empty.SetColorSchemeFromArray(0);
    EXPECT_FALSE(empty.HasActiveScheme());
    Scheme preset;
    // Load takes a scheme from outside the list and keeps its address, so the preset must outlive
    // its use by the config.
    empty.Load(&preset);
    EXPECT_EQ(empty.previousColorScheme, &preset);
    EXPECT_EQ(preset.config, &empty);
    EXPECT_EQ(empty.taken, 1);
}

// The painter keeps each part's alpha, waits for a scheme, stops when disabled and follows only its newest config.
TEST(ColorScheme, APainterRepaintsItsPartsWhileEnabledKeepingTheirAlpha) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Colors");
    tivra::SceneObject* object = scene.CreateObject("Title");
    auto* image = object->AddComponent<tivra::Image>();
    image->color = Color(1, 1, 1, 0.25f);
    auto* label = object->AddComponent<tivra::Label>();
    label->color = Color(0.5f, 0.5f, 0.5f, 0.75f);
    // Added after the image and the label, because it has already gathered its parts when the next
    // lines read baseColor.
    auto* painter = object->AddComponent<Painter>();
    EXPECT_EQ(painter->colorType, Tone::Ink);
    EXPECT_EQ(painter->baseColor, label->color) << "the last part found";

    auto config = TwoSchemes();
    painter->Use(config);
    EXPECT_EQ(label->color, Color(0.5f, 0.5f, 0.5f, 0.75f)) << "no scheme yet: left as made";
    config->SetColorSchemeFromArray(0);
    // Red, green and blue come from Ink; the alphas of 0.25 and 0.75 differ so that each part must
    // keep its own.
    EXPECT_EQ(image->color, Color(0.9f, 0.8f, 0.7f, 0.25f));
    EXPECT_EQ(label->color, Color(0.9f, 0.8f, 0.7f, 0.75f));

    painter->SetEnabled(false);
    config->SetColorSchemeFromArray(1);
    EXPECT_EQ(image->color.r, 0.9f) << "a disabled painter does not listen";
    painter->SetEnabled(true);
    EXPECT_EQ(image->color, Color(0, 0.5f, 1, 0.25f)) << "enabling paints the scheme in use";

    auto other = TwoSchemes();
    other->SetColorSchemeFromArray(0);
    painter->colorType = Tone::Ground;
    painter->Use(other);
    EXPECT_EQ(image->color, Color(0.1f, 0.2f, 0.3f, 0.25f));
    // In this scheme Ground is 0.4 grey, so a painter still tied to the old config would lose its
    // 0.1, 0.2, 0.3.
    config->SetColorSchemeFromArray(1);
    EXPECT_EQ(image->color, Color(0.1f, 0.2f, 0.3f, 0.25f)) << "the config it left no longer paints it";
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCommon
