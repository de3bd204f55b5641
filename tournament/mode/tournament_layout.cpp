/*
 * Fits the interface to the screen's shape as it changes. Each late update sets the canvas's blend
 * through ColumnMatch, then compares the screen's shape, the open banner and the folding of the
 * bars with what was last laid out, and calls Apply only when one differs. Apply reads the banner
 * and folding flags from the fields, so these are stored before it runs. Its portrait and wide
 * branches place the same objects, because a turned screen must overwrite the other shape's
 * numbers.
 */
#include "tournament/mode/tournament_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace TivSuperTournament {

namespace {

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

tivra::RectTransform* RectOf(const tivra::Ref<tivra::SceneObject>& object) {
    return RectOf(object.TryGet());
}

// A null rect is skipped, so Apply can pass a reference that was not set.
void Place(tivra::RectTransform* rect, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size) {
    if (rect) {
        rect->Place(anchor, offset, size);
    }
}

}  // namespace

bool TournamentLayout::FoldingBarShown() const {
    for (const auto& bar : foldingBars) {
        if (const tivra::SceneObject* b = bar.TryGet(); b && b->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

float TournamentLayout::ColumnMatch(tivra::Vec2 screen, tivra::Vec2 reference, float own) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0 || screen.x > screen.y) {
        return own;
    }
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    if (lh >= lw) {
        return own;  // as narrow as a phone or narrower: the width decides
    }
    // Scales are compared as base-2 logarithms, where a blend of 0 gives the width's scale and 1
    // the height's.
    const float blended = lw + (lh - lw) * std::clamp(own, 0.0f, 1.0f);
    // The scale that gives the column a phone's height, no lower than nine tenths, no higher than the blend's.
    const float wanted = std::min(std::max(lh, std::log2(0.9f)), blended);
    // Here lh is below lw, so the divisor is never zero. With a 540 by 960 reference, a 540 by 720
    // screen and an own blend of 0, lw is 0, lh about -0.415 and wanted about -0.152, which gives
    // a blend of about 0.37.
    return std::clamp((wanted - lw) / (lh - lw), 0.0f, 1.0f);
}

void TournamentLayout::OnLateUpdate() {
    if (auto* canvas = Owner().GetComponentInParent<tivra::Canvas>()) {
        // Taken before the first write below; read later, it would be the fitted blend instead of
        // the canvas's own.
        if (ownMatch < 0) {
            ownMatch = canvas->matchWidthOrHeight;
        }
        canvas->matchWidthOrHeight = ColumnMatch({float(tivra::Display::Width()), float(tivra::Display::Height())},
                                                 canvas->referenceResolution, ownMatch);
    }
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    const bool banner = bannerOpen && bannerOpen();
    const bool folded = banner && !wide && FoldingBarShown();
    if (!applied || wide != landscape || banner != bannerShown || folded != barsFolded) {
        bannerShown = banner;
        barsFolded = folded;
        Apply(wide);
    }
}

// A folded bar keeps its line at its top and its button at its bottom, each a little closer to the edge.
void TournamentLayout::FoldBar(tivra::SceneObject& bar, bool folded) {
    // Folded, the final bar's button reaches 14 + 80 = 94 up and its result 12 + 58 = 70 down,
    // which together just fit the height of 168.
    if (auto* rect = RectOf(bar.Find("Button"))) {
        rect->Place({0.5f, 0}, {0, folded ? 14.0f : 22.0f}, {330, folded ? 80.0f : 88.0f});
    }
    if (auto* rect = RectOf(bar.Find("Result"))) {
        rect->Place({0.5f, 1}, {0, folded ? -12.0f : -24.0f}, {480, folded ? 58.0f : 70.0f});
    }
    if (auto* rect = RectOf(bar.Find("YourRank"))) {
        rect->Place({0.5f, 0}, {0, folded ? 12.0f : 28.0f}, {470, folded ? 80.0f : 84.0f});
    }
    if (auto* rect = RectOf(bar.Find("Remaining"))) {
        rect->Place({0.5f, 1}, {0, folded ? -10.0f : -22.0f}, {470, folded ? 62.0f : 80.0f});
    }
}

void TournamentLayout::Apply(bool wide) {
    applied = true;
    landscape = wide;
    auto* root = Owner().GetComponent<tivra::RectTransform>();
    if (root) {
        root->anchorMin = {0.5f, 0};
        root->anchorMax = {0.5f, 1};
        root->pivot = {0.5f, 0.5f};
        root->anchoredPosition = {0, 0};
        root->sizeDelta = {wide ? 1060.0f : 540.0f, 0};
    }
    for (const auto& bar : foldingBars) {
        if (auto* b = bar.TryGet()) {
            FoldBar(*b, barsFolded);
        }
    }
    // On a wide screen the banners stand over the right column's bar.
    const float barHeight = barsFolded ? kFoldedBarHeight : kBarHeight;
    for (const auto& banner : banners) {
        Place(RectOf(banner), {0.5f, 0}, {0, kBarBottom + barHeight + 8}, {500, kBannerHeight});
    }
    if (!wide) {
        Place(RectOf(header), {0.5f, 1}, {0, -16}, {510, 156});
        if (auto* rect = RectOf(main)) {
            // The bottom margin is 272 without a banner, 428 above a banner over a full bar and
            // 356 over a folded one.
            rect->Stretch(15, !bannerShown ? 272 : barsFolded ? kFoldedBannerTop : kBannerTop, 15, 186);
        }
        if (auto* rect = RectOf(reveal)) {
            rect->Stretch(15, 272, 15, 186);
        }
        for (const auto& bar : bars) {
            // The lobby and round-starting bars keep their full height even while another bar is
            // folded.
            const bool folds = std::any_of(foldingBars.begin(), foldingBars.end(),
                                           [&](const auto& f) { return f.TryGet() == bar.TryGet(); });
            Place(RectOf(bar), {0.5f, 0}, {0, kBarBottom}, {510, folds ? barHeight : kBarHeight});
        }
        if (auto* rect = RectOf(callouts)) {
            rect->Stretch();
        }
        Place(RectOf(countdown), {0.5f, 0.5f}, {0, 60}, {420, 300});
        Place(RectOf(revealRows), {0.5f, 0}, {0, 16}, {440, kRevealRowsHeight});
        Place(RectOf(revealWinTarget), {0.5f, 0.5f}, {0, 0}, {1, 1});
        return;
    }
    // Two columns: what the tournament stands at on the left, what comes next on the right.
    Place(RectOf(header), {0, 1}, {15, -12}, {510, 150});
    for (auto* rect : {RectOf(main), RectOf(reveal)}) {
        if (rect) {
            // The right margin of 535 leaves a column 510 wide in the root's 1060.
            rect->Stretch(15, 12, 535, 172);
        }
    }
    for (const auto& bar : bars) {
        Place(RectOf(bar), {1, 0}, {-15, 12}, {510, 240});
    }
    if (auto* rect = RectOf(callouts)) {
        rect->Stretch(540, 0, 0, 0);
    }
    // An inset of 60 centres the 420 wide countdown over the bar: 15 for the margin plus half of
    // 510 - 420.
    Place(RectOf(countdown), {1, 0}, {-60, 262}, {420, 300});
    // The field is 510 wide: the rows take its right half, the winner the middle of its left.
    Place(RectOf(revealRows), {1, 0.5f}, {-16, 0}, {260, kRevealRowsHeight});
    // The rows leave 510 - 260 - 16 = 234 on the left, whose middle lies at -255 + 117 = -138 from
    // the field's centre.
    Place(RectOf(revealWinTarget), {0.5f, 0.5f}, {-255 + (510 - 260 - 16) / 2.0f, 0}, {1, 1});
}

}  // namespace TivSuperTournament
