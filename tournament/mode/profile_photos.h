#pragma once
// The players' photos: each distinct address downloaded once, several at a time, every request for it answered
// from that download, and the pictures packed as square tiles into a few shared textures. Only plain web
// addresses are fetched, and a body over 2 MiB or a picture over 2048 pixels a side is refused: the addresses come
// from other players' records.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace TivSuperTournament {

struct ProfilePhotoData {
    std::int32_t PageIndex = 0;
    tivra::TexturePtr Texture;
    tivra::RectF uvRect;  // the tile in texture coordinates, 0 to 1, from the top left
    // The tile as a picture for the interface.
    tivra::SpritePtr Sprite() const;
};

struct ProfilePhotoAtlasPage {
    tivra::TexturePtr Atlas;
    std::int32_t TilesPerRow = 1;
    std::int32_t Capacity = 1;
    std::vector<bool> Occupied;
    std::map<std::string, std::int32_t> SlotByUser;
    std::map<std::string, tivra::RectF> UvByUrl;
};

class ProfilePhotoAtlas {
public:
    std::int32_t _atlasSize = 1024;
    std::int32_t _tileSize = 96;
    std::int32_t _padding = 1;

    std::int32_t TilesPerRow() const;
    std::int32_t Capacity() const { return TilesPerRow() * TilesPerRow(); }
    bool TryGetValue(const std::string& url, ProfilePhotoData& photoData) const;
    ProfilePhotoData Add(const std::string& url, const tivra::DecodedImage& picture);
    std::size_t PageCount() const { return _pages.size(); }

    // The picture scaled until it covers n x n, and its middle n x n.
    static tivra::DecodedImage CoverAndCrop(const tivra::DecodedImage& picture, int n);

private:
    ProfilePhotoAtlasPage& NewPage();
    std::vector<ProfilePhotoAtlasPage> _pages;
    std::map<std::string, ProfilePhotoData> _lookup;
};

class ProfilePhotoMgr : public tivra::Component {
public:
    using Callback = std::function<void(std::optional<ProfilePhotoData>)>;
    static constexpr std::size_t kMaxBodyBytes = 2 * 1024 * 1024;
    static constexpr int kMaxSide = 2048;

    std::int32_t _maxConcurrentDownloads = 5;

    // The callback may run inside the call (an address already packed, or one that is never fetched).
    void GetProfilePhoto(const std::string& url, Callback callback);
    // Only http and https addresses are fetched.
    static bool IsFetchable(const std::string& url);

    ProfilePhotoAtlas& Atlas() { return _atlas; }
    int Downloads() const { return downloads; }

protected:
    void OnUpdate() override;

private:
    tivra::Routine Download(std::string url);
    void Deliver(const std::string& url, std::optional<ProfilePhotoData> photo);

    ProfilePhotoAtlas _atlas;
    std::map<std::string, std::vector<Callback>> _requestCallbacks;
    std::deque<std::string> _requestQueue;
    std::int32_t _concurrentCount = 0;
    int downloads = 0;
};

}  // namespace TivSuperTournament
