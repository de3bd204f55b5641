#pragma once
// How the game's holes are authored: a few lines of numbers each (the line of play, the green, tees, pins, bunkers,
// ponds, trees, a cart path), from which the hole's height field, its paint, its boundary loop, colliders and
// markers are made when the course is loaded. Everything is IEEE arithmetic and the exact functions, so every
// processor makes the same ground to the bit.

#include <string>
#include <vector>

#include "games/golf/course/hole.h"

namespace Tivra3PrimeGolf {

struct BlueprintTee {
    Vec2 position;
    int32_t par = 4;
    float parTime = 60;
};

struct BlueprintPond {
    Vec2 centre;
    Vec2 radii;  // x and z
};

struct BlueprintCircle {
    Vec2 centre;
    float radius = 5;
};

// A target of a fixed set, and a spot a schedule may fill (its kinds as bits by target type, and its group).
struct BlueprintTarget {
    Vec2 at;
    ETargetType type = ETargetType::Bounce1;
};
struct BlueprintTargetSpot {
    Vec2 at;
    uint32_t validTypes = 0xfff;
    int group = 0;
};

struct HoleBlueprint {
    std::string assetName;
    std::string fancyName;
    HoleTuning::EHoleCategory category = HoleTuning::EHoleCategory::A_Original9;
    EBiome biome = EBiome::Classic;
    std::string hintText;
    std::vector<Vec2> centreline;  // from behind the back tee to the green's centre
    float fairwayHalfWidth = 18;
    std::vector<BlueprintTee> tees;
    Vec2 green;
    float greenRadius = 14;
    Vec2 greenTilt{0.01f, 0.005f};  // rise per metre along x and z
    std::vector<Vec2> pinOffsets;   // from the green's centre
    std::vector<BlueprintCircle> bunkers;
    std::vector<BlueprintPond> ponds;
    std::vector<Vec2> cartPath;  // empty: none
    float hills = 1.2f;          // height of the rolling ground away from the fairway
    float phase = 0;             // where the hills fall
    int treeEvery = 26;          // metres between trees along each side of the rough (0: none)
    std::vector<Vec2> extraTrees;
    int32_t seedWeight = 100;
    bool rain = false;  // played under rain
    // Range targets. Left empty, the sets and the spots are laid along the line of play from the back tee.
    ETargetGenerationMode targetMode = ETargetGenerationMode::PickFixedSet;
    std::vector<std::vector<BlueprintTarget>> targetSets;
    std::vector<BlueprintTargetSpot> targetSpots;
};

// The paint layers, as a biome maps them to surfaces.
constexpr int kLayerDirtOrRock = 0, kLayerSand = 1, kLayerGreen = 2, kLayerFringe = 3, kLayerFairway = 4,
              kLayerLightRough = 5, kLayerRough = 6, kLayerDeep = 7;

std::array<ESurfaceType, kLayerCount> BiomeSurfaceMapping(EBiome biome);
HoleTuningFull TuningOf(const HoleBlueprint& blueprint);
HoleLayout BuildHoleLayout(const HoleBlueprint& blueprint);
// Makes the heights and paint of these holes ahead, on a thread of its own, for their layouts to take when they are
// built; what is laid out is the same either way.
void MakeGroundsAhead(const std::vector<const HoleBlueprint*>& blueprints);

}  // namespace Tivra3PrimeGolf
