#include "engine/gfx/bundle_sprites.h"

#include <map>
#include <set>

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/gfx/gpu.h"

namespace tivra {
namespace {

struct Cache {
    std::map<std::string, TexturePtr, std::less<>> pages;   // bundle version / page
    std::map<std::string, SpritePtr, std::less<>> sprites;  // bundle version / sprite
    std::set<std::string, std::less<>> opaque;              // bundle version / sprite, of the pages read so far
};
Cache& C() {
    static Cache cache;
    return cache;
}

// Pictures smaller than this can't hide a screen, so their pixels aren't looked at.
constexpr int64_t kCoverPixels = 200 * 200;

// Notes the page's large pictures whose every pixel is opaque, while its pixels are still at hand.
void FindOpaque(const Bundle& bundle, const std::string& page, const DecodedImage& image) {
    for (const auto& [name, entry] : bundle.Sprites()) {
        if (entry.page != page || int64_t(entry.width) * entry.height < kCoverPixels || entry.x < 0 || entry.y < 0 ||
            entry.x + entry.width > image.width || entry.y + entry.height > image.height)
            continue;
        bool opaque = true;
        for (int y = entry.y; opaque && y < entry.y + entry.height; ++y) {
            const uint8_t* row = image.rgba.data() + (size_t(y) * image.width + entry.x) * 4;
            for (int x = 0; x < entry.width; ++x)
                if (row[x * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
        }
        if (opaque)
            C().opaque.insert(bundle.Version() + "/" + name);
    }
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
    TexturePtr texture = Page(bundle, entry->page);
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->name = entry->name;
    sprite->rect = {float(entry->x), float(entry->y), float(entry->width), float(entry->height)};
    sprite->pivot = {entry->pivotX, entry->pivotY};
    // Pictures are baked for the 540-point screen: a point is a canvas unit, and a hundred of them a world unit.
    float perPoint = entry->pointWidth > 0 ? float(entry->width) / entry->pointWidth : 1;
    sprite->pixelsPerPoint = perPoint;
    sprite->pixelsPerUnit = perPoint * 100;
    sprite->opaque = C().opaque.contains(key);
    if (entry->hasSlice)
        sprite->border = Vec4(entry->slice.left, entry->slice.bottom, entry->slice.right, entry->slice.top) * perPoint;
    C().sprites[key] = sprite;
    return sprite;
}

TexturePtr BundleSprites::Page(const Bundle& bundle, std::string_view page) {
    std::string pageKey = bundle.Version() + "/" + std::string(page);
    if (auto it = C().pages.find(pageKey); it != C().pages.end())
        return it->second;
    try {
        DecodedImage image = bundle.LoadPageImage(page);
        FindOpaque(bundle, std::string(page), image);
        TexturePtr texture = Texture::FromPixels(image.width, image.height, TextureFormat::Rgba8, std::move(image.rgba),
                                                 bundle.Name() + "/" + std::string(page));
        // Once on the GPU the page lives there alone; a new display reads it from the bundle again.
        std::weak_ptr<const Bundle> from = bundle.shared_from_this();
        texture->SetSource([from, name = std::string(page)]() -> std::vector<uint8_t> {
            auto owner = from.lock();
            if (!owner)
                return {};
            try {
                return owner->LoadPageImage(name).rgba;
            } catch (const std::exception&) {
                return {};
            }
        });
        // Sent now, while the game loads, rather than in the first frame that shows it.
        if (gpu::Ready())
            texture->Handle();
        C().pages[pageKey] = texture;
        return texture;
    } catch (const std::exception& e) {
        Log::Error(std::string("Bundle picture page can't be read: ") + e.what());
        return nullptr;
    }
}

TexturePtr BundleSprites::Page(std::string_view bundle, std::string_view page) {
    std::shared_ptr<Bundle> found = Bundles::Find(bundle);
    return found ? Page(*found, page) : nullptr;
}

bool BundleSprites::IsOpaque(std::string_view bundle, std::string_view sprite) {
    std::shared_ptr<Bundle> found = Bundles::Find(bundle);
    return found && C().opaque.contains(found->Version() + "/" + std::string(sprite));
}

void BundleSprites::Clear() {
    C() = Cache();
}

}  // namespace tivra
