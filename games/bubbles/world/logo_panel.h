#pragma once
// The launcher's logo in the middle of the rack, one look a skin, following the bubble in the launcher. The house
// skin's takes the HTML colour its colour record gives for the logo (white over its fallback background when that
// does not read as a colour); the partner skin's takes the colour itself, or the record's picture, and shows the
// powerup the loaded bubble carries.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/bubbles/rules/tuning.h"

namespace tivra {
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class Bubble;

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<tivra::Color> ParseHtmlColor(const std::string& text);

class UILogoPanel {
public:
    virtual ~UILogoPanel() = default;
    const GridConfigSO* configSO = nullptr;
    tivra::Ref<tivra::SpriteRenderer> logoImage;
    tivra::Ref<tivra::SpriteRenderer> backgroundImage;
    // Shown with the logo; hidden, it leaves its renderers as they stand.
    void Show(const Bubble* current);
    void Hide();
    bool IsVisible() const { return visible; }
    // The loaded bubble, or none for an empty chamber.
    virtual void OnCurrentBubbleChanged(const Bubble* bubble) = 0;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    bool visible = false;
};

class UILogoPanelZW : public UILogoPanel {
public:
    tivra::Color emptyChamberColor = tivra::Color::White();
    // The background's picture while the logo's colour does not read; its own picture otherwise.
    std::string backgroundOverrideSprite;
    std::string backgroundSprite;
    void OnCurrentBubbleChanged(const Bubble* bubble) override;
};

enum class LogoMode { Color = 0, Sprite = 1 };

class UILogoPanelPN : public UILogoPanel {
public:
    LogoMode mode = LogoMode::Color;
    tivra::Color emptyChamberColor = tivra::Color::White();
    // The logo's own picture, in the Color mode and for an empty chamber in the Sprite mode.
    std::string logoSprite;
    // One effect a powerup that changes how a bubble flies or pops, shown while the loaded bubble carries it.
    tivra::Ref<tivra::SpriteRenderer> LightningEffect, GreaseEffect, DoubleEffect, WildEffect, BombEffect;
    void OnCurrentBubbleChanged(const Bubble* bubble) override;
    // Whether any of the effects shows.
    bool ShowsEffect() const;

protected:
    void OnHide() override;
};

}  // namespace Tivra3PrimeBubblePopper
