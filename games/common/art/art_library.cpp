/*
 * Turns named pictures of loaded bundles into sprites, making each once per scale and handing out
 * the cached one afterwards. Ui and World first choose a bundle through BundleOf, while UiFrom and
 * WorldFrom go straight to the one named; all four end in Make. The caches, the configured bundle
 * and the scale live in one process-wide State with no locking, so calls must not overlap across
 * threads.
 */
#include "games/common/art/art_library.h"

#include <map>

#include "engine/core/log.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/texture.h"
#include "games/common/art/bundle_pictures.h"

namespace Tivra3PrimeCommon {

namespace {

// Sprites are kept apart by scale, in `ui` and `world`, but both draw on the same `pages`.
// `missing` only keeps a warning from repeating: it doesn't stop a later lookup, so a picture is
// found once its bundle has loaded.
struct State {
    std::string bundle;
    float worldUnitsPerPoint = 0.01f;
    std::map<std::string, std::shared_ptr<tivra::Texture>, std::less<>> pages;
    std::map<std::string, tivra::SpritePtr, std::less<>> ui;
    std::map<std::string, tivra::SpritePtr, std::less<>> world;
    std::map<std::string, bool, std::less<>> missing;
    std::vector<std::string> alsoFrom;
};

State& S() {
    static State state;
    return state;
}

tivra::SpritePtr Make(std::string_view bundle, std::string_view name, bool inWorld) {
    State& s = S();
    auto& cache = inWorld ? s.world : s.ui;
    // Pictures of the configured bundle go by their names, those of another by bundle and name.
    const std::string key = bundle == s.bundle ? std::string(name) : std::string(bundle) + "/" + std::string(name);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    PictureInfo info;
    if (!FindPicture(bundle, name, info)) {
        if (!s.missing.contains(key)) {
            s.missing[key] = true;
            tivra::Log::Warning("ArtLibrary: no picture " + std::string(name) + " in " + std::string(bundle));
        }
        return nullptr;
    }
    const std::string pageKey = bundle == s.bundle ? info.page : std::string(bundle) + "/" + info.page;
    std::shared_ptr<tivra::Texture> texture;
    if (auto it = s.pages.find(pageKey); it != s.pages.end()) {
        texture = it->second;
    } else {
        // The engine's page: on the GPU as the game loads, shared with the engine's sprites, no copy kept here.
        texture = tivra::BundleSprites::Page(bundle, info.page);
        // Nothing is cached for a page that can't be had, so the next call tries again.
        if (!texture) {
            return nullptr;
        }
        s.pages[pageKey] = texture;
    }
    auto sprite = std::make_shared<tivra::Sprite>();
    sprite->texture = texture;
    sprite->rect = {float(info.x), float(info.y), float(info.width), float(info.height)};
    sprite->pivot = {info.pivotX, info.pivotY};
    sprite->name = std::string(name);
    sprite->opaque = tivra::BundleSprites::IsOpaque(bundle, name);
    // A picture 200 pixels and 100 points wide has 2 pixels a point. At 0.01 world units a point
    // that makes 200 pixels a unit, so it stands 1 unit wide in the world.
    const float pixelsPerPoint = info.pointWidth > 0 ? float(info.width) / info.pointWidth : 1;
    sprite->pixelsPerUnit = inWorld ? pixelsPerPoint / s.worldUnitsPerPoint : pixelsPerPoint;
    if (info.sliced) {
        sprite->border = {info.sliceLeft, info.sliceBottom, info.sliceRight, info.sliceTop};
    }
    cache[key] = sprite;
    return sprite;
}

// The configured bundle, or the first of the further ones that holds the picture; the configured one where none
// does, so that its absence is logged as before.
std::string_view BundleOf(std::string_view name) {
    State& s = S();
    PictureInfo info;
    if (s.alsoFrom.empty() || FindPicture(s.bundle, name, info)) {
        return s.bundle;
    }
    for (const std::string& bundle : s.alsoFrom) {
        if (FindPicture(bundle, name, info)) {
            return bundle;
        }
    }
    return s.bundle;
}

}  // namespace

void ArtLibrary::Configure(std::string bundle, float worldUnitsPerPoint) {
    State& s = S();
    // Cached world sprites carry the old scale and short keys belong to the old bundle, so a
    // change of either drops everything. That includes the further bundles: call AlsoFrom after
    // Configure. Repeating the same settings keeps it all.
    if (s.bundle != bundle || s.worldUnitsPerPoint != worldUnitsPerPoint) {
        Clear();
    }
    s.bundle = std::move(bundle);
    s.worldUnitsPerPoint = worldUnitsPerPoint;
}

tivra::SpritePtr ArtLibrary::Ui(std::string_view name) {
    return Make(BundleOf(name), name, false);
}

tivra::SpritePtr ArtLibrary::World(std::string_view name) {
    return Make(BundleOf(name), name, true);
}

void ArtLibrary::AlsoFrom(std::vector<std::string> bundles) {
    S().alsoFrom = std::move(bundles);
}

tivra::SpritePtr ArtLibrary::UiFrom(std::string_view bundle, std::string_view name) {
    return Make(bundle, name, false);
}

tivra::SpritePtr ArtLibrary::WorldFrom(std::string_view bundle, std::string_view name) {
    return Make(bundle, name, true);
}

void ArtLibrary::Clear() {
    // The configured bundle and scale stay, so pictures can be asked for again without another
    // Configure.
    State& s = S();
    s.pages.clear();
    s.ui.clear();
    s.world.clear();
    s.missing.clear();
    s.alsoFrom.clear();
}

}  // namespace Tivra3PrimeCommon
