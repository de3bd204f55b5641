/*
 * Colours a logo from the record of the loaded bubble's colour, in two variants that share the
 * Show and Hide sequence of the base class. Show ends by handing the bubble to
 * OnCurrentBubbleChanged, which can also be called alone when the bubble changes. Each variant
 * looks the record up through configSO and must cope with no bubble, no configuration and no
 * record. Renderers are optional too: one that is gone is skipped.
 */
#include "games/bubbles/world/logo_panel.h"

#include <utility>
#include <vector>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/bubbles/rules/bubble.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Color;
using Tivra3PrimeCommon::ArtLibrary;

std::optional<Color> ParseHtmlColor(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') {
        return std::nullopt;
    }
    std::vector<int> digits;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digits.push_back(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digits.push_back(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
    }
    std::vector<float> channels;
    if (digits.size() == 3 || digits.size() == 4) {
        for (int d : digits) {
            // A short digit stands for itself doubled, and times 17 does that: 8 becomes 136, the
            // same as 88 in the long form, and F becomes 255.
            channels.push_back(float(d * 17) / 255.0f);
        }
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size(); i += 2) {
            channels.push_back(float(digits[i] * 16 + digits[i + 1]) / 255.0f);
        }
    } else {
        return std::nullopt;
    }
    // The length checks above leave exactly three or four channels, so the first three exist;
    // without a fourth the colour is opaque.
    return Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f);
}

void UILogoPanel::Show(const Bubble* current) {
    visible = true;
    OnShow();
    OnCurrentBubbleChanged(current);
}

void UILogoPanel::Hide() {
    // The hook runs while IsVisible still answers true.
    OnHide();
    visible = false;
}

void UILogoPanelZW::OnCurrentBubbleChanged(const Bubble* bubble) {
    tivra::SpriteRenderer* logo = logoImage.TryGet();
    tivra::SpriteRenderer* background = backgroundImage.TryGet();
    const BubbleColor* record = bubble && configSO ? configSO->GetColor(bubble->ColorId) : nullptr;
    const std::optional<Color> parsed = record ? ParseHtmlColor(record->ZWLogoColor) : std::nullopt;
    // Only a record whose text fails to parse counts; an empty chamber or a missing record keeps
    // the usual background.
    const bool fallback = record && !parsed;
    if (logo) {
        logo->color = !bubble ? emptyChamberColor : parsed ? *parsed : Color::White();
    }
    // With no override picture named, the background's sprite is left untouched.
    if (background && !backgroundOverrideSprite.empty()) {
        background->sprite = ArtLibrary::World(fallback ? backgroundOverrideSprite : backgroundSprite);
    }
}

void UILogoPanelPN::OnCurrentBubbleChanged(const Bubble* bubble) {
    tivra::SpriteRenderer* logo = logoImage.TryGet();
    const BubbleColor* record = bubble && configSO ? configSO->GetColor(bubble->ColorId) : nullptr;
    const std::optional<EPowerup> carried = bubble ? bubble->OutermostPowerup() : std::nullopt;
    const Color tint = record ? Color::Hex(record->rgb) : Color::White();
    // The table points at the members, so no reference is copied.
    const std::pair<tivra::Ref<tivra::SpriteRenderer>*, EPowerup> effects[] = {{&LightningEffect, EPowerup::Lightning},
                                                                               {&GreaseEffect, EPowerup::Grease},
                                                                               {&DoubleEffect, EPowerup::Multiplier},
                                                                               {&WildEffect, EPowerup::Wild},
                                                                               {&BombEffect, EPowerup::Bomb}};
    for (const auto& [effect, kind] : effects) {
        tivra::SpriteRenderer* r = effect->TryGet();
        if (!r) {
            continue;
        }
        // With no powerup carried, the empty optional equals no kind and every effect goes off.
        const bool on = record && carried == kind;
        if (on && !r->Owner().ActiveSelf()) {
            r->color = tint;
        }
        r->Owner().SetActive(on);
    }
    // Checked only now, so the effects follow the bubble even without a logo.
    if (!logo) {
        return;
    }
    if (mode == LogoMode::Sprite) {
        // A record's picture is drawn untinted; a record without one falls back to the logo's own.
        logo->sprite = ArtLibrary::World(record && !record->Sprite.empty() ? record->Sprite : logoSprite);
        logo->color = Color::White();
    } else {
        logo->sprite = ArtLibrary::World(logoSprite);
        // A bubble without a record looks like an empty chamber here, while the ZW panel turns
        // white for it.
        logo->color = record ? tint : emptyChamberColor;
    }
}

bool UILogoPanelPN::ShowsEffect() const {
    // The same five effects are listed in OnHide and OnCurrentBubbleChanged; a new one has to join
    // all three.
    for (const auto* effect : {&LightningEffect, &GreaseEffect, &DoubleEffect, &WildEffect, &BombEffect}) {
        const tivra::SpriteRenderer* r = effect->TryGet();
        if (r && r->Owner().ActiveSelf()) {
            return true;
        }
    }
    return false;
}

void UILogoPanelPN::OnHide() {
    for (const auto* effect : {&LightningEffect, &GreaseEffect, &DoubleEffect, &WildEffect, &BombEffect}) {
        if (tivra::SpriteRenderer* r = effect->TryGet()) {
            r->Owner().SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
