#pragma once
// The table's colour schemes: a background and an accent colour that the felt and the foundations' strip take. The
// join record's colour index picks the scheme, as it picks the colour of the card backs and of the start screen's
// deck, so one entry's table is of one colour throughout.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
class Label;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeKlondike {

enum class ColorType { Background = 0, Accent = 1 };

class ColorConfig;

struct ColorScheme {
    std::string name;
    tivra::Color Background{0, 1, 0, 1};
    tivra::Color Accent{1, 0, 0, 1};
    ColorConfig* config = nullptr;  // the config that uses it now
};

class ColorConfig {
public:
    std::vector<ColorScheme> colorSchemes;
    ColorScheme* activeColorScheme = nullptr;
    ColorScheme* previousColorScheme = nullptr;
    tivra::Event<> updateColors;

    // The scheme at `num`, or the last one for a larger index; below 0 nothing changes.
    void SetColorSchemeFromArray(int num);
    void SetColorScheme(ColorScheme* scheme);
    void InvokeUpdateColors();
    // The active scheme's accent for `Accent`, its background for anything else; white with no scheme.
    tivra::Color GetUpdatedColor(ColorType index) const;
};

// The game's schemes, indexed by the join record's colour index.
std::vector<ColorScheme> ShippedColorSchemes();

// Paints the picture, sprite and labels of its object in its colour type whenever the scheme changes, each keeping
// its own alpha. Without a config it leaves them as they were made.
class ColorSchemeObject : public tivra::Component {
public:
    ColorType colorType = ColorType::Background;
    std::shared_ptr<ColorConfig> config;
    tivra::Image* image = nullptr;
    tivra::SpriteRenderer* sprite = nullptr;
    tivra::Color baseColor = tivra::Color::White();
    tivra::Label* text = nullptr;

    // Takes its colours from this config from now on.
    void Use(std::shared_ptr<ColorConfig> colors);
    void setColor();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tivra3PrimeKlondike
