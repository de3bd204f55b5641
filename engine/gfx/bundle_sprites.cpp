#include "engine/gfx/bundle_sprites.h"

#include <map>

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/gfx/gpu.h"

namespace tivra {
namespace {

struct Cache {
    std::map<std::string, TexturePtr, std::less<>> pages;   // bundle version / page
    std::map<std::string, SpritePtr, std::less<>> sprites;  // bundle version / sprite
};
Cache& C() {
    static Cache cache;
    return cache;
}

}  // namespace

SpritePtr BundleSprites::Get(SpriteId id) {
    std::shared_ptr<Bundle> bundle = Bundles::TryRequire(id.bundle);
    return bundle ? Get(*bundle, id.name) : nullptr;
}

SpritePtr BundleSprites::Get(const Bundle& bundle, std::string_view name) {
    std::string key = bundle.Version() + "/" + std::string(name);
    if (auto it = C().sprites.find(key); it != C().sprites.end())
        return it->second;
    const SpriteEntry* entry = bundle.FindSprite(name);
    if (!entry) {
        Log::Error("Bundle " + bundle.Name() + " has no picture " + std::string(name));
        return nullptr;
    }
    std::string pageKey = bundle.Version() + "/" + entry->page;
    TexturePtr& texture = C().pages[pageKey];
    if (!texture) {
        try {
            DecodedImage image = bundle.LoadPageImage(entry->page);
            texture = Texture::FromPixels(image.width, image.height, TextureFormat::Rgba8, std::move(image.rgba),
                                          bundle.Name() + "/" + entry->page);
            // Once on the GPU the page lives there alone; a new display reads it from the bundle again.
            std::weak_ptr<const Bundle> from = bundle.shared_from_this();
            texture->SetSource([from, page = entry->page]() -> std::vector<uint8_t> {
                auto owner = from.lock();
                if (!owner)
                    return {};
                try {
                    return owner->LoadPageImage(page).rgba;
                } catch (const std::exception&) {
                    return {};
                }
            });
            // Sent now, while the game loads, rather than in the first frame that shows it.
            if (gpu::Ready())
                texture->Handle();
        } catch (const std::exception& e) {
            Log::Error(std::string("Bundle picture page can't be read: ") + e.what());
            C().pages.erase(pageKey);
            return nullptr;
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->name = entry->name;
    sprite->rect = {float(entry->x), float(entry->y), float(entry->width), float(entry->height)};
    sprite->pivot = {entry->pivotX, entry->pivotY};
    // Pictures are baked for the 540-point screen: a point is a canvas unit, and a hundred of them a world unit.
    float perPoint = entry->pointWidth > 0 ? float(entry->width) / entry->pointWidth : 1;
    sprite->pixelsPerPoint = perPoint;
    sprite->pixelsPerUnit = perPoint * 100;
    if (entry->hasSlice)
        sprite->border = Vec4(entry->slice.left, entry->slice.bottom, entry->slice.right, entry->slice.top) * perPoint;
    C().sprites[key] = sprite;
    return sprite;
}

void BundleSprites::Clear() {
    C() = Cache();
}

}  // namespace tivra
