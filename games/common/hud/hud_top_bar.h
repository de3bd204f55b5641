#pragma once
// The card games' top panel of the heads-up display: the clock at the left, the score at the right, each under
// its caption, and below them the prize meter, hidden until the entry has payouts. The game places and paints the
// panel, adds its own emblem in the meter's place and wires the three components.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

class GameTimerDisplay;
class PrizeMeter;
class ScoreDisplay;

struct HudTopBarOptions {
    std::string clockText = "5:00";                          // shown until the clock is configured
    tivra::Color clockBottom = tivra::Color::Hex(0xdfe7ff);  // the clock's gradient runs from white to this
    // The prize meter's empty track.
    tivra::Color trackTop = tivra::Color::Hex(0x021511);
    tivra::Color trackBottom = tivra::Color::Hex(0x052a22);
};

// What the builder returns, for wiring while the scene is built: components of the panel it made.
struct HudTopBar {
    GameTimerDisplay* timer = nullptr;  // on the panel itself
    ScoreDisplay* score = nullptr;
    PrizeMeter* prizeMeter = nullptr;
};

// Fills `panel` (about 512 x 150 points).
HudTopBar BuildHudTopBar(tivra::Ui panel, const HudTopBarOptions& options = {});

// The prize meter of a top panel: a rounded track with its fill at the left and the prize's amount at the right,
// hidden until the entry has payouts.
struct PrizeMeterBarLook {
    float left = 22, bottom = 14, right = 22, top = 104;  // the meter's insets in its panel
    float trackInset = 2;                                 // the track's inset above and below
    float amountWidth = 130;                              // what the track leaves at its right for the amount
    float radius = 11;
    tivra::Color trackTop = tivra::Color::Hex(0x021511);
    tivra::Color trackBottom = tivra::Color::Hex(0x052a22);
    tivra::Color fill = tivra::Color::Hex(0xffc53d);
    float amountSize = 26;
    tivra::Color amount = tivra::Color::Hex(0x5ee08a);
};

// Builds the meter as a child "PrizeMeter" of `panel`; returns its component, with its fill and amount wired.
PrizeMeter* BuildPrizeMeterBar(tivra::Ui panel, const PrizeMeterBarLook& look = {});

}  // namespace Tivra3PrimeCommon
