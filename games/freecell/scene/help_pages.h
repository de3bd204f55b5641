#pragma once
// The pages of the rules: each a title, a few lines and a picture made of the game's own cards that plays the move
// it teaches. The scene puts them in the help pager; the build draws each picture's clip into a video.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeSolitaireFreecell {

class HelpClip;

// A card of a picture: a card value (0 .. 51), -1 a locked cell, -2 an open slot; where it lies in the picture.
struct HelpCard {
    int value;
    tivra::Vec2 at;
};

// A move of a picture's clip: a piece from where it is to another place, starting that far into the loop.
struct ClipMove {
    int piece;  // index into the page's cards
    float start;
    tivra::Vec2 to;
    float duration = 0.55f;
    float alphaTo = 1;
    float scaleTo = 1;
    tivra::Ease ease = tivra::Ease::InOutCubic;
    bool lock = false;  // the move is the lock's of a locked cell: it opens
};

// A clock in a picture: it runs down as the loop plays, stops when the last card lands, and then shows the time
// bonus its seconds left are worth.
struct HelpClock {
    tivra::Vec2 at;
    float fromSeconds = 90;       // what it shows as the loop starts
    float secondsPerTick = 0.1f;  // loop seconds a second of the clock takes
    float stops = 1;              // loop seconds
    int bonusPerSecond = 6;       // the deal's default rate
};

struct HelpPage {
    std::string title;
    std::string text;
    std::vector<HelpCard> cards;
    std::vector<ClipMove> moves;
    float loop = 3;
    std::string video;  // the build's clip of the picture
    std::optional<HelpClock> clock = std::nullopt;
};

// The picture area of a page, in points: the size of its clip.
constexpr tivra::Vec2 kHelpPictureSize{410, 310};

// The pages of a game mode: 0 standard, 1 daily, 2 turbo. Their pictures are the same in every mode but Turbo's
// home page, which shows the Twos going home with the Aces.
std::vector<HelpPage> HelpPagesFor(int mode);
// Every page whose clip the build draws, each clip once.
std::vector<HelpPage> PagesWithClips();

// Lays the page's cards into `picture` and gives it the clip that moves them.
HelpClip* BuildHelpPicture(tivra::Ui picture, const HelpPage& page);

}  // namespace Tivra3PrimeSolitaireFreecell
