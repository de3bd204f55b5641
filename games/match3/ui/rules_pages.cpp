#include "games/match3/ui/rules_pages.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;
using Prop = tivra::AnimatedProperty;

namespace {

const char* const kPlainRows[] = {"01230", "20314", "11021", "34102"};
const char* const kSpecialRows[] = {"0P120", "3S214", "1R302", "2H410"};
const char* const kGoldRows[] = {"0B1B2", "B2331", "14B02", "2011B"};
const char* const kWrapRows[] = {"012", "201", "120"};

std::vector<const char*> Rows(const char* const (&rows)[4]) {
    return {rows[0], rows[1], rows[2], rows[3]};
}

// Dragging the middle gem of the third row down lines up three of one colour.
RulesPage Swap(const char* title, const char* text) {
    return {title, text, Rows(kPlainRows), "rules_swap", 2, 2, 2, {{0, 2}, {1, 2}, {2, 2}}};
}

// Dragging the gem under the gap between two gold panels up lines up three of the panels' colour, and both clear.
RulesPage Gold(const char* title, const char* text) {
    return {title, text, Rows(kGoldRows), "rules_gold", 2, 1, 0, {{1, 0}, {2, 0}, {3, 0}}};
}

RulesPage Specials(const char* title, const char* text) {
    return {title, text, Rows(kSpecialRows), "rules_specials"};
}

RulesPage Wrap(const char* title, const char* text) {
    return {title, text, {kWrapRows[0], kWrapRows[1], kWrapRows[2]}, "rules_wrap"};
}

const RulesPage kSwap =
    Swap("Swap to match", "Drag a gem onto a neighbour to swap them. Three or more in a row clear and score.");
const RulesPage kSpecials =
    Specials("Special gems",
             "Match four or more in a row, an L or a T to make special gems that clear rows, columns and areas.");
const RulesPage kCascades = {"Cascades",
                             "Gems fall into the gaps. Matches made by falling gems score more with every step of the "
                             "cascade.",
                             {"01203", "2.314", "1..21", "34102"},
                             "rules_cascades"};
const RulesPage kLevelUp = {
    "Level up",
    "Fill the level bar with points to clear the board and go up a level. Higher levels score more.",
    {"33333", "02140", "14203", "20314"},
    "rules_level_up",
    -1,
    -1,
    0,
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}};
const RulesPage kTarget =
    Swap("Reach the target", "Today's target level is shown at the start. Reach it before the clock runs out.");
const RulesPage kClock =
    Swap("Race the clock", "Big scores add seconds to the clock, up to its limit. Keep matching to keep playing.");
const RulesPage kGoldPanels =
    Gold("Gold panels", "Match gems on gold panels to clear them. Clear them all to go up a level.");
const RulesPage kPartyTime = Specials(
    "Party time",
    "Fill the powerup meter, then double tap a gem to upgrade it. Clearing the gold panels starts party time: points "
    "multiply.");
const RulesPage kShrink =
    Gold("Shrink the board", "Gold panels appear over time. Clear them to shrink the board; too many make it grow.");
const RulesPage kWrapAround = Wrap(
    "Wrap around", "Clear the smallest board to wrap to the next level on the largest board. Every wrap scores more.");
const RulesPage kScore =
    Swap("Score points", "Every match scores. Bigger matches, special gems and cascades score the most.");
const RulesPage kCombos = {"Combos",
                           "Swap two special gems together to set off a combined blast for a big combo score.",
                           {"0PS20", "3R214", "1H302", "21410"},
                           "rules_combos",
                           1,
                           0,
                           3,
                           {{1, 0}, {2, 0}}};
const RulesPage kBest =
    Swap("Beat your best", "Your final score counts for the tournament. Hints cost points; use them wisely.");
const RulesPage kClearPanels = Gold(
    "Clear gold panels", "Clearing every gold panel is an instant level up, and every level multiplies your points.");
const RulesPage kWrapForMore = Wrap("Wrap for more", "Every board wrap increases all the points you earn afterwards.");
const RulesPage kTargetScore = {
    "Hit the target",
    "Reaching today's target level ends the game with 50,000 points, whatever you had scored before it.",
    kLevelUp.rows,
    kLevelUp.clip,
    kLevelUp.moveColumn,
    kLevelUp.moveRow,
    kLevelUp.moveDirection,
    kLevelUp.clears};
const RulesPage kMoreTime =
    Swap("Buy more time",
         "Good, very good and excellent moves add seconds to the clock: the longer you last, the more "
         "you score.");

// A curve through (time, value) keys that eases in and out of each.
tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

std::string PiecePath(int column, int row) {
    return "Board/Cell_" + std::to_string(column) + "_" + std::to_string(row) + "/Piece";
}

void Scale(tivra::AnimationClip& clip, const std::string& path, std::initializer_list<std::pair<float, float>> keys) {
    clip.Track(path, Prop::ScaleX, Keys(keys)).Track(path, Prop::ScaleY, Keys(keys));
}

}  // namespace

