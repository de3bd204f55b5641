#include "games/cornhole/scene/help_pages.h"

#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ui;

namespace {

// A page's picture: the board with its hole, and a bag where the page's rule puts it.
void BoardPicture(Ui area, float bagX, float bagY, Color bag, bool holed) {
    Ui board = area.Child("Board");
    board.At({0.5f, 0.5f}, {0, 0}, {150, 250});
    board.Box({.top = Color::Hex(0xd9a866),
               .bottom = Color::Hex(0xa8733a),
               .radius = 10,
               .borderWidth = 4,
               .border = Color::Hex(0x6b4320),
               .shadow = true});
    Ui hole = board.Child("Hole");
    hole.At({0.5f, 0.8f}, {0, 0}, {46, 46});
    hole.Box({.top = Color::Hex(0x1b120a), .bottom = Color::Hex(0x2b1d10), .radius = 23});
    Ui b = area.Child("Bag");
    b.At({0.5f, 0.5f}, {bagX, bagY}, holed ? tivra::Vec2(30, 30) : tivra::Vec2(44, 44));
    b.Box({.top = bag, .bottom = bag, .radius = 10, .borderWidth = 2, .border = Color(0, 0, 0, 0.4f), .shadow = true});
}

}  // namespace

void AddHelpPages(Tivra3PrimeCommon::HowToPlayPager& pager) {
    const Color blue = Color::Hex(0x2f6fd6);
    const Color orange = Color::Hex(0xd8842a);
    BoardPicture(pager.AddPage("AIM", "Drag on the board to place your aim, then press THROW."), 0, 30, blue, false);
    BoardPicture(pager.AddPage("PULL AND FLICK",
                               "Press the handle, pull it down to throw higher, then flick it up through the gate. "
                               "Flick at a slant to spin the bag."),
                 0, -40, blue, false);
    BoardPicture(pager.AddPage("TIME IT",
                               "Flick as the gate's two markers meet in its middle for a Perfect throw. "
                               "Early or late sends the bag short or long."),
                 30, 80, blue, false);
    BoardPicture(pager.AddPage("SCORE",
                               "On the board: 100. In the hole: 300. Knock Thokk's bags off for more. "
                               "Every good thing in one turn raises the multiplier."),
                 0, 76, blue, true);
    BoardPicture(pager.AddPage("BEAT THOKK",
                               "Thokk throws between your bags. Each bag he sinks costs you 300, "
                               "but never below zero for the round."),
                 -20, 0, orange, false);
}

void AddAdvancedTips(Tivra3PrimeCommon::HowToPlayPager& pager) {
    const Color blue = Color::Hex(0x2f6fd6);
    const Color orange = Color::Hex(0xd8842a);
    BoardPicture(pager.AddPage("STICKY OR SMOOTH",
                               "The bubble beside the pull says which side of the bag faces up. FLIP turns it: the "
                               "sticky side stops where it lands, the smooth side slides on."),
                 0, 20, blue, false);
    BoardPicture(pager.AddPage("STANCE",
                               "Slide STANCE to throw from the left or the right of the box, and come at the hole "
                               "past Thokk's bags."),
                 -40, 40, blue, false);
    BoardPicture(pager.AddPage("TILT AND LOFT",
                               "While you pull, the handle shows the bag's tilt and loft and the kind of throw it "
                               "makes. Pull deeper for a sky bag, twist for a cut."),
                 25, 60, blue, false);
    BoardPicture(pager.AddPage("BULLY AND BUMP",
                               "Knock Thokk's bags off the board for a bully, nudge your own towards the hole for a "
                               "bump. Both raise the turn's multiplier."),
                 -30, -60, orange, false);
}

}  // namespace Tivra3PrimeCornhole
