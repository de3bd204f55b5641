#pragma once
// Golf's entry in the catalogue as the loader sees it: the bundles a launch asks for, added to the join record's
// "BUNDLES" before the loader fetches them, and which of those the game makes in its own code. The shared and skin
// content, the biomes' scenery and the holes are built by the program, so the loader counts them loaded and
// fetches only what else the record names (failing the launch, as for any game, on one it cannot get).

#include <string>

#include "framework/content/game_data.h"
#include "games/golf/course/hole_tuning.h"

namespace Tivra3PrimeGolf {

class GolfGameData : public TivProto::GameData {
public:
    GolfGameData();

    // The record's own list (empty entries dropped), the shared bundle, the skin's bundle (both without a known
    // skin), then the start screen's biome and hole unless the launch skips the start screen. A "BUNDLES" that is
    // no text is left for the loader to refuse.
    void AppendJoinRecord(tivra::Value& joinRecord) override;
    bool CarriesBundle(const std::string& bundleName) const override;

    std::string GetSharedBundle() const { return gameName + "_shared"; }
    std::string GetZWBundle() const { return gameName + "_zw"; }
    std::string GetPNBundle() const { return gameName + "_pn"; }
    std::string GetSceneBundle() const { return gameName + "_scene"; }
    static std::string GetBiomeBundle(EBiome biome);
    static std::string GetHoleBundle(const HoleTuningFull& holeTuning) { return holeTuning.GetTargetBundleName(); }
};

}  // namespace Tivra3PrimeGolf