const std::vector<const RulesPage*>& RulesPageSets::Choose(bool wrapping, bool legacy, int mode) const {
    if (wrapping) {
        return pagesWrapping;
    }
    if (legacy) {
        return mode == 1 ? pagesLegacyDaily : mode == 2 ? pagesLegacyTurbo : pagesLegacyGameplay;
    }
    return mode == 2 ? pagesDefaultTurbo : pagesDefault;
}

const RulesPageSets& HowToPlayPageSets() {
    static const RulesPageSets kSets{.pagesDefault = {&kSwap, &kGoldPanels, &kPartyTime},
                                     .pagesDefaultTurbo = {&kSwap, &kGoldPanels, &kClock},
                                     .pagesWrapping = {&kSwap, &kShrink, &kWrapAround},
                                     .pagesLegacyGameplay = {&kSwap, &kSpecials, &kLevelUp},
                                     .pagesLegacyDaily = {&kSwap, &kTarget, &kSpecials},
                                     .pagesLegacyTurbo = {&kSwap, &kClock, &kCascades}};
    return kSets;
}

const RulesPageSets& HowToWinPageSets() {
    static const RulesPageSets kSets{.pagesDefault = {&kScore, &kClearPanels, &kBest},
                                     .pagesDefaultTurbo = {&kScore, &kClearPanels, &kMoreTime},
                                     .pagesWrapping = {&kScore, &kWrapForMore, &kBest},
                                     .pagesLegacyGameplay = {&kScore, &kCombos, &kBest},
                                     .pagesLegacyDaily = {&kScore, &kTargetScore, &kBest},
                                     .pagesLegacyTurbo = {&kScore, &kMoreTime, &kBest}};
    return kSets;
}

std::vector<const RulesPage*> HowToPlayPages(bool wrapping, bool legacy, int mode) {
    return HowToPlayPageSets().Choose(wrapping, legacy, mode);
}

std::vector<const RulesPage*> HowToWinPages(bool wrapping, bool legacy, int mode) {
    return HowToWinPageSets().Choose(wrapping, legacy, mode);
}

std::vector<const RulesPage*> PagesWithClips() {
    return {&kSwap, &kSpecials, &kCascades, &kLevelUp, &kGoldPanels, &kWrapAround, &kCombos};
}

std::string RulesClipFile(const RulesPage& page, const std::string& gemPrefix) {
    return std::string(page.clip) + (gemPrefix == "gem_spc_" ? "_spc" : "_jwl") + ".mp4";
}

