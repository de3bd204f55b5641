#pragma once
// A bundle: one zip of baked pictures, sounds, music, text and fonts, with an index (bundle.json) that the
// bakers write. Entries are read on demand; decoded sounds are kept while the bundle lives.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_id.h"
#include "engine/audio/audio_clip.h"

namespace tivra {

class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decoded pixels, four bytes a pixel (straight alpha), the top row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// An atlas page or a picture that has a page of its own.
struct AtlasPage {
    std::string entry;  // zip entry of its PNG
    int width = 0;
    int height = 0;
};

struct NineSlice {
    // Borders in points, measured in from each edge.
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A sprite as the index describes it; engine/gfx/sprite.h makes drawable sprites of these.
struct SpriteEntry {
    std::string name;
    std::string page;
    // Pixel rectangle on the page, from its top-left corner.
    int x = 0, y = 0, width = 0, height = 0;
    // Size in points (the 540-wide screen); pixels are points times the sprite's scale.
    float pointWidth = 0, pointHeight = 0;
    // Pivot as fractions of the size, x from the left, y from the bottom.
    float pivotX = 0.5f, pivotY = 0.5f;
    bool hasSlice = false;
    NineSlice slice;
    // Texture coordinates of the rectangle on its page, (0, 0) at the page's top-left.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct SoundEntry {
    std::string entry;
    int64_t frames = 0;
    int rate = 0;
    int channels = 0;
    bool loop = false;
};

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // Opens a bundle file, or bytes already in memory (a download). Throws BundleError with the reason.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
    static std::shared_ptr<Bundle> FromBytes(std::vector<uint8_t> bytes, std::string_view label);

    const std::string& Name() const { return name; }
    // Hash of the contents, 32 hexadecimal digits: the bundle's cache version, as its index states it.
    const std::string& Version() const { return version; }
    // The same hash computed from the entries: differs from Version() when the bundle was altered.
    std::string ComputeVersion() const;

    // Raw entries. Names are paths of plain names ("sounds/click.wav"); anything else is refused.
    bool HasEntry(std::string_view entry) const;
    std::vector<uint8_t> ReadEntry(std::string_view entry) const;
    std::vector<std::string> EntryNames() const;

    // Pictures.
    const std::map<std::string, SpriteEntry, std::less<>>& Sprites() const { return sprites; }
    const SpriteEntry* FindSprite(std::string_view name) const;
    const SpriteEntry& GetSprite(std::string_view name) const;  // throws BundleError when missing
    const SpriteEntry& Get(SpriteId id) const;
    const std::map<std::string, AtlasPage, std::less<>>& Pages() const { return pages; }
    const AtlasPage& GetPage(std::string_view page) const;
    DecodedImage LoadPageImage(std::string_view page) const;
    // Decodes any PNG entry.
    DecodedImage LoadImage(std::string_view entry) const;

    // Sounds and music, decoded once and shared.
    bool HasSound(std::string_view name) const { return sounds.contains(name); }
    bool HasMusic(std::string_view name) const { return music.contains(name); }
    const SoundEntry& GetSoundEntry(std::string_view name) const;
    const SoundEntry& GetMusicEntry(std::string_view name) const;
    std::shared_ptr<const AudioClip> LoadSound(std::string_view name) const;
    std::shared_ptr<const AudioClip> LoadMusic(std::string_view name) const;
    // Sounds are decoded whole; a tune is streamed: the mixer decodes it a chunk at a time while it plays.
    // Reads every sound and tune now: for the loading screen, so that no frame of play waits on a decode.
    void PreloadAudio() const;
    // Whether the sound or tune of that name has been read and is kept.
    bool HasRead(std::string_view clip) const;
    std::shared_ptr<const AudioClip> Get(SoundId id) const;
    std::shared_ptr<const AudioClip> Get(MusicId id) const;

    // Text data and fonts, as their bytes.
    bool HasText(std::string_view name) const { return texts.contains(name); }
    std::string ReadText(std::string_view name) const;
    std::string Get(TextId id) const;
    std::vector<uint8_t> ReadFont(std::string_view name) const;
    std::vector<uint8_t> Get(FontId id) const;

    // Names of each kind, in order.
    std::vector<std::string> SoundNames() const;
    std::vector<std::string> MusicNames() const;
    std::vector<std::string> TextNames() const;
    std::vector<std::string> FontNames() const;

private:
    struct Archive;
    Bundle();
    void ReadIndex(std::string_view label);
    void CheckBundle(std::string_view idBundle) const;
    std::shared_ptr<const AudioClip> LoadClip(const std::map<std::string, SoundEntry, std::less<>>& table,
                                              std::string_view name, const char* kind, bool stream) const;

    std::unique_ptr<Archive> archive;
    std::string name;
    std::string version;
    std::map<std::string, AtlasPage, std::less<>> pages;
    std::map<std::string, SpriteEntry, std::less<>> sprites;
    std::map<std::string, SoundEntry, std::less<>> sounds;
    std::map<std::string, SoundEntry, std::less<>> music;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> fonts;
    mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

// True for a zip entry name made of plain names joined by '/': no absolute path, no "." or "..", no
// backslash, nothing hidden.
bool IsPlainEntryName(std::string_view entry);

}  // namespace tivra
