/*
 * Turns a photo address into a tile of a shared texture. GetProfilePhoto answers at once from the
 * atlas or with an empty result, or files the callback under its address and queues that address.
 * OnUpdate starts a Download routine for queued addresses; it waits for the response, decodes it,
 * packs it through ProfilePhotoAtlas::Add and hands the outcome to Deliver, which answers every
 * waiting callback. A failure leaves nothing in the atlas, so a later request for that address
 * downloads it again.
 */
#include "tournament/mode/profile_photos.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/image_decode.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/texture.h"
#include "engine/net/http.h"

namespace TivSuperTournament {

// The tile's 0 to 1 coordinates are scaled back to texels by the size of the page texture, which
// the sprite shares rather than copies. Without a texture the result is null.
tivra::SpritePtr ProfilePhotoData::Sprite() const {
    if (!Texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<tivra::Sprite>();
    sprite->texture = Texture;
    const float w = static_cast<float>(Texture->Width());
    const float h = static_cast<float>(Texture->Height());
    sprite->rect = {uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h};
    return sprite;
}

// ---- the atlas ----

std::int32_t ProfilePhotoAtlas::TilesPerRow() const {
    // The last tile of a row needs no padding after it, so one padding is added to the page size
    // before dividing. With the defaults that is (1024 + 1) / (96 + 1) = 10 tiles, and Capacity()
    // gives 100. Both maxima keep the result and the divisor at 1 or more.
    return std::max(1, (_atlasSize + _padding) / std::max(1, _tileSize + _padding));
}

bool ProfilePhotoAtlas::TryGetValue(const std::string& url, ProfilePhotoData& photoData) const {
    auto it = _lookup.find(url);
    if (it == _lookup.end()) {
        return false;
    }
    photoData = it->second;
    return true;
}

// The returned reference points into _pages and is valid only until the next page is pushed, which
// may move them all.
ProfilePhotoAtlasPage& ProfilePhotoAtlas::NewPage() {
    ProfilePhotoAtlasPage page;
    page.TilesPerRow = TilesPerRow();
    page.Capacity = Capacity();
    page.Occupied.assign(static_cast<std::size_t>(page.Capacity), false);
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(_atlasSize) * static_cast<std::size_t>(_atlasSize) * 4, 0);
    page.Atlas = tivra::Texture::FromPixels(_atlasSize, _atlasSize, tivra::TextureFormat::Rgba8, std::move(clear),
                                            "ProfilePhotoAtlas" + std::to_string(_pages.size()));
    page.Atlas->SetWrap(tivra::TextureWrap::Clamp);
    page.Atlas->SetFilter(tivra::TextureFilter::Linear);
    _pages.push_back(std::move(page));
    return _pages.back();
}

// The larger of the two ratios makes both sides reach n, and the excess is cut equally from both
// ends. A 384 x 192 picture with n = 96 gives k = 0.5, a scaled size of 192 x 96 and left = 48, so
// column 0 reads source column 48.5 / 0.5 = 97.
tivra::DecodedImage ProfilePhotoAtlas::CoverAndCrop(const tivra::DecodedImage& picture, int n) {
    tivra::DecodedImage out;
    out.width = out.height = n;
    out.rgba.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4, 0);
    // A picture without area yields a fully transparent tile and avoids a division by zero below.
    if (picture.width <= 0 || picture.height <= 0) {
        return out;
    }
    const double k = std::max(double(n) / picture.width, double(n) / picture.height);
    const int scaledW = static_cast<int>(std::ceil(k * picture.width));
    const int scaledH = static_cast<int>(std::ceil(k * picture.height));
    const int left = std::max(0, (scaledW - n) / 2);
    const int top = std::max(0, (scaledH - n) / 2);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The pixel of the scaled picture, read from the source's nearest pixel.
            const int sx = std::clamp(static_cast<int>((x + left + 0.5) / k), 0, picture.width - 1);
            const int sy = std::clamp(static_cast<int>((y + top + 0.5) / k), 0, picture.height - 1);
            const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) +
                                      static_cast<std::size_t>(sx)) *
                                     4;
            const std::size_t to =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)) * 4;
            std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        out.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return out;
}

