#include "games/golf/course/biome_tuning.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

const BiomeTuning& BiomeTuningLibrary::GetBiomeTuning(BiomeTuning::EType type) const {
    const size_t index = size_t(type);
    return index < biomeTunings.size() ? biomeTunings[index] : biomeTunings.front();
}

BiomeTuning::EType BiomeTypeOf(EBiome biome) {
    return biome == EBiome::Tropical ? BiomeTuning::EType::BTropical : BiomeTuning::EType::AClassic;
}

const BiomeTuningLibrary& GameBiomes() {
    static const BiomeTuningLibrary kLibrary = [] {
        BiomeTuningLibrary library;
        BiomeTuning classic;
        classic.name = "Classic";
        classic.type = BiomeTuning::EType::AClassic;
        // The classic course's outermost paint is deep rough, still in play.
        classic.surfaceTypeMapping = {ESurfaceType::Dirt,   ESurfaceType::Sand,     ESurfaceType::Green,
                                      ESurfaceType::Fringe, ESurfaceType::Fairway,  ESurfaceType::LightRough,
                                      ESurfaceType::Rough,  ESurfaceType::DeepRough};
        classic.environmentPrefabRef = "Environment_Classic";
        // Parkland light: the sky's blue from above, the earth's warmth bounced from below.
        classic.ambientMode = BiomeTuning::EAmbientMode::Gradient;
        classic.biomeAmbientAudio = "ambient_meadow";
        library.biomeTunings.push_back(classic);

        BiomeTuning tropical;
        tropical.name = "Tropical";
        tropical.type = BiomeTuning::EType::BTropical;
        // Bare ground on the islands is rock, and past the last grass the ball is out of bounds.
        tropical.surfaceTypeMapping = {ESurfaceType::Rock,   ESurfaceType::Sand,       ESurfaceType::Green,
                                       ESurfaceType::Fringe, ESurfaceType::Fairway,    ESurfaceType::LightRough,
                                       ESurfaceType::Rough,  ESurfaceType::OutOfBounds};
        tropical.environmentPrefabRef = "Environment_Tropical";
        tropical.ambientColor = Color::Hex(0xcfe8ff);
        tropical.groundColor = Color::Hex(0x6a5a3c);
        tropical.skyTop = Color::Hex(0x1f9fe0);
        tropical.skyHorizon = Color::Hex(0xfff2d0);
        tropical.waterColor = Color::Hex(0x2cc6c9, 0.8f);
        tropical.fogColor = Color::Hex(0xf3ead0);
        tropical.fogStartDistance = 260;
        tropical.fogEndDistance = 1000;
        // The islands under an even, bright light from sand and sea, with a sea haze that closes in past a few
        // hundred metres (a tenth at 260 m, four fifths at 1000 m).
        tropical.ambientMode = BiomeTuning::EAmbientMode::Flat;
        tropical.fogMode = BiomeTuning::EFogMode::ExponentialSquared;
        tropical.fogDensity = 0.0013f;
        tropical.biomeAmbientAudio = "ambient_surf";
        library.biomeTunings.push_back(tropical);
        return library;
    }();
    return kLibrary;
}

}  // namespace Tivra3PrimeGolf
