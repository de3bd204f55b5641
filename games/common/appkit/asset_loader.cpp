/*
 * Serves assets by name from an authored list, and builds the two kinds of entry that go into it.
 * OnCreate indexes the list, which LoadAsset then searches; FrameRateLimiter stands apart and sets
 * the frame pacing once.
 */
#include "games/common/appkit/asset_loader.h"

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"

namespace Tivra3PrimeAppKit {

void AssetLoader::OnCreate() {
    dictionary.clear();
    for (size_t i = 0; i < assets.size(); ++i) {
        // Stores positions, not pointers, so the table survives the vector moving its elements.
        // Entries added after creation aren't found.
        dictionary[assets[i].name] = i;
    }
}

const Asset* AssetLoader::LoadAsset(const std::string& name) const {
    auto it = dictionary.find(name);
    // The second test covers a list that has shrunk since the table was made.
    if (it == dictionary.end() || it->second >= assets.size()) {
        tivra::Log::Error("AssetLoader: no asset named '" + name + "'");
        return nullptr;
    }
    return &assets[it->second];
}

Asset AssetLoader::Atlas(std::string name, const std::string& bundle, const std::string& atlas) {
    Asset asset{.name = std::move(name), .bundle = bundle};
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        return asset;
    }
    const std::string prefix = atlas + "_";
    for (const auto& [name, entry] : found->Sprites()) {
        // Digits alone may follow the prefix: for the atlas "menu", pages "menu_0" and "menu_12"
        // match, while "menu_big_0" and a bare "menu_" don't.
        const bool paged = entry.page.size() > prefix.size() && entry.page.compare(0, prefix.size(), prefix) == 0 &&
                           entry.page.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
        if (paged) {
            asset.sprites.push_back(name);
        }
    }
    return asset;
}

Asset AssetLoader::Template(std::string name, std::function<tivra::SceneObject*(tivra::Ui parent)> build) {
    return Asset{.name = std::move(name), .build = std::move(build)};
}

void FrameRateLimiter::OnCreate() {
    tivra::Display::SetFramePacing(0, frameRate);
}

}  // namespace Tivra3PrimeAppKit
