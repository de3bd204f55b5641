// Layout: the screens laid out for the screen's shape, and popups shrunk to fit a short screen.

#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/ui/start_screen.h"

namespace Tivra3PrimeKlondike {
namespace {
// The height in points up to which the start screen's lower rows are spread over the screen's height.
constexpr float kTallestSpread = 1170;
}  // namespace

void KlondikeScreens::SetLandscape(bool landscape) {
    landscapeShape = landscape;
    if (layOut) {
        layOut(*this, landscape);
    }
}

void KlondikeScreens::FitStartSides() {
    tivra::Canvas* c = canvas.TryGet();
    auto* screenRect = c ? c->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!screenRect) {
        return;
    }
    auto* logoRect =
        logo && logo->Owner().Parent() ? logo->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    auto* deckRect = startSpots.deck ? startSpots.deck->GetComponent<tivra::RectTransform>() : nullptr;
    if (logoRect && !logoHomeY) {
        logoHomeY = logoRect->anchoredPosition.y;
    }
    if (logoRect) {
        logoRect->anchoredPosition.y = *logoHomeY + StartLift();
    }
    if (!landscapeShape) {
        // In portrait PLAY and the rows under it stand at shares of the height up to the usual phone's; on a taller
        // screen they keep their distance from the middle, so that they stay close under the deck.
        const float extra = std::max(0.0f, screenRect->Rect().height - kTallestSpread);
        for (const tivra::Ref<tivra::SceneObject>& spot : {startSpots.play, startSpots.row, startSpots.cards}) {
            if (auto* rect = spot ? spot->GetComponent<tivra::RectTransform>() : nullptr) {
                rect->anchoredPosition.y = (0.5f - rect->anchorMin.y) * extra;
            }
        }
        if (deckRect) {
            if (!deckHomeY) {
                deckHomeY = deckRect->anchoredPosition.y;
            }
            deckRect->anchoredPosition.y = *deckHomeY + StartLift();
            startSpots.deck->SetLocalScale(1.0f);
        }
        return;
    }
    // The deck stands 420 points left of the middle where there is room, 8 points clear of the edge; on a squarer
    // screen (4:3), where it reached under the logo's first letters, it shrinks to keep 30 points clear of the logo.
    const float half = screenRect->Rect().width / 2;
    if (deckRect) {
        const float logoHalf = logoRect ? logoRect->Size().x / 2 : 0;
        const float width = deckRect->Size().x;
        const float s = width > 0 ? std::clamp((half - 8 - logoHalf - 30) / width, 0.6f, 1.0f) : 1.0f;
        const float reach = half - width * s / 2 - 8;
        deckRect->anchoredPosition.x = -std::max(0.0f, std::min(420.0f, reach));
        startSpots.deck->SetLocalScale(s);
    }
}

float KlondikeScreens::StartLift() const {
    const tivra::Canvas* c = canvas.TryGet();
    const auto* screenRect = c ? c->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const auto* play = startSpots.play ? startSpots.play->GetComponent<tivra::RectTransform>() : nullptr;
    if (landscapeShape || !screenRect || !play) {
        return 0;
    }
    // PLAY stands at a share of the height: on a lower screen it is this much nearer the middle.
    return (0.5f - play->anchorMin.y) * std::max(0.0f, kTallestSpread - screenRect->Rect().height);
}