tivra::AnimationClip BuildRulesPicture(Ui area, const RulesPage& page, const std::string& gemPrefix) {
    const int rows = int(page.rows.size());
    const int columns = rows ? int(std::string(page.rows[0]).size()) : 0;
    const float cell = std::min(380.0f / float(std::max(1, columns)), 220.0f / float(std::max(1, rows)));
    Ui board = area.Child("Board");
    board.At({0.5f, 0.5f}, {0, 0}, {cell * float(columns) + 16, cell * float(rows) + 16});
    // No frame of its own: the page frames the picture and its clip once, in `kRulesSlab`, and the clip turns the
    // board inside it.
    board.Box({.top = Color::Clear(), .bottom = Color::Clear(), .radius = 16});
    auto at = [&](int c, int r) {
        return Vec2{(float(c) - float(columns - 1) / 2) * cell, (float(rows - 1) / 2 - float(r)) * cell};
    };
    std::vector<std::pair<int, int>> specials;
    std::vector<std::pair<int, int>> gaps;
    for (int r = 0; r < rows; ++r) {
        const std::string line = page.rows[size_t(r)];
        for (int c = 0; c < columns && c < int(line.size()); ++c) {
            const char k = line[size_t(c)];
            Ui spot = board.Child("Cell_" + std::to_string(c) + "_" + std::to_string(r));
            spot.At({0.5f, 0.5f}, at(c, r), {cell * 0.9f, cell * 0.9f});
            Ui piece = spot.Child("Piece");
            piece.Rect().Stretch();
            auto draw = [&piece](const std::string& picture, const char* name) {
                piece.Picture(ArtLibrary::Ui(picture), name)->raycastTarget = false;
            };
            if (k >= '0' && k <= '6') {
                draw(gemPrefix + std::string(1, k), "Picture");
            } else if (k == 'B') {
                draw(gemPrefix + "3", "Gem");
                draw("block_gold", "Picture");
            } else if (k == 'P' || k == 'S' || k == 'R') {
                draw(gemPrefix + (k == 'P' ? "4" : k == 'S' ? "2" : "1"), "Gem");
                draw(k == 'P' ? "overlay_power" : k == 'S' ? "overlay_star" : "overlay_rocket", "Picture");
            } else if (k == 'H') {
                draw("gem_hypercube", "Picture");
            }
            if (k == '.') {
                gaps.push_back({c, r});
            } else if (!(k >= '0' && k <= '6')) {
                specials.push_back({c, r});
            }
            if (c == page.moveColumn && r == page.moveRow) {
                Ui arrow = spot.Child("Arrow");
                arrow.At({0.5f, 0.5f}, {0, 0}, {cell, cell});
                arrow.Picture(ArtLibrary::Ui("hint_arrow"), "Arrow")->raycastTarget = false;
                arrow.Object()->SetLocalRotation(tivra::AngleAxis(float(page.moveDirection) * 90.0f, {0, 0, 1}));
            }
        }
    }

    tivra::AnimationClip clip;
    clip.loop = true;
    if (page.moveColumn >= 0 || !page.clears.empty()) {
        clip.length = 3.4f;
        // The pair that swaps, and where each piece stands once it has.
        const int ac = page.moveColumn, ar = page.moveRow;
        const int bc = ac + (page.moveDirection == 3) - (page.moveDirection == 1);
        const int br = ar + (page.moveDirection == 2) - (page.moveDirection == 0);
        const bool swaps = ac >= 0;
        const Vec2 step = swaps ? at(bc, br) - at(ac, ar) : Vec2{0, 0};
        auto offsetOf = [&](int c, int r) {
            return !swaps ? Vec2{0, 0} : c == ac && r == ar ? step : c == bc && r == br ? -step : Vec2{0, 0};
        };
        if (swaps) {
            for (const auto& [c, r] : {std::pair{ac, ar}, std::pair{bc, br}}) {
                const Vec2 o = offsetOf(c, r);
                clip.Track(PiecePath(c, r), Prop::PositionX, Keys({{0.4f, 0}, {0.8f, o.x}, {2.9f, o.x}, {3.3f, 0}}));
            }
            const std::string arrow = "Board/Cell_" + std::to_string(ac) + "_" + std::to_string(ar) + "/Arrow";
            Scale(clip, arrow, {{0, 1}, {0.2f, 1.25f}, {0.4f, 1}, {0.45f, 0}, {2.9f, 0}, {3.3f, 1}});
        }
        // The cleared pieces pop, then drop into place again from a cell above, growing as they come.
        std::vector<std::pair<int, int>> moved;
        for (const auto& [c, r] : page.clears) {
            // The piece that stands at (c, r) once the pair has swapped.
            const std::pair<int, int> who = swaps && c == bc && r == br   ? std::pair{ac, ar}
                                            : swaps && c == ac && r == ar ? std::pair{bc, br}
                                                                          : std::pair{c, r};
            const float y = offsetOf(who.first, who.second).y;
            const std::string path = PiecePath(who.first, who.second);
            Scale(clip, path, {{0.9f, 1}, {1.05f, 1.25f}, {1.35f, 0}, {1.6f, 0}, {2.0f, 1}});
            clip.Track(
                path, Prop::PositionY,
                Keys({{0.4f, 0}, {0.8f, y}, {1.6f, y}, {1.61f, y + cell * 1.2f}, {2.1f, y}, {2.9f, y}, {3.3f, 0}}));
            moved.push_back(who);
        }
        // The swapped pieces that do not clear move back and forth along Y too.
        if (swaps) {
            for (const auto& who : {std::pair{ac, ar}, std::pair{bc, br}}) {
                if (std::find(moved.begin(), moved.end(), who) == moved.end()) {
                    const float y = offsetOf(who.first, who.second).y;
                    clip.Track(PiecePath(who.first, who.second), Prop::PositionY,
                               Keys({{0.4f, 0}, {0.8f, y}, {2.9f, y}, {3.3f, 0}}));
                }
            }
        }
    } else if (!gaps.empty()) {
        // Every gem over a gap falls as far as the gaps under it, rests, and comes back for the next turn.
        clip.length = 3.2f;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const std::string line = page.rows[size_t(r)];
                if (c >= int(line.size()) || line[size_t(c)] == '.') {
                    continue;
                }
                int below = 0;
                for (int under = r + 1; under < rows; ++under) {
                    below += page.rows[size_t(under)][size_t(c)] == '.';
                }
                if (below == 0) {
                    continue;
                }
                const float d = -cell * float(below), start = 0.5f + 0.06f * float(rows - r);
                clip.Track(PiecePath(c, r), Prop::PositionY,
                           Keys({{start, 0}, {start + 0.3f + 0.1f * float(below), d}, {2.75f, d}, {2.76f, 0}}));
                Scale(clip, PiecePath(c, r), {{2.6f, 1}, {2.75f, 0}, {2.76f, 0}, {3.0f, 1}});
            }
        }
    } else if (!specials.empty()) {
        // Each special gem and block swells in turn.
        float t = 0.4f;
        for (const auto& [c, r] : specials) {
            Scale(clip, PiecePath(c, r), {{t, 1}, {t + 0.2f, 1.3f}, {t + 0.45f, 1}});
            t += 0.45f;
        }
        clip.length = std::max(2.8f, t + 0.6f);
    } else {
        // The board turns over as it shrinks to the next stage and grows back.
        clip.length = 3;
        Scale(clip, "Board", {{0.4f, 1}, {1.2f, 0.55f}, {1.5f, 0.55f}, {2.3f, 1}});
        clip.Track("Board", Prop::RotationZ, Keys({{0.4f, 0}, {2.3f, 360}}));
    }
    return clip;
}

}  // namespace Tivra3PrimeMatch3
