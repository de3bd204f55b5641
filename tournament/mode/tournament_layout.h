#pragma once
// Places the tournament's screens for the screen's shape: one portrait column, or on a screen wider than tall the
// header and standings on the left and the bar, banners and countdown on the right.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace TivSuperTournament {

class TournamentLayout : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> header, main, callouts, countdown, reveal;
    // The prize reveal's rows of what each place pays, and where its winner settles: under it in a portrait
    // column, beside it on a wide screen, whose field is too low for both.
    tivra::Ref<tivra::SceneObject> revealRows, revealWinTarget;
    std::vector<tivra::Ref<tivra::SceneObject>> bars;
    // The bars of the round's end (their line of text and their button), which fold to their short height under an
    // open banner in a portrait column, and the result banners, which stand just above whichever bar shows.
    std::vector<tivra::Ref<tivra::SceneObject>> foldingBars, banners;
    // Whether a result banner is open; in a portrait column the standings then end above it, so that the banner
    // covers none of the tokens, and a folding bar shortens so that the standings keep room to read.
    std::function<bool()> bannerOpen;
    static constexpr float kBarBottom = 22, kBarHeight = 240, kFoldedBarHeight = 168, kBannerHeight = 150;
    static constexpr float kBannerTop = kBarBottom + kBarHeight + 8 + kBannerHeight + 8;
    static constexpr float kFoldedBannerTop = kBarBottom + kFoldedBarHeight + 8 + kBannerHeight + 8;
    // The room of the reveal's rows of what each place pays (four to a column, two columns for five places or more).
    static constexpr float kRevealRowsHeight = 7 * 30;
    // The least size, in the standings' units, of the smallest texts a token or a results row draws (a raised
    // suffix, a score, a badge): 15 px and more wherever the screen draws the interface at nine tenths or up (a
    // 540 by 960 window draws it at 0.91).
    static constexpr float kLeastTextSize = 17;

    bool Landscape() const { return landscape; }

    // The canvas's blend of width and height for a screen: on a portrait screen squatter than a phone's (3:4) the
    // column keeps a phone's height of the reference, so that it stands as it does at 9:16, unless that would draw
    // the interface below nine tenths of its size, the least at which its smallest texts keep 15 px. Any other
    // screen keeps the canvas's own blend.
    static float ColumnMatch(tivra::Vec2 screen, tivra::Vec2 reference, float ownMatch);

protected:
    void OnLateUpdate() override;

private:
    void Apply(bool wide);
    bool landscape = false;
    bool applied = false;
    bool bannerShown = false;
    bool barsFolded = false;
    bool FoldingBarShown() const;
    void FoldBar(tivra::SceneObject& bar, bool folded);
    // The canvas's own blend, taken the first time the column fits it.
    float ownMatch = -1;
};

}  // namespace TivSuperTournament
