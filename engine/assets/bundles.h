#pragma once
// The bundles loaded for this launch, by name. The renderer, the sound player and games look assets up here
// by the ids that the build generates (generated/bundles/<bundle>.h).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"

namespace tivra {

class Bundles {
public:
    // Adds a bundle that was opened or downloaded; replaces one of the same name.
    static void Add(std::shared_ptr<Bundle> bundle);
    // The loaded bundle, or the build's own bundle of that name loaded now. Throws BundleError (one line
    // naming the bundle and the file looked for) when there is none.
    static std::shared_ptr<Bundle> Require(std::string_view name);
    // As Require, but logs that line as an error and returns null.
    static std::shared_ptr<Bundle> TryRequire(std::string_view name);
    // The loaded bundle or null; loads nothing.
    static std::shared_ptr<Bundle> Find(std::string_view name);
    static bool IsLoaded(std::string_view name);
    static std::vector<std::string> LoadedNames();
    static bool Unload(std::string_view name);
    // Forgets every bundle: nothing of one launch survives into the next.
    static void UnloadAll();

    static const SpriteEntry& Get(SpriteId id) { return Require(id.bundle)->Get(id); }
    static std::shared_ptr<const AudioClip> Get(SoundId id) { return Require(id.bundle)->Get(id); }
    static std::shared_ptr<const AudioClip> Get(MusicId id) { return Require(id.bundle)->Get(id); }
    static std::string Get(TextId id) { return Require(id.bundle)->Get(id); }
    static std::vector<uint8_t> Get(FontId id) { return Require(id.bundle)->Get(id); }

private:
    static std::map<std::string, std::shared_ptr<Bundle>, std::less<>>& Loaded();
};

}  // namespace tivra
