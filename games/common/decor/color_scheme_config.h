#pragma once
// Colour schemes shared by the games: the config that holds the scheme in use and tells its listeners when it
// changes, and the component that paints its object's picture, sprite and label in one colour type of that scheme.
// Each game keeps its own scheme record (its named colours and a `config` field), its colour types and where it
// places the painted objects.

#include <algorithm>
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

namespace Tivra3PrimeCommon {

// What every config offers its painted objects, whatever its schemes hold.
class ColorConfig {
public:
    tivra::Event<> updateColors;

    virtual ~ColorConfig() = default;
    virtual bool HasActiveScheme() const = 0;
    // Tells everything that listens that the colours must be applied again.
    void InvokeUpdateColors();

protected:
    // Runs before the listeners hear of a change: a game that keeps colours of its own takes them here.
    virtual void TakeSchemeColors() {}
};

// A config over a game's scheme record, which carries a `Tivra3PrimeCommon::ColorConfig* config` naming the config
// that uses it now.
template <class Scheme>
class ColorConfigOf : public ColorConfig {
public:
    // The schemes a game picks by index; a game that names its schemes itself may leave it empty.
    std::vector<Scheme> colorSchemes;
    // Schemes of `colorSchemes` or of the game's own, which the game keeps for as long as this config.
    Scheme* activeColorScheme = nullptr;
    Scheme* previousColorScheme = nullptr;

    bool HasActiveScheme() const override { return activeColorScheme != nullptr; }

    // Takes the scheme it starts with and applies it.
    void Load(Scheme* scheme) {
        activeColorScheme = scheme;
        if (activeColorScheme) {
            activeColorScheme->config = this;
            previousColorScheme = activeColorScheme;
        }
        InvokeUpdateColors();
    }

    // The scheme at `num`, or the last one for a larger index; below 0 nothing changes.
    void SetColorSchemeFromArray(int num) {
        if (num < 0 || colorSchemes.empty()) {
            return;
        }
        SetColorScheme(&colorSchemes[size_t(std::min(num, int(colorSchemes.size()) - 1))]);
    }

    // Makes the scheme the one in use and repaints; without a scheme nothing is repainted.
    void SetColorScheme(Scheme* scheme) {
        if (previousColorScheme && previousColorScheme != activeColorScheme) {
            previousColorScheme->config = nullptr;
        }
        activeColorScheme = scheme;
        previousColorScheme = scheme;
        if (scheme) {
            scheme->config = this;
            InvokeUpdateColors();
        }
    }
};

// Paints the picture, sprite and labels of its object in its colour whenever the scheme changes, each keeping its
// own alpha. Without a config, or before a scheme is chosen, it leaves them as they were made.
class ColorSchemeObject : public tivra::Component {
public:
    // Components of its own object, found when it is made.
    tivra::Image* image = nullptr;
    tivra::SpriteRenderer* sprite = nullptr;
    tivra::Label* text = nullptr;
    // The colour the object was made with, from the last of its painted parts.
    tivra::Color baseColor = tivra::Color::White();

    void setColor();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual ColorConfig* Colors() const = 0;
    // This object's colour in the scheme in use.
    virtual tivra::Color SchemeColor() const = 0;
    // What a game paints besides the picture, sprite and labels.
    virtual void PaintMore(const tivra::Color& /*color*/) {}
    // Stops listening to `colors`, the config it is about to leave.
    void Leave(ColorConfig* colors);
};

// The painter of a game's config `Config`, whose `GetUpdatedColor` takes the game's colour type; a new one takes
// `DefaultType`.
template <class Config, auto DefaultType>
class ColorSchemeObjectOf : public ColorSchemeObject {
public:
    decltype(DefaultType) colorType = DefaultType;
    std::shared_ptr<Config> config;

    // Takes its colours from this config from now on.
    void Use(std::shared_ptr<Config> colors) {
        Leave(config.get());
        config = std::move(colors);
        if (IsActiveAndEnabled()) {
            OnEnable();
        }
    }

protected:
    ColorConfig* Colors() const override { return config.get(); }
    tivra::Color SchemeColor() const override { return config->GetUpdatedColor(colorType); }
};

}  // namespace Tivra3PrimeCommon
