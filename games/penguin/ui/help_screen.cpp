#include "games/penguin/ui/help_screen.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeGlaciby {

void HelpScreen::OnCreate() {
    tivra::Ref<HelpScreen> self(this);
    for (const tivra::Ref<tivra::Button>& button : closeButtons) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, [self] {
                if (HelpScreen* s = self.TryGet()) {
                    s->Close();
                }
            });
        }
    }
}

void HelpScreen::OnEnable() {
    if (onShown) {
        onShown();
    }
}

void HelpScreen::OnLateUpdate() {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    if (int(wide) != arranged) {
        Arrange(wide);
    }
}

void HelpScreen::Arrange(bool wide) {
    arranged = int(wide);
    // A tall screen: one column of sections down the panel. A wide one: the first three on the left, the rest
    // on the right with the close button under them, so that the page stands whole in a low window. Each text
    // hangs under its heading and the next heading stands a gap under the text's last line, however many lines
    // it wraps to.
    constexpr float kTop = -112, kColumn = 420, kGap = 40, kUnderHeading = 32, kBetween = 10;
    const tivra::Vec2 least = wide ? tivra::Vec2(2 * kColumn + kGap + 60, 500) : tivra::Vec2(480, 760);
    const size_t left = wide ? (sections.size() + 1) / 2 : sections.size();
    float y = kTop;
    // How far down the panel each column's last words reach: the close button stands a gap under the column it
    // shares, and the panel grows to hold both.
    float leftEnd = 0;
    for (size_t k = 0; k < sections.size(); ++k) {
        const bool right = k >= left;
        if (k == left) {
            leftEnd = y + kBetween;
            y = kTop;
        }
        const float x = wide ? (right ? 1 : -1) * (kColumn + kGap) / 2 : 0;
        if (tivra::RectTransform* h = sections[k].first.TryGet()) {
            h->anchoredPosition = {x, y};
        }
        float lines = kMinTextHeight;
        if (tivra::RectTransform* t = sections[k].second.TryGet()) {
            t->anchoredPosition = {x, y - kUnderHeading};
            if (tivra::Label* words = t->Owner().GetComponentInChildren<tivra::Label>(true)) {
                lines = std::max(lines, words->PreferredSize(t->sizeDelta.x).y);
            }
            // The text's spot is as tall as its words, hanging from its top edge.
            t->sizeDelta.y = lines;
        }
        y -= kUnderHeading + lines + kBetween;
    }
    const float closeEnd = y + kBetween;
    if (!wide || left >= sections.size()) {
        leftEnd = closeEnd;
    }
    float closeTop = kCloseFromBottom + kCloseHeight;
    if (tivra::RectTransform* c = closeSpot.TryGet()) {
        c->anchoredPosition =
            wide ? tivra::Vec2((kColumn + kGap) / 2, kCloseFromBottom) : tivra::Vec2(0, kCloseFromBottom);
        closeTop = kCloseFromBottom + c->sizeDelta.y * (1 - c->pivot.y);
    }
    if (tivra::RectTransform* p = panel.TryGet()) {
        const float height = std::max({least.y, closeTop + kCloseGap - closeEnd, kBottomMargin - leftEnd});
        p->sizeDelta = {least.x, height};
    }
}

void HelpScreen::Close() {
    if (playSound) {
        playSound("SoundSettingsMenuClose");
    }
    Owner().SetActive(false);
}

}  // namespace Tivra3PrimeGlaciby
