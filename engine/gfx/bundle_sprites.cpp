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
    // The sprites of each page not read yet, so that its first read can tell them which are opaque.
    std::map<std::string, std::shared_ptr<std::vector<std::weak_ptr<Sprite>>>, std::less<>> unread;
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

SpritePtr MakeSprite(const Bundle& bundle, std::string_view name, bool later);

}  // namespace

SpritePtr BundleSprites::Get(SpriteId id) {
    std::shared_ptr<Bundle> bundle = Bundles::TryRequire(id.bundle);
    return bundle ? Get(*bundle, id.name) : nullptr;
}

namespace {

// A page whose pixels are read when the texture first needs them, not now.
TexturePtr LaterPage(const Bundle& bundle, const std::string& page);

SpritePtr MakeSprite(const Bundle& bundle, std::string_view name, bool later) {
    std::string key = bundle.Version() + "/" + std::string(name);
    if (auto it = C().sprites.find(key); it != C().sprites.end()) {
        // A sprite left for later is read now for a caller that wants it at once.
        if (!later && it->second->texture)
            it->second->texture->Prepare();
        return it->second;
    }
    const SpriteEntry* entry = bundle.FindSprite(name);
    if (!entry) {
        Log::Error("Bundle " + bundle.Name() + " has no picture " + std::string(name));
        return nullptr;
    }
    TexturePtr texture = later ? LaterPage(bundle, entry->page) : BundleSprites::Page(bundle, entry->page);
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
    if (later)
        if (auto it = C().unread.find(bundle.Version() + "/" + entry->page); it != C().unread.end())
            it->second->push_back(sprite);
    C().sprites[key] = sprite;
    return sprite;
}

}  // namespace

SpritePtr BundleSprites::Get(const Bundle& bundle, std::string_view name) {
    return MakeSprite(bundle, name, false);
}

SpritePtr BundleSprites::GetLater(SpriteId id) {
    std::shared_ptr<Bundle> bundle = Bundles::TryRequire(id.bundle);
    return bundle ? MakeSprite(*bundle, id.name, true) : nullptr;
}

void BundleSprites::Ready(const SpritePtr& sprite) {
    if (sprite && sprite->texture)
        sprite->texture->Prepare();
}

TexturePtr BundleSprites::Page(const Bundle& bundle, std::string_view page) {
    std::string pageKey = bundle.Version() + "/" + std::string(page);
    if (auto it = C().pages.find(pageKey); it != C().pages.end()) {
        // A page left for later is read now for a caller that wants it at once.
        it->second->Prepare();
        return it->second;
    }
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

namespace {

TexturePtr LaterPage(const Bundle& bundle, const std::string& page) {
    std::string pageKey = bundle.Version() + "/" + page;
    if (auto it = C().pages.find(pageKey); it != C().pages.end())
        return it->second;
    auto found = bundle.Pages().find(page);
    if (found == bundle.Pages().end()) {
        Log::Error("Bundle " + bundle.Name() + " has no picture page " + page);
        return nullptr;
    }
    std::weak_ptr<const Bundle> from = bundle.shared_from_this();
    auto sprites = std::make_shared<std::vector<std::weak_ptr<Sprite>>>();
    C().unread[pageKey] = sprites;
    // The first read also finds the page's opaque pictures, as a read at once does, and tells its sprites. A bundle
    // let go since (a launch's end) is opened again by its name, if it is still the same bundle.
    auto read = [from, name = bundle.Name(), version = bundle.Version(), page, sprites,
                 first = true]() mutable -> std::vector<uint8_t> {
        std::shared_ptr<const Bundle> owner = from.lock();
        if (!owner)
            owner = Bundles::TryRequire(name);
        if (!owner || owner->Version() != version) {
            Log::Error("Bundle " + name + " is gone: its page " + page + " can't be read");
            return {};
        }
        try {
            DecodedImage image = owner->LoadPageImage(page);
            if (first) {
                first = false;
                FindOpaque(*owner, page, image);
                for (const auto& weak : *sprites)
                    if (auto sprite = weak.lock())
                        sprite->opaque = C().opaque.contains(owner->Version() + "/" + sprite->name);
                sprites->clear();
                if (auto it = C().unread.find(owner->Version() + "/" + page);
                    it != C().unread.end() && it->second == sprites)
                    C().unread.erase(it);
            }
            return std::move(image.rgba);
        } catch (const std::exception& e) {
            Log::Error(std::string("Bundle picture page can't be read: ") + e.what());
            return {};
        }
    };
    TexturePtr texture = Texture::FromSource(found->second.width, found->second.height, TextureFormat::Rgba8,
                                             std::move(read), bundle.Name() + "/" + page);
    C().pages[pageKey] = texture;
    return texture;
}

}  // namespace

TexturePtr BundleSprites::Page(std::string_view bundle, std::string_view page) {
    std::shared_ptr<Bundle> found = Bundles::Find(bundle);
    return found ? Page(*found, page) : nullptr;
}

bool BundleSprites::PageRead(std::string_view bundle, std::string_view page) {
    std::shared_ptr<Bundle> found = Bundles::Find(bundle);
    if (!found)
        return false;
    auto it = C().pages.find(found->Version() + "/" + std::string(page));
    return it != C().pages.end() && it->second && it->second->Prepared();
}

bool BundleSprites::IsOpaque(std::string_view bundle, std::string_view sprite) {
    std::shared_ptr<Bundle> found = Bundles::Find(bundle);
    return found && C().opaque.contains(found->Version() + "/" + std::string(sprite));
}

void BundleSprites::Clear() {
    C() = Cache();
}

}  // namespace tivra
