#pragma once
// What the draw and the loading know of every hole: its names, category, biome, tees, flags and draw weights.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tivra3PrimeGolf {

struct TeeTuning {
    int32_t par = 4;
    float parTime = 60;
    int32_t seedWeight = 0;  // a tee of weight 0 is never drawn
};

struct FlagTuning {
    int32_t seedWeight = 100;
};

enum class EBiome : int { Classic = 0, Tropical = 1, _NUM = 2 };

// Where an asset lives: its id where it was made, its path inside its bundle, and the bundle.
struct ProtoAssetReference {
    std::string guid;
    std::string assetPath;
    std::string bundleName;
};

class HoleTuning {
public:
    enum class EHoleCategory : int {
        A_Original9 = 0,
        B_Tropical = 1,
        C_Batch3 = 2,
        D_Loose = 3,
        F_Other = 4,
        Z_Special = 5,
        _NUM = 6,
        _INVALID = 7,
    };

    std::string devName;
    std::string fancyName;
    EHoleCategory category = EHoleCategory::A_Original9;
    EBiome biome = EBiome::Classic;
    std::vector<TeeTuning> teeTunings;
    std::vector<FlagTuning> flagTunings;
    std::string hintText;
    int32_t seedWeight = 100;
    std::array<int32_t, 7> parWeight{};

    std::string ToString() const { return "HoleTuning[" + devName + "-" + fancyName + "]"; }
    // Every field of the other tuning, its tee and flag lists as lists of its own.
    void Set(const HoleTuning& other) { *this = other; }
};

class HoleTuningFull : public HoleTuning {
public:
    std::string assetName;
    ProtoAssetReference assetRef;  // the hole's template and the bundle that holds it

    // "golftivra3prime_", "b" for a hole of the tropical biome or "a" otherwise, "_", the asset name in lower case.
    std::string GetTargetBundleName() const;
    // The reference's bundle, the conventional name when the reference names none; likewise its path, the name.
    std::string BundleName() const { return assetRef.bundleName.empty() ? GetTargetBundleName() : assetRef.bundleName; }
    std::string AssetPath() const { return assetRef.assetPath.empty() ? assetName : assetRef.assetPath; }
};

class CourseTuningLibrary {
public:
    std::vector<HoleTuningFull> allHoles;
    std::string startScreenHoleName;

    // The first hole whose asset name equals the name, ignoring case; nullptr when none does.
    const HoleTuningFull* GetTuningByName(const std::string& holeName) const;
};

bool EqualsIgnoreCase(const std::string& a, const std::string& b);
std::string ToUpperAscii(std::string text);

}  // namespace Tivra3PrimeGolf
