/*
 * Describes each hole of the game as a literal blueprint and serves them by list, by name or as a
 * tuning library. The three Add functions append their groups to one list, which is built on first
 * use and then kept. FindHoleBlueprint searches that list, and MakeCourseTuningLibrary converts it
 * entry by entry. The order of appending is therefore the order of the library's holes, which the
 * course draw follows when it expands a category. A field a blueprint does not set keeps the
 * default of HoleBlueprint.
 */
#include "games/golf/course/course_library.h"

namespace Tivra3PrimeGolf {
namespace {

using Cat = HoleTuning::EHoleCategory;

// Each tee gives its par and then the constant ending in the same number, as in 4 with kParTime4.
// Change the two together.
constexpr float kParTime3 = 45, kParTime4 = 70, kParTime5 = 95, kParTime6 = 120;

// Three pin places as shares of the green's radius: the centre and two spots on opposite sides.
// Both lie less than half a radius out; for a radius of 13 they are (4.55, -3.9) and (-5.2, 3.25),
// about 6 from the centre.
std::vector<Vec2> Pins(float r) {
    return {Vec2(0, 0), Vec2(0.35f * r, -0.3f * r), Vec2(-0.4f * r, 0.25f * r)};
}

// The classic course's five.
void AddClassicHoles(std::vector<HoleBlueprint>& holes) {
    {
        HoleBlueprint h;
        h.assetName = "Meadowbrook";
        h.fancyName = "Meadowbrook";
        h.hintText = "A straight start: keep left of the fairway bunker.";
        // In every hole here the centreline starts a little behind the first tee and ends exactly
        // at the green's centre, so moving a green means moving the last point too.
        h.centreline = {{0, -205}, {0, -100}, {5, 40}, {0, 140}};
        // Where a hole has two tees, the one farther from the green and of higher par comes first.
        h.tees = {{{0, -200}, 4, kParTime4}, {{2, -15}, 3, kParTime3}};
        h.green = {0, 140};
        h.pinOffsets = Pins(h.greenRadius);
        h.bunkers = {{{16, 128}, 6}, {{-16, 150}, 5}, {{-22, 10}, 7}};
        h.cartPath = {{-40, -200}, {-42, -80}, {-38, 60}, {-30, 130}};
        h.phase = 0.4f;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        h.assetName = "WillowBend";
        h.targetMode = ETargetGenerationMode::FullRandomSchedule;
        h.fancyName = "Willow Bend";
        h.hintText = "The dogleg turns right past the pond; the brave line carries it.";
        h.centreline = {{-60, -265}, {-60, -120}, {-40, 20}, {40, 110}, {90, 160}};
        h.tees = {{{-60, -255}, 5, kParTime5}, {{-60, -110}, 4, kParTime4}};
        h.green = {90, 160};
        h.pinOffsets = Pins(h.greenRadius);
        h.ponds = {{{32, 52}, {16, 10}}};
        h.bunkers = {{{78, 175}, 5}, {{104, 146}, 5}};
        h.phase = 1.7f;
        h.rain = true;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        h.assetName = "LongValley";
        h.fancyName = "Long Valley";
        h.hintText = "The longest walk of the course: two big hits and a short one.";
        h.centreline = {{20, -292}, {0, -150}, {-25, 20}, {0, 160}, {15, 240}};
        h.tees = {{{20, -285}, 6, kParTime6}, {{4, -175}, 5, kParTime5}};
        h.green = {15, 240};
        // Must be set before Pins reads it on the next line, or the pins would be spread for the
        // default radius.
        h.greenRadius = 13;
        h.pinOffsets = Pins(h.greenRadius);
        h.bunkers = {{{30, 228}, 5}, {{-2, 252}, 4}, {{12, 60}, 8}};
        h.hills = 1.6f;
        h.phase = 2.9f;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        h.assetName = "BirchHollow";
        h.fancyName = "Birch Hollow";
        h.hintText = "Trees crowd both sides: a straight ball is worth more than a long one.";
        h.centreline = {{30, -175}, {20, -40}, {0, 120}};
        h.tees = {{{30, -168}, 4, kParTime4}, {{14, -45}, 3, kParTime3}};
        h.green = {0, 120};
        h.fairwayHalfWidth = 15;
        h.pinOffsets = Pins(h.greenRadius);
        h.bunkers = {{{-14, 108}, 5}, {{13, 132}, 5}};
        h.treeEvery = 15;
        h.phase = 4.1f;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        h.assetName = "HighRidge";
        h.targetMode = ETargetGenerationMode::FullRandomSchedule;
        h.fancyName = "High Ridge";
        h.hintText = "Uphill all the way to a sloping green.";
        h.centreline = {{-40, -295}, {-30, -210}, {-10, -60}, {20, 140}};
        h.tees = {{{-40, -288}, 5, kParTime5}, {{-30, -205}, 4, kParTime4}};
        h.green = {20, 140};
        // The sloping green of the hint comes from this tilt, so keep the two in step.
        h.greenTilt = {0.02f, 0.015f};
        h.pinOffsets = Pins(h.greenRadius);
        h.bunkers = {{{6, 150}, 5}, {{-10, -90}, 7}};
        h.hills = 2.0f;
        h.phase = 5.3f;
        holes.push_back(h);
    }
}

void AddTropicalHoles(std::vector<HoleBlueprint>& holes) {
    {
        HoleBlueprint h;
        h.assetName = "PalmCove";
        h.fancyName = "Palm Cove";
        // Category and biome are independent fields and a tropical hole sets both: the category is
        // what a course draw selects by, the biome what the hole's setting is chosen by.
        h.category = Cat::B_Tropical;
        h.biome = EBiome::Tropical;
        h.hintText = "The lagoon waits right of the green.";
        h.centreline = {{0, -185}, {10, 0}, {-10, 150}};
        h.tees = {{{0, -178}, 4, kParTime4}, {{6, -22}, 3, kParTime3}};
        h.green = {-10, 150};
        h.pinOffsets = Pins(h.greenRadius);
        h.ponds = {{{38, 95}, {20, 34}}};
        h.bunkers = {{{-26, 160}, 6}};
        h.phase = 0.9f;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        h.assetName = "CoralPoint";
        h.fancyName = "Coral Point";
        h.category = Cat::B_Tropical;
        h.biome = EBiome::Tropical;
        h.hintText = "Long and left to right along the reef.";
        h.centreline = {{-80, -255}, {-40, -80}, {30, 60}, {60, 150}};
        h.tees = {{{-80, -248}, 5, kParTime5}, {{12, 8}, 3, kParTime3}};
        h.green = {60, 150};
        h.pinOffsets = Pins(h.greenRadius);
        h.ponds = {{{-30, 40}, {22, 16}}};
        h.bunkers = {{{72, 138}, 5}, {{44, 162}, 4}};
        h.phase = 3.3f;
        h.rain = true;
        holes.push_back(h);
    }
}

// The third batch's, and the start screen's backdrop.
void AddBatch3AndSpecialHoles(std::vector<HoleBlueprint>& holes) {
    {
        HoleBlueprint h;
        h.assetName = "QuarryRun";
        h.fancyName = "Quarry Run";
        // Only the category is set in this group; the biome stays at the blueprint's default.
        h.category = Cat::C_Batch3;
        h.hintText = "Sand everywhere: pick your line through the pits.";
        h.centreline = {{0, -195}, {-20, -40}, {10, 130}};
        h.tees = {{{0, -190}, 4, kParTime4}};
        h.green = {10, 130};
        h.pinOffsets = Pins(h.greenRadius);
        h.bunkers = {{{-40, -60}, 9}, {{5, 0}, 8}, {{-8, 118}, 5}, {{24, 140}, 5}, {{18, 60}, 7}};
        h.hills = 1.8f;
        h.phase = 2.2f;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        h.assetName = "DuneRoad";
        h.fancyName = "Dune Road";
        h.category = Cat::C_Batch3;
        h.hintText = "A short hole that bites the careless.";
        h.centreline = {{20, -165}, {0, -10}, {-10, 130}};
        h.tees = {{{20, -160}, 4, kParTime4}, {{-2, -15}, 3, kParTime3}};
        h.green = {-10, 130};
        h.pinOffsets = Pins(h.greenRadius);
        h.bunkers = {{{4, 120}, 5}, {{-24, 138}, 5}};
        h.treeEvery = 0;
        h.phase = 3.8f;
        holes.push_back(h);
    }
    {
        HoleBlueprint h;
        // Takes the shared constant instead of a literal, so that the name the tuning library
        // gives for the start screen always matches a hole in it.
        h.assetName = kStartScreenHoleName;
        h.fancyName = "Clubhouse";
        h.category = Cat::Z_Special;
        h.centreline = {{0, -95}, {0, 60}};
        h.tees = {{{0, -88}, 3, kParTime3}};
        h.green = {0, 60};
        // One pin in the middle, where the other holes have the three of Pins.
        h.pinOffsets = {Vec2(0, 0)};
        h.bunkers = {{{14, 52}, 5}};
        h.phase = 1.1f;
        holes.push_back(h);
    }
}

std::vector<HoleBlueprint> MakeBlueprints() {
    std::vector<HoleBlueprint> holes;
    AddClassicHoles(holes);
    AddTropicalHoles(holes);
    AddBatch3AndSpecialHoles(holes);
    return holes;
}

}  // namespace

// The list is built once and never changed afterwards, so references to it and pointers to its
// entries stay good while the program runs.
const std::vector<HoleBlueprint>& AllHoleBlueprints() {
    static const std::vector<HoleBlueprint> kHoles = MakeBlueprints();
    return kHoles;
}

// Goes through the holes in order and returns the first match, pointing into the kept list; the
// caller must not delete it.
const HoleBlueprint* FindHoleBlueprint(const std::string& assetName) {
    for (const HoleBlueprint& hole : AllHoleBlueprints()) {
        if (EqualsIgnoreCase(hole.assetName, assetName)) {
            return &hole;
        }
    }
    return nullptr;
}

// Converts all the blueprints afresh on each call, the start screen's hole included. Specs drawn
// from a library point at its holes, so the caller has to keep the library for as long as it uses
// them.
CourseTuningLibrary MakeCourseTuningLibrary() {
    CourseTuningLibrary library;
    for (const HoleBlueprint& hole : AllHoleBlueprints()) {
        library.allHoles.push_back(TuningOf(hole));
    }
    library.startScreenHoleName = kStartScreenHoleName;
    return library;
}

}  // namespace Tivra3PrimeGolf
