/*
 * Holds the words of the help pages and pro tips and builds the picture that goes with each. A
 * picture is a set of named pieces under `art` plus a three-second clip whose tracks find those
 * pieces by name, so a piece and its tracks must be renamed together. Words and picture are tied
 * only by index: the position in the array is the case number in the matching build function. The
 * scene builder then names the clip, makes it loop and puts an animator on the same `art`, so
 * poses have to join up from 3 s back to 0.
 */
#include "games/hiddenobject/scene/help_pages.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;
using Prop = tivra::AnimatedProperty;

namespace {

// The order matters: BuildHelpPicture draws entry 0 as case 0 and so on, with the last entry, 3,
// in its default branch. An entry added or moved here needs the same change there.
const HelpPage kPages[] = {
    {"MATCH THE STRIP", "The strip below shows what to find. Tap one on the sea floor to catch it.", "help_find.mp4"},
    {"WATCH YOUR TAPS", "A wrong tap costs seconds on the clock, charged as they reach it.", "help_wrong.mp4"},
    {"OPEN THE CLAMS",
     "Tap clams, chests and jars to open them. What comes out may float away in a bubble: catch it for extra points.",
     "help_props.mp4"},
    {"POWER-UPS", "Grog triples your points, the rusted clock stops time and the goggles make every object sparkle.",
     "help_powerups.mp4"},
};

// Matched by position to BuildProTipPicture, where tip 2 is the default branch.
const HelpPage kTips[] = {
    {"LOOK CLOSER", "Hold a finger still to zoom in towards it, drag to look around, and let go to zoom back.",
     "tip_closer.mp4"},
    {"MORE OF THE SAME", "Found a goal already? Another of its kind still scores, a little less each time.",
     "tip_repeat.mp4"},
    {"BUBBLES", "An object carried off in a bubble scores extra, but it floats away fast.", "tip_bubbles.mp4"},
};

// Builds a curve from pairs of seconds and value. The pairs are passed on in the order given,
// without sorting, so they should be listed by rising time.
tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// `at` is an offset from the parent's middle, and `name` is what the clip's tracks look up. The
// picture takes no touches, so it cannot block a control of the page.
void Piece(Ui parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size) {
    Ui p = parent.Child(name);
    p.At({0.5f, 0.5f}, at, size);
    p.Picture(ArtLibrary::Ui(sprite), "Face")->raycastTarget = false;
}

}  // namespace

// Has to run before a page's own pieces are added, so that they lie over the sand. At 412 by 228
// the sand leaves 4 points free on each side of the 420 by 236 clip.
void BuildHelpGround(Ui art) {
    Ui sand = art.Child("Sand");
    sand.At({0.5f, 0.5f}, {0, 0}, {412, 228});
    sand.Box({.top = Color::Hex(0xe6cf98), .bottom = Color::Hex(0xc9ac72), .radius = 18})->raycastTarget = false;
    Piece(art, "Rock", "prop_rock", {-160, 40}, {90, 60});
    Piece(art, "Kelp", "prop_kelp", {170, 50}, {50, 110});
    Piece(art, "Coral", "prop_coral_red", {120, -60}, {80, 88});
}

// Counted from the array, so a new entry shows up in the pager without a second number to change.
int HelpPageCount() {
    return int(sizeof(kPages) / sizeof(kPages[0]));
}

// An index out of range gives the nearest page: -1 gives page 0 and 9 gives page 3. The build
// functions do not clamp, so pass them an index within the count to keep words and picture
// together.
const HelpPage& HelpPageAt(int page) {
    return kPages[std::clamp(page, 0, HelpPageCount() - 1)];
}

int ProTipCount() {
    return int(sizeof(kTips) / sizeof(kTips[0]));
}

const HelpPage& ProTipAt(int tip) {
    return kTips[std::clamp(tip, 0, ProTipCount() - 1)];
}

