#pragma once
// The rules' pages: their titles and texts, a small board of the game's own gems that shows each, the move that
// its clip plays on that board, and which pages each kind of game shows. The pagers and the clip maker both build
// the pictures here.

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeMatch3 {

// A page's board, its rows from the top: each character a gem colour (0 to 6), '.' an empty cell, 'B' a gold
// block, 'P', 'S', 'R' and 'H' a power, star, rocket or hypercube gem. The clip shows, in this order of choice:
// the gem at the move's cell swapping with its neighbour (0 up, 1 left, 2 down, 3 right, as the arrow points) and
// the cells of `clears` (after the swap) popping and dropping in again; else the cells of `clears` popping; else
// gems falling into the empty cells; else the special gems and blocks swelling in turn; else the whole board
// shrinking and growing back.
struct RulesPage {
    const char* title;
    const char* text;
    std::vector<const char*> rows;
    const char* clip;  // the clip's name, shared by pages that show the same move
    int moveColumn = -1, moveRow = -1, moveDirection = 0;
    std::vector<std::pair<int, int>> clears;  // (column, row from the top)
};

// The size of a page's clip, in points of the page's picture area.
inline constexpr tivra::Vec2 kRulesClipSize{400, 230};
// The framed slab that holds a page's picture and, over it once it streams, the clip drawn on the same ground.
inline const tivra::BoxLook kRulesSlab{.top = tivra::Color::Hex(0x1c2f5e),
                                       .bottom = tivra::Color::Hex(0x0c1638),
                                       .radius = 16,
                                       .borderWidth = 3,
                                       .border = tivra::Color::Hex(0x5a7fe0)};

// The six sets of pages a rules screen chooses from, by the kind of game.
struct RulesPageSets {
    std::vector<const RulesPage*> pagesDefault, pagesDefaultTurbo, pagesWrapping, pagesLegacyGameplay, pagesLegacyDaily,
        pagesLegacyTurbo;
    // The set of a kind of game: board wrapping, the legacy rules and the game mode (0 none, 1 daily, 2 turbo).
    // Board wrapping shows its own pages whatever else is on; a daily game outside the legacy rules shows the
    // default pages.
    const std::vector<const RulesPage*>& Choose(bool wrapping, bool legacy, int mode) const;
};
const RulesPageSets& HowToPlayPageSets();
const RulesPageSets& HowToWinPageSets();

// The pages of how to play and of how to win for a kind of game.
std::vector<const RulesPage*> HowToPlayPages(bool wrapping, bool legacy, int mode);
std::vector<const RulesPage*> HowToWinPages(bool wrapping, bool legacy, int mode);
// Every page that has a clip of its own name, once each.
std::vector<const RulesPage*> PagesWithClips();
// The clip's file for a skin's gems ("gem_jwl_" or "gem_spc_").
std::string RulesClipFile(const RulesPage& page, const std::string& gemPrefix);

// Draws the page's board into its picture area and returns the looping clip of its move, for an animator on
// `area`.
tivra::AnimationClip BuildRulesPicture(tivra::Ui area, const RulesPage& page, const std::string& gemPrefix);

}  // namespace Tivra3PrimeMatch3