// An address already packed keeps its first tile, and the new picture is ignored. Otherwise the
// first free slot of the earliest page with room is taken; slots are never released.
ProfilePhotoData ProfilePhotoAtlas::Add(const std::string& url, const tivra::DecodedImage& picture) {
    if (auto it = _lookup.find(url); it != _lookup.end()) {
        return it->second;
    }
    std::size_t pageIndex = 0;
    while (pageIndex < _pages.size() && std::find(_pages[pageIndex].Occupied.begin(), _pages[pageIndex].Occupied.end(),
                                                  false) == _pages[pageIndex].Occupied.end()) {
        ++pageIndex;
    }
    if (pageIndex == _pages.size()) {
        NewPage();
    }
    // Taken only after NewPage, because growing _pages would invalidate an earlier reference.
    ProfilePhotoAtlasPage& page = _pages[pageIndex];
    const auto free = std::find(page.Occupied.begin(), page.Occupied.end(), false);
    const auto slot = static_cast<std::int32_t>(free - page.Occupied.begin());
    const tivra::DecodedImage tile =
        picture.width == _tileSize && picture.height == _tileSize ? picture : CoverAndCrop(picture, _tileSize);
    // Slots run along a row, then down. Slot 23 with ten tiles per row is column 3, row 2, so x =
    // 3 * 97 = 291 and y = 2 * 97 = 194.
    const std::int32_t x = (slot % page.TilesPerRow) * (_tileSize + _padding);
    const std::int32_t y = (slot / page.TilesPerRow) * (_tileSize + _padding);
    page.Atlas->Update(x, y, _tileSize, _tileSize, tile.rgba.data());
    page.Occupied[static_cast<std::size_t>(slot)] = true;
    const float size = static_cast<float>(_atlasSize);
    const tivra::RectF uv{static_cast<float>(x) / size, static_cast<float>(y) / size,
                          static_cast<float>(_tileSize) / size, static_cast<float>(_tileSize) / size};
    page.SlotByUser[url] = slot;
    page.UvByUrl[url] = uv;
    ProfilePhotoData photo{static_cast<std::int32_t>(pageIndex), page.Atlas, uv};
    _lookup[url] = photo;
    return photo;
}

// ---- the downloads ----

bool ProfilePhotoMgr::IsFetchable(const std::string& url) {
    // Eight characters are the length of the longer prefix, and a shorter address is simply taken
    // whole.
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("https://") || lower.starts_with("http://");
}

void ProfilePhotoMgr::GetProfilePhoto(const std::string& url, Callback callback) {
    // An empty address counts as blank too, since all_of is true for an empty range.
    const bool blank = std::all_of(url.begin(), url.end(), [](unsigned char c) { return std::isspace(c); });
    if (blank || url.ends_with(".svg")) {
        callback(std::nullopt);
        return;
    }
    ProfilePhotoData packed;
    if (_atlas.TryGetValue(url, packed)) {
        callback(packed);
        return;
    }
    // Another player's record names the address: a file, a data address or any other scheme is never opened.
    if (!IsFetchable(url)) {
        tivra::Log::Warning("DownloadProfilePhoto url: " + url + " | refused: not an http or https address");
        callback(std::nullopt);
        return;
    }
    auto waiting = _requestCallbacks.find(url);
    if (waiting != _requestCallbacks.end()) {
        waiting->second.push_back(std::move(callback));
        return;
    }
    // The map entry marks the address as queued or downloading until Deliver erases it, which is
    // what keeps a second request from queueing it again.
    _requestCallbacks[url].push_back(std::move(callback));
    _requestQueue.push_back(url);
}

void ProfilePhotoMgr::OnUpdate() {
    if (_concurrentCount >= _maxConcurrentDownloads || _requestQueue.empty()) {
        return;
    }
    while (!_requestQueue.empty()) {
        std::string url = std::move(_requestQueue.front());
        _requestQueue.pop_front();
        ++_concurrentCount;
        Start(Download(std::move(url)));
    }
}

tivra::Routine ProfilePhotoMgr::Download(std::string url) {
    ++downloads;
    tivra::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxBodyBytes;
    // Shared with the response handler, so the slot stays alive for whichever of the two finishes
    // last.
    auto result = std::make_shared<std::optional<tivra::HttpResponse>>();
    tivra::Http::Send(std::move(request), [result](const tivra::HttpResponse& response) { *result = response; });
    while (!result->has_value()) {
        co_await tivra::NextFrame();
    }
    // Released before the outcome is examined, so that every exit below gives the place back.
    _concurrentCount = std::max(0, _concurrentCount - 1);
    const tivra::HttpResponse& response = **result;
    tivra::DecodedImage picture;
    std::string error;
    if (!response.Succeeded()) {
        // Status 0 is reported as a connection error, any other failure as a protocol error;
        // without an error text the status stands in, as in "HTTP 404".
        tivra::Log::Warning(
            tivra::Format("DownloadProfilePhoto url: {0} | Failed result: {1} : {2}", url,
                          response.status == 0 ? "ConnectionError" : "ProtocolError",
                          response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error));
        Deliver(url, std::nullopt);
        co_return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
    if (!tivra::DecodeImage({bytes, response.body.size()}, kMaxSide, picture, error)) {
        tivra::Log::Warning(tivra::Format("DownloadProfilePhoto url: {0} | Failed result: {1} : {2}", url,
                                          "DataProcessingError", error));
        Deliver(url, std::nullopt);
        co_return;
    }
    // Add runs before Deliver, so a callback that asks for the same address again is answered from
    // the atlas.
    Deliver(url, _atlas.Add(url, picture));
}

void ProfilePhotoMgr::Deliver(const std::string& url, std::optional<ProfilePhotoData> photo) {
    auto it = _requestCallbacks.find(url);
    if (it == _requestCallbacks.end()) {
        return;
    }
    // The list is moved out and its entry erased before any callback runs: a callback may call
    // GetProfilePhoto and change the map.
    std::vector<Callback> callbacks = std::move(it->second);
    _requestCallbacks.erase(it);
    for (const Callback& callback : callbacks) {
        callback(photo);
    }
}

}  // namespace TivSuperTournament