// Adds its pieces to `art` without clearing it, so it expects an `art` that has no picture yet.
// The returned clip has neither a name nor looping set; the caller decides both.
tivra::AnimationClip BuildProTipPicture(Ui art, int tip) {
    BuildHelpGround(art);
    tivra::AnimationClip clip;
    clip.length = 3;
    switch (tip) {
        case 0: {
            // A finger held still: the view swells towards it, and shrinks back when it lets go.
            Ui view = art.Child("View");
            // A group as large as the clip, so that one pair of scale tracks swells the compass
            // and the crab together. The finger's ring and the sand hang on `art` and keep their
            // size.
            view.At({0.5f, 0.5f}, {0, 0}, {420, 236});
            Piece(view, "Compass", "obj_compass", {-30, 10}, {60, 60});
            Piece(view, "Crab", "obj_crab", {70, -40}, {64, 44});
            Piece(art, "Finger", "ui_ring", {-30, 10}, {70, 70});
            // The ring is fully there from 0.4 s, before the view starts to swell at 0.6 s. It
            // starts to go at 2.2 s and the view follows at 2.3 s, so the zoom reads as caused by
            // the finger. ScaleX and ScaleY share their keys to keep the proportions.
            clip.Track("Finger", Prop::ScaleX, Keys({{0.2f, 0}, {0.4f, 1}, {2.2f, 1}, {2.4f, 0}}))
                .Track("Finger", Prop::ScaleY, Keys({{0.2f, 0}, {0.4f, 1}, {2.2f, 1}, {2.4f, 0}}))
                .Track("View", Prop::ScaleX, Keys({{0.6f, 1}, {1.4f, 1.6f}, {2.3f, 1.6f}, {2.9f, 1}}))
                .Track("View", Prop::ScaleY, Keys({{0.6f, 1}, {1.4f, 1.6f}, {2.3f, 1.6f}, {2.9f, 1}}));
            break;
        }
        case 1: {
            // Two crabs: the first caught for full points, the second for fewer.
            Piece(art, "Crab1", "obj_crab", {-70, 20}, {80, 56});
            Piece(art, "Crab2", "obj_crab", {70, 10}, {80, 56});
            Piece(art, "Ring1", "ui_ring", {-70, 20}, {96, 96});
            Piece(art, "Ring2", "ui_ring", {70, 10}, {96, 96});
            // The second catch repeats the first 1.2 s later: the rings peak at 0.5 and 1.7 s, and
            // the crabs start to shrink at 0.6 and 1.8 s. Both crabs grow back between 2.9 and 3
            // s, ready for the next loop.
            clip.Track("Ring1", Prop::ScaleX, Keys({{0.3f, 0}, {0.5f, 1.2f}, {0.8f, 0}}))
                .Track("Ring1", Prop::ScaleY, Keys({{0.3f, 0}, {0.5f, 1.2f}, {0.8f, 0}}))
                .Track("Crab1", Prop::ScaleX, Keys({{0.6f, 1}, {1.1f, 0}, {2.9f, 0}, {3, 1}}))
                .Track("Crab1", Prop::ScaleY, Keys({{0.6f, 1}, {1.1f, 0}, {2.9f, 0}, {3, 1}}))
                .Track("Ring2", Prop::ScaleX, Keys({{1.5f, 0}, {1.7f, 1.2f}, {2.0f, 0}}))
                .Track("Ring2", Prop::ScaleY, Keys({{1.5f, 0}, {1.7f, 1.2f}, {2.0f, 0}}))
                .Track("Crab2", Prop::ScaleX, Keys({{1.8f, 1}, {2.3f, 0}, {2.9f, 0}, {3, 1}}))
                .Track("Crab2", Prop::ScaleY, Keys({{1.8f, 1}, {2.3f, 0}, {2.9f, 0}, {3, 1}}));
            break;
        }
        default: {
            // A bubble carries a ruby up and away unless it is caught on the way.
            const float heights[3] = {-60, -10, 40};
            // The rise is three still rubies at growing heights, shown one after another by
            // switching them on and off, not one ruby that moves.
            for (int i = 0; i < 3; ++i) {
                const std::string name = "Ruby" + std::to_string(i);
                Piece(art, name, "bonus_ruby", {float(i) * 14, heights[i]}, {50, 50});
                Piece(art, name + "/Bubble", "fx_bubble", {0, 0}, {78, 78});
                // Ruby0 shows from 0 to 0.45 s, Ruby1 from 0.45 to 0.9 s, and Ruby2 from 0.9 s
                // until 2.3 s, long enough to be caught.
                const float from = 0.45f * float(i), to = i < 2 ? from + 0.45f : 2.3f;
                // Keys 0.01 s apart make the change a near step rather than a slow ramp.
                clip.Track(name, Prop::Active, Keys({{0, 0}, {from, 0}, {from + 0.01f, 1}, {to, 1}, {to + 0.01f, 0}}));
            }
            // Stands on Ruby2, whose place is 2 * 14 = 28 across and 40 up; move the two together.
            Piece(art, "Ring", "ui_ring", {28, 40}, {96, 96});
            // The ring peaks at 1.6 s, just as Ruby2 begins to swell. Ruby2 reaches zero size at
            // 2.3 s, when its Active track also switches it off.
            clip.Track("Ring", Prop::ScaleX, Keys({{1.4f, 0}, {1.6f, 1.2f}, {1.9f, 0}}))
                .Track("Ring", Prop::ScaleY, Keys({{1.4f, 0}, {1.6f, 1.2f}, {1.9f, 0}}))
                .Track("Ruby2", Prop::ScaleX, Keys({{1.6f, 1}, {1.9f, 1.3f}, {2.3f, 0}}))
                .Track("Ruby2", Prop::ScaleY, Keys({{1.6f, 1}, {1.9f, 1.3f}, {2.3f, 0}}));
            break;
        }
    }
    return clip;
}