void KlondikeScreens::PlaceStartFan() {
    tivra::SceneObject* fan = startCards.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const tivra::Image* l = logo.TryGet();
    if (!fan || !cam || !c || !l || !fan->ActiveInHierarchy() || c->ScaleFactor() <= 0) {
        return;
    }
    if (!fanHome) {
        fanHome = fan->LocalPosition();
    }
    tivra::Vec3 at = *fanHome;
    const float perPixel = cam->ScreenToWorld({0, 1}).y - cam->ScreenToWorld({0, 0}).y;
    at.y += StartLift() * c->ScaleFactor() * perPixel;
    // The fan keeps its place where the logo stands close under it; on a screen taller than a phone's the logo
    // goes lower with the screen's middle, and the fan comes down after it, to stand at most this far above it.
    const auto* logoRect = l->Owner().GetComponent<tivra::RectTransform>();
    if (!landscapeShape && logoRect) {
        const tivra::RectF r = logoRect->ScreenRect();
        const float logoTop = r.y + r.height;
        const float fanBottom = cam->WorldToScreen(at - tivra::Vec3(0, kFanDepth, 0)).y;
        const float excess = fanBottom - logoTop - kFanMostAboveLogo * c->ScaleFactor();
        if (excess > 0) {
            at.y -= excess * perPixel;
        }
    }
    // In landscape the start screen is laid out for a view of its own, wider than the table's: on a 16:9 screen
    // 2.6 units above and below its centre, with its top at 3 and its centre at x -1.56; a squarer screen widens it
    // (half height 4.5 x mult - 1.9, centre x -1.56 - 2.7 x (mult - 1)). The fan keeps the place and size beside the
    // logo that it has in that view.
    float scale = 1;
    if (landscapeShape && cam->orthographicSize > 0 && cam->Aspect() > 0) {
        const float mult = std::max(1.0f, 16.0f / 9.0f / cam->Aspect());
        const float half = 4.5f * mult - 1.9f;
        const tivra::Vec3 centre{-1.56f - 2.7f * (mult - 1), 3 - half, 0};
        scale = cam->orthographicSize / half;
        const tivra::Vec3 eye = cam->Owner().Position();
        at = tivra::Vec3(eye.x, eye.y, at.z) + (at - centre) * tivra::Vec3(scale, scale, 1);
    }
    if (fan->LocalPosition() != at) {
        fan->SetLocalPosition(at);
    }
    if (fan->LocalScale().x != scale) {
        fan->SetLocalScale(scale);
    }
}

void KlondikeScreens::FitLandscapeTable() {
    tivra::Camera* cam = camera.TryGet();
    const tivra::SceneObject* panel = hudTop.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const float width = float(tivra::Display::Width()), height = float(tivra::Display::Height());
    if (!landscapeShape || !cam || !panel || !panel->ActiveInHierarchy() || !c || height <= 0) {
        return;
    }
    const float margin = 16 * c->ScaleFactor();
    const float left = panel->GetComponent<tivra::RectTransform>()->ScreenRect().XMax() + margin;
    // Pixels to a world unit: the board's width and a margin in the room, at most so many that the view keeps
    // kLandscapeLeast units above and below its middle.
    const float room = width - margin - left;
    float perUnit = std::min(room / (kBoardWidth + 0.2f), height / (2 * kLandscapeLeast));
    if (perUnit <= 0) {
        return;
    }
    // The room ends at the pause button where the board fits before it at nine tenths of that size or more, so that
    // its columns reach down beside the button.
    float right = width - margin;
    if (const tivra::Button* pause = pauseButton.TryGet()) {
        const float before = pause->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().x - margin;
        const float beside = (before - left) / kBoardWidth;
        if (beside >= 0.9f * perUnit) {
            perUnit = std::min(perUnit, beside);
            right = before;
        }
    }
    const float half = height / (2 * perUnit);
    const float middle = ((left + right) / 2 - width / 2) / perUnit;
    cam->orthographicSize = half;
    cam->Owner().SetLocalPosition({-middle, kLandscapeTop - half, cam->Owner().LocalPosition().z});
}

void KlondikeScreens::FitPanels() {
    // A popup taller than the screen (a landscape screen, or a short one) is shrunk to fit it, whole. The end
    // screen fits its title, card and buttons itself.
    tivra::Canvas* c = canvas.TryGet();
    if (!c || c->ScaleFactor() <= 0) {
        return;
    }
    const float room = float(tivra::Display::Height()) / c->ScaleFactor() - 24;
    const std::pair<tivra::SceneObject*, const char*> modals[] = {
        {settings ? &settings->Owner() : nullptr, "Panel"},
        {confirm ? &confirm->Owner() : nullptr, "Panel"},
        {howToPlay ? &howToPlay->Owner() : nullptr, "Panel"},
        {start ? start->cardPopup.TryGet() : nullptr, "Panel"}};
    for (const auto& [modal, name] : modals) {
        tivra::SceneObject* panel = modal && modal->ActiveInHierarchy() ? modal->Find(name) : nullptr;
        auto* rect = panel ? panel->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const float height = rect->Size().y;
        panel->SetLocalScale(height > room && height > 0 ? room / height : 1.0f);
    }
    // In landscape the end screen's score card stands beside its title and buttons at its full height, which a
    // landscape phone lacks: it shrinks to stay whole. In portrait the end screen fits its column itself.
    if (tivra::SceneObject* card = landscapeShape && endScreen ? endScreen->Owner().Find("Card") : nullptr) {
        const float tall = endScreen->options.size.y;
        card->SetLocalScale(tall > room && tall > 0 ? room / tall : 1.0f);
    }
}

}  // namespace Tivra3PrimeKlondike
