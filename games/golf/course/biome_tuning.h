#pragma once
// The settings a hole is played in: the classic course or the tropical one. A biome names its scenery, the sky,
// light and fog it is drawn under, its ambient sound, and the surface each of the ground's eight paint layers is.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/golf/course/hole_tuning.h"
#include "games/golf/course/surface_type.h"
#include "games/golf/course/terrain_field.h"

namespace Tivra3PrimeGolf {

class BiomeTuning {
public:
    enum class EType : int { AClassic = 0, BTropical = 1, _NUM = 2, _INVALID = 3 };

    std::string name;
    EType type = EType::AClassic;
    std::array<ESurfaceType, kLayerCount> surfaceTypeMapping{
        ESurfaceType::Dirt,    ESurfaceType::Sand,       ESurfaceType::Green, ESurfaceType::Fringe,
        ESurfaceType::Fairway, ESurfaceType::LightRough, ESurfaceType::Rough, ESurfaceType::OutOfBounds};
    bool disableHoleWaterPlanes = false;
    std::string environmentPrefabRef;  // the scenery drawn round the hole
    // The ambient light: one flat colour from every side, or a gradient from the sky's colour above to the
    // ground's below.
    enum class EAmbientMode : int { Flat = 0, Gradient = 1 };
    EAmbientMode ambientMode = EAmbientMode::Flat;
    tivra::Color ambientColor = tivra::Color::Hex(0xbcd3ff);
    tivra::Color groundColor = tivra::Color::Hex(0x5a4a3c);
    tivra::Color skyTop = tivra::Color::Hex(0x3d7fd0);
    tivra::Color skyHorizon = tivra::Color::Hex(0xd8ecff);
    tivra::Color waterColor = tivra::Color::Hex(0x2f7fb8, 0.82f);
    bool hasFog = true;
    // Linear fog between the two distances, or exponential (squared) fog by its density per metre.
    enum class EFogMode : int { Linear = 0, Exponential = 1, ExponentialSquared = 2 };
    EFogMode fogMode = EFogMode::Linear;
    float fogDensity = 0;
    tivra::Color fogColor = tivra::Color::Hex(0xcfe4f7);
    float fogStartDistance = 220, fogEndDistance = 900;
    std::string biomeAmbientAudio;  // a looping sound; empty: none
};

class BiomeTuningLibrary {
public:
    std::vector<BiomeTuning> biomeTunings;  // by BiomeTuning::EType

    // The entry of the biome; the classic one for a type the library has no entry of.
    const BiomeTuning& GetBiomeTuning(BiomeTuning::EType type) const;
};

BiomeTuning::EType BiomeTypeOf(EBiome biome);
// The game's two biomes.
const BiomeTuningLibrary& GameBiomes();

}  // namespace Tivra3PrimeGolf