// Follows the same rules as BuildProTipPicture: pieces first, then tracks by name, with the name
// and looping left to the caller.
tivra::AnimationClip BuildHelpPicture(Ui art, int page) {
    BuildHelpGround(art);
    tivra::AnimationClip clip;
    clip.length = 3;
    switch (page) {
        case 0: {
            // A goal tapped on the floor is caught, and its icon in the strip lights.
            Ui strip = art.Child("Strip");
            // Anchored to the bottom edge of `art`, 8 points up, unlike the pieces, which are
            // placed from the middle.
            strip.At({0.5f, 0}, {0, 8}, {260, 70});
            strip.Box({.top = Color::Hex(0x1b5e8a), .bottom = Color::Hex(0x0b2f4f), .radius = 16})->raycastTarget =
                false;
            Piece(strip, "Goal1", "obj_anchor", {-80, 0}, {56, 56});
            Piece(strip, "Goal2", "obj_key", {0, 0}, {56, 56});
            Piece(strip, "Goal3", "obj_conch", {80, 0}, {56, 56});
            Piece(art, "Anchor", "obj_anchor", {-40, 50}, {70, 76});
            Piece(art, "Ring", "ui_ring", {-40, 50}, {90, 90});
            // Timed as a chain: the ring peaks at 0.6 s, the anchor shrinks from 0.8 to 1.5 s, and
            // only then does the strip's icon swell. That icon is a child of the strip, so its
            // track needs the path "Strip/Goal1".
            clip.Track("Ring", Prop::ScaleX, Keys({{0.4f, 0}, {0.6f, 1.2f}, {0.9f, 0}}))
                .Track("Ring", Prop::ScaleY, Keys({{0.4f, 0}, {0.6f, 1.2f}, {0.9f, 0}}))
                .Track("Anchor", Prop::ScaleX, Keys({{0.8f, 1}, {1.5f, 0.4f}, {2.9f, 0.4f}, {3, 1}}))
                .Track("Anchor", Prop::ScaleY, Keys({{0.8f, 1}, {1.5f, 0.4f}, {2.9f, 0.4f}, {3, 1}}))
                .Track("Strip/Goal1", Prop::ScaleX, Keys({{1.5f, 1}, {1.7f, 1.3f}, {1.9f, 1}}))
                .Track("Strip/Goal1", Prop::ScaleY, Keys({{1.5f, 1}, {1.7f, 1.3f}, {1.9f, 1}}));
            break;
        }
        case 1: {
            // A wrong tap: the ring, the boot's wince and the seconds it costs.
            Piece(art, "Boot", "obj_boot", {0, 20}, {80, 86});
            Piece(art, "Ring", "ui_ring", {0, 20}, {100, 100});
            Piece(art, "Minus", "ui_minus_seconds", {60, 60}, {120, 56});
            // The boot starts to rock and the lost seconds start to grow at 0.5 s, the moment the
            // ring is largest. The swings fade from 12 degrees to 8 and end at 0, so the boot
            // stands straight when the clip loops.
            clip.Track("Ring", Prop::ScaleX, Keys({{0.3f, 0}, {0.5f, 1.2f}, {0.8f, 0}}))
                .Track("Ring", Prop::ScaleY, Keys({{0.3f, 0}, {0.5f, 1.2f}, {0.8f, 0}}))
                .Track("Boot", Prop::RotationZ,
                       Keys({{0.5f, 0}, {0.6f, -12}, {0.7f, 12}, {0.8f, -10}, {0.9f, 8}, {1.0f, 0}}))
                .Track("Minus", Prop::ScaleX, Keys({{0.5f, 0}, {0.7f, 1.2f}, {0.9f, 1}, {1.8f, 1}, {2.0f, 0}}))
                .Track("Minus", Prop::ScaleY, Keys({{0.5f, 0}, {0.7f, 1.2f}, {0.9f, 1}, {1.8f, 1}, {2.0f, 0}}));
            break;
        }
        case 2: {
            // A clam opens and lets out a pearl in a bubble.
            Piece(art, "Closed", "prop_clam_closed", {0, -30}, {130, 96});
            Piece(art, "Open", "prop_clam_open", {0, -22}, {130, 118});
            Piece(art, "Pearl", "bonus_pearl", {0, -20}, {54, 54});
            Piece(art, "Pearl/Bubble", "fx_bubble", {0, 0}, {80, 80});
            // The two clams swap at 0.7 s and swap back at 2.9 s with mirrored keys. Change the
            // times in both tracks together, or both clams or neither will show. The pearl appears
            // at 0.8 s, after the opening, and is gone by 2.5 s, before the clam closes.
            clip.Track("Closed", Prop::Active, Keys({{0, 1}, {0.69f, 1}, {0.7f, 0}, {2.89f, 0}, {2.9f, 1}}))
                .Track("Open", Prop::Active, Keys({{0, 0}, {0.69f, 0}, {0.7f, 1}, {2.89f, 1}, {2.9f, 0}}))
                .Track("Pearl", Prop::Active, Keys({{0, 0}, {0.79f, 0}, {0.8f, 1}, {2.49f, 1}, {2.5f, 0}}))
                .Track("Pearl", Prop::ScaleX, Keys({{0.8f, 0.3f}, {1.2f, 1.2f}, {1.6f, 1}, {2.4f, 1.1f}}))
                .Track("Pearl", Prop::ScaleY, Keys({{0.8f, 0.3f}, {1.2f, 1.2f}, {1.6f, 1}, {2.4f, 1.1f}}));
            break;
        }
        default: {
            // The three power-ups, each in turn.
            Piece(art, "Grog", "powerup_grog", {-130, 0}, {80, 96});
            Piece(art, "Clock", "powerup_clock", {0, 0}, {88, 88});
            Piece(art, "Goggles", "powerup_goggles", {130, 0}, {110, 74});
            // Each swell lasts 0.6 s and they start 0.9 s apart: 0.2 to 0.8, 1.1 to 1.7 and 2.0 to
            // 2.6 s, so no two overlap. Spelling out std::pair turns names of different lengths
            // into one element type, which the braced list needs.
            for (auto [name, at] : {std::pair{"Grog", 0.2f}, std::pair{"Clock", 1.1f}, std::pair{"Goggles", 2.0f}}) {
                clip.Track(name, Prop::ScaleX, Keys({{at, 1}, {at + 0.25f, 1.35f}, {at + 0.6f, 1}}))
                    .Track(name, Prop::ScaleY, Keys({{at, 1}, {at + 0.25f, 1.35f}, {at + 0.6f, 1}}));
            }
            break;
        }
    }
    return clip;
}

}  // namespace Tivra3PrimeHiddenObject
