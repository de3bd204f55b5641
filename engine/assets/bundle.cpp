/*
 * Opens a zip archive of game assets, from a file or from memory, and serves sprites, images,
 * audio, texts and fonts out of it by name. Both ways of opening end in ReadIndex, which checks
 * the entry names and bundle.json and fills the lookup tables, so a bundle with a bad index is
 * never returned. Later calls find a name in those tables and fetch the bytes through ReadEntry.
 * Audio clips are cached after their first load; images, texts and fonts are read anew on every
 * call. Failures found here are thrown as BundleError, while HasEntry, FindSprite and HasRead
 * report absence by their result.
 */
#include "engine/assets/bundle.h"

#include <stb_image.h>
#include <zip.h>

#include <algorithm>
#include <cmath>

#include "engine/core/crypto.h"
#include "engine/core/value.h"

namespace tivra {

namespace {

// Entries are read whole into memory; a bundle that claims more than this for one entry is damaged.
constexpr uint64_t kMaxEntryBytes = uint64_t{512} << 20;
// Largest page side the index may state. Whole numbers up to this size are exact in a float, so
// the divisions that give the texture coordinates start from exact values.
constexpr int kMaxPageSide = 16384;

// Accepts 1 to 64 characters, starting with a lowercase letter: "title_2" passes, "2_title" and
// "Title" don't. Plain range tests keep the result independent of the locale.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name[0] < 'a' || name[0] > 'z')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Checks the form alone: 32 lowercase hexadecimal digits, the length ComputeVersion returns.
bool IsVersion(std::string_view text) {
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Refuses infinities, NaN and magnitudes above a million, so the narrowing to float can't
// overflow. Negative values pass, and callers that need positive ones test for that themselves.
float FiniteFloat(const Value& v, const std::string& what) {
    double d = v.AsDouble();
    if (!std::isfinite(d) || std::fabs(d) > 1e6)
        throw BundleError(what + " is out of range");
    return static_cast<float>(d);
}

// Compares in 64 bits before narrowing; otherwise 4294967297 could wrap to 1 and pass as a valid
// number. Both bounds are inclusive and must fit an int.
int IntIn(const Value& v, int64_t low, int64_t high, const std::string& what) {
    int64_t i = v.AsInt();
    if (i < low || i > high)
        throw BundleError(what + " is out of range");
    return static_cast<int>(i);
}

}  // namespace

// Splits the name at slashes and tests each part. "audio/click" passes; "a//b" fails on its empty
// part, and "../a" and "a/.b" on a part that starts with a dot. HasEntry and ReadEntry call this
// before they ask libzip.
bool IsPlainEntryName(std::string_view entry) {
    if (entry.empty() || entry.size() > 255 || entry.front() == '/' || entry.back() == '/')
        return false;
    size_t start = 0;
    while (start <= entry.size()) {
        size_t end = entry.find('/', start);
        if (end == std::string_view::npos)
            end = entry.size();
        std::string_view part = entry.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.front() == '.')
            return false;
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there
        // and be taken for control characters. A zero byte is refused too, which would otherwise
        // cut the name short when it is passed on as a C string.
        for (char c : part)
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
                return false;
        // Steps past the slash. After the last part this is one beyond the size, which ends the
        // loop.
        start = end + 1;
    }
    return true;
}

struct Bundle::Archive {
    zip_t* zip = nullptr;
    std::vector<uint8_t> bytes;  // the bytes of a bundle opened from memory; libzip reads from them

    // The archive is opened read-only, so it is discarded with nothing to write back. This body
    // runs before the members are destroyed, so the bytes still exist while libzip lets go of
    // them.
    ~Archive() {
        if (zip)
            zip_discard(zip);
    }
};

Bundle::Bundle() : archive(std::make_unique<Archive>()) {}

// Defined here, where Archive is a complete type, as deleting it through a unique pointer
// requires.
Bundle::~Bundle() = default;

// Throws instead of returning null. If ReadIndex fails, the shared pointer releases the half-built
// bundle, which closes the archive.
std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    std::shared_ptr<Bundle> bundle(new Bundle());
    int error = 0;
    bundle->archive->zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!bundle->archive->zip) {
        // zip_open reports a bare code, so an error object is built from it to get the message.
        // The text belongs to that object and must be copied before the object is finished.
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        std::string reason = error == ZIP_ER_NOENT ? "no such file" : zip_error_strerror(&e);
        zip_error_fini(&e);
        throw BundleError("bundle " + file.string() + ": " + reason);
    }
    bundle->ReadIndex(file.string());
    return bundle;
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::vector<uint8_t> bytes, std::string_view label) {
    std::shared_ptr<Bundle> bundle(new Bundle());
    // Moved into the bundle before the source is made, because libzip reads the buffer in place.
    // The 0 passed below tells it not to free the data, which the vector owns.
    bundle->archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bundle->archive->bytes.data(), bundle->archive->bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        std::string reason = zip_error_strerror(&error);
        // The source is freed here on failure alone; after a successful open it belongs to the
        // archive, and freeing it as well would release it twice.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw BundleError("bundle " + std::string(label) + ": " + reason);
    }
    zip_error_fini(&error);
    bundle->archive->zip = zip;
    bundle->ReadIndex(label);
    return bundle;
}

// A name that isn't plain counts as absent and is not looked up.
bool Bundle::HasEntry(std::string_view entry) const {
    if (!IsPlainEntryName(entry))
        return false;
    return zip_name_locate(archive->zip, std::string(entry).c_str(), 0) >= 0;
}

// Returns the whole entry uncompressed, or throws; a partial result is never returned.
std::vector<uint8_t> Bundle::ReadEntry(std::string_view entry) const {
    if (!IsPlainEntryName(entry))
        throw BundleError("bundle " + name + ": refused entry name '" + std::string(entry) + "'");
    std::string key(entry);
    zip_int64_t index = zip_name_locate(archive->zip, key.c_str(), 0);
    if (index < 0)
        throw BundleError("bundle " + name + " has no entry " + key);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is used only if libzip marks it as known, since it decides the limit check, the
    // allocation and the final comparison.
    if (zip_stat_index(archive->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw BundleError("bundle " + name + ": cannot read " + key);
    // Tested before the buffer is allocated, so a false size in the archive can't ask for huge
    // amounts of memory. An entry of exactly the limit is still read.
    if (stat.size > kMaxEntryBytes)
        throw BundleError("bundle " + name + ": " + key + " is too large");
    zip_file_t* file = zip_fopen_index(archive->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        throw BundleError("bundle " + name + ": cannot open " + key);
    std::vector<uint8_t> data(static_cast<size_t>(stat.size));
    // An empty entry skips the read, and its count of 0 matches its size. The file is closed
    // before the count is judged, so the throw below doesn't leave it open.
    zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    if (read < 0 || static_cast<uint64_t>(read) != stat.size)
        throw BundleError("bundle " + name + ": " + key + " is damaged");
    return data;
}

// Names come in archive order, and entries whose name libzip can't give are left out.
std::vector<std::string> Bundle::EntryNames() const {
    std::vector<std::string> names;
    zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* entry = zip_get_name(archive->zip, static_cast<zip_uint64_t>(i), 0))
            names.emplace_back(entry);
    return names;
}

// Reads every entry on each call and joins them in one string before hashing, so it needs memory
// for the whole unpacked bundle.
std::string Bundle::ComputeVersion() const {
    // The bakers' rule: SHA-256 over every entry but the index, in name order, each as name, a zero byte, its
    // length in eight little-endian bytes and its bytes; the first 32 hexadecimal digits.
    std::vector<std::string> names = EntryNames();
    // Sorting makes the result independent of the order in which entries were added to the
    // archive.
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& entry : names) {
        // The index holds the version itself, so a hash that covered it would depend on its own
        // result.
        if (entry == "bundle.json")
            continue;
        std::vector<uint8_t> bytes = ReadEntry(entry);
        all += entry;
        all.push_back('\0');
        uint64_t size = bytes.size();
        // Shifts give the same bytes on any machine: a size of 258 becomes 2, 1 and six zeros. The
        // zero byte and the length mark where name and content end, so moving bytes from one entry
        // to the next changes the hash.
        for (int i = 0; i < 8; ++i)
            all.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
        all.append(bytes.begin(), bytes.end());
    }
    return Sha256Hex(all).substr(0, 32);
}

// Fills name, version and all tables, and must run before any lookup. Pages are read before
// sprites because each sprite is checked against the size of its page.
void Bundle::ReadIndex(std::string_view label) {
    std::string where = "bundle " + std::string(label);
    // One refused name rejects the whole bundle, even if the index never mentions that entry.
    for (const std::string& entry : EntryNames())
        if (!IsPlainEntryName(entry))
            throw BundleError(where + ": refused entry name '" + entry + "'");
    if (!HasEntry("bundle.json"))
        throw BundleError(where + ": no bundle.json; not a bundle of this build");
    std::vector<uint8_t> raw = ReadEntry("bundle.json");
    try {
        const Value index = ParseJson(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
        name = index["name"].AsString();
        version = index["version"].AsString();
        if (!IsPlainName(name))
            throw BundleError("bad bundle name");
        if (!IsVersion(version))
            throw BundleError("bad version");
        // Resolves an entry named by the index and makes sure it exists, so a missing one shows
        // when the bundle is opened and not at first use. Its contents aren't read yet.
        auto entryOf = [&](const Value& v, const std::string& what) {
            std::string entry = v["entry"].AsString();
            if (!HasEntry(entry))
                throw BundleError(what + " names a missing entry " + entry);
            return entry;
        };
        for (const auto& [key, v] : index["pages"].AsObject()) {
            AtlasPage page{entryOf(v, "page " + key), IntIn(v["width"], 1, kMaxPageSide, "page width"),
                           IntIn(v["height"], 1, kMaxPageSide, "page height")};
            pages.emplace(key, std::move(page));
        }
        for (const auto& [key, v] : index["sprites"].AsObject()) {
            std::string what = "sprite " + key;
            if (!IsPlainName(key))
                throw BundleError("bad " + what);
            SpriteEntry s;
            s.name = key;
            s.page = v["page"].AsString();
            auto page = pages.find(s.page);
            if (page == pages.end())
                throw BundleError(what + " is on a missing page");
            const Value::Array& rect = v["rect"].AsArray();
            if (rect.size() != 4)
                throw BundleError(what + ": rect needs four numbers");
            // The limits for width and height depend on x and y, which keeps the rectangle on its
            // page. On a page 256 wide, an x of 200 leaves a width of 1 to 56.
            s.x = IntIn(rect[0], 0, page->second.width - 1, what + " x");
            s.y = IntIn(rect[1], 0, page->second.height - 1, what + " y");
            s.width = IntIn(rect[2], 1, page->second.width - s.x, what + " width");
            s.height = IntIn(rect[3], 1, page->second.height - s.y, what + " height");
            const Value::Array& size = v["size"].AsArray();
            if (size.size() != 2)
                throw BundleError(what + ": size needs two numbers");
            // The size in points is separate from the pixel rectangle, so the two may differ in
            // scale.
            s.pointWidth = FiniteFloat(size[0], what + " size");
            s.pointHeight = FiniteFloat(size[1], what + " size");
            if (!(s.pointWidth > 0 && s.pointHeight > 0))
                throw BundleError(what + " has no size");
            const Value::Array& pivot = v["pivot"].AsArray();
            if (pivot.size() != 2)
                throw BundleError(what + ": pivot needs two numbers");
            // The pivot has no range of 0 to 1, so it may lie outside the sprite.
            s.pivotX = FiniteFloat(pivot[0], what + " pivot");
            s.pivotY = FiniteFloat(pivot[1], what + " pivot");
            if (const Value* slice = v.Find("slice")) {
                s.hasSlice = true;
                s.slice = {
                    FiniteFloat((*slice)["left"], what + " slice"), FiniteFloat((*slice)["top"], what + " slice"),
                    FiniteFloat((*slice)["right"], what + " slice"), FiniteFloat((*slice)["bottom"], what + " slice")};
                // Borders are measured against the point size, not the pixel rectangle. With a
                // width of 40, a left and right of 20 each just fit, while 30 and 20 are refused
                // because they would overlap.
                if (std::min({s.slice.left, s.slice.top, s.slice.right, s.slice.bottom}) < 0 ||
                    s.slice.left + s.slice.right > s.pointWidth || s.slice.top + s.slice.bottom > s.pointHeight)
                    throw BundleError(what + ": slice borders do not fit");
            }
            // Turns pixels into shares of the page: on a page 256 wide, an x of 64 and a width of
            // 32 give 0.25 and 0.375. The rectangle checks above keep all four within 0 to 1.
            float pw = static_cast<float>(page->second.width), ph = static_cast<float>(page->second.height);
            s.u0 = static_cast<float>(s.x) / pw;
            s.v0 = static_cast<float>(s.y) / ph;
            s.u1 = static_cast<float>(s.x + s.width) / pw;
            s.v1 = static_cast<float>(s.y + s.height) / ph;
            sprites.emplace(key, std::move(s));
        }
        // Sounds and music have the same layout in the index, so one reader fills both tables; the
        // kind is used just for messages.
        auto readSounds = [&](const Value& table, std::map<std::string, SoundEntry, std::less<>>& into,
                              const char* kind) {
            for (const auto& [key, v] : table.AsObject()) {
                std::string what = std::string(kind) + " " + key;
                if (!IsPlainName(key))
                    throw BundleError("bad " + what);
                SoundEntry e;
                e.entry = entryOf(v, what);
                e.frames = v["samples"].AsInt();
                if (e.frames < 0)
                    throw BundleError(what + " has a negative length");
                e.rate = IntIn(v["rate"], 1, 192000, what + " rate");
                e.channels = IntIn(v["channels"], 1, 2, what + " channels");
                e.loop = v["loop"].BoolOr(false);
                into.emplace(key, std::move(e));
            }
        };
        readSounds(index["sounds"], sounds, "sound");
        readSounds(index["music"], music, "music");
        // Texts and fonts need no more than a name and its entry. The pairs hold pointers, so the
        // loop fills the bundle's own tables and not copies.
        for (auto [table, into] : {std::pair{&index["texts"], &texts}, std::pair{&index["fonts"], &fonts}}) {
            for (const auto& [key, v] : table->AsObject()) {
                if (!IsPlainName(key))
                    throw BundleError("bad name " + key);
                into->emplace(key, entryOf(v, key));
            }
        }
    } catch (const JsonError& e) {
        throw BundleError(where + ": damaged bundle.json: " + e.what());
    } catch (const BundleError& e) {
        // Errors thrown inside the block don't say which bundle they concern; the label is put in
        // front here, once for all of them.
        throw BundleError(where + ": " + e.what());
    }
}

// Returns null for an unknown name, while GetSprite throws. The result points into this bundle's
// table, so it must not outlive the bundle.
const SpriteEntry* Bundle::FindSprite(std::string_view sprite) const {
    auto it = sprites.find(sprite);
    return it == sprites.end() ? nullptr : &it->second;
}

const SpriteEntry& Bundle::GetSprite(std::string_view sprite) const {
    if (const SpriteEntry* s = FindSprite(sprite))
        return *s;
    throw BundleError("bundle " + name + " has no sprite " + std::string(sprite));
}

// Two bundles may use the same asset name. Without this check, an id of one could quietly fetch
// the other's asset.
void Bundle::CheckBundle(std::string_view idBundle) const {
    if (idBundle != name)
        throw BundleError("asset of bundle " + std::string(idBundle) + " asked of bundle " + name);
}

const SpriteEntry& Bundle::Get(SpriteId id) const {
    CheckBundle(id.bundle);
    return GetSprite(id.name);
}

const AtlasPage& Bundle::GetPage(std::string_view page) const {
    auto it = pages.find(page);
    if (it == pages.end())
        throw BundleError("bundle " + name + " has no page " + std::string(page));
    return it->second;
}

// The sprite rectangles and texture coordinates were worked out from the size in the index, so an
// image of another size would show the wrong parts. The image is decoded on each call, so callers
// should keep the result.
DecodedImage Bundle::LoadPageImage(std::string_view page) const {
    const AtlasPage& p = GetPage(page);
    DecodedImage image = LoadImage(p.entry);
    if (image.width != p.width || image.height != p.height)
        throw BundleError("bundle " + name + ": page " + std::string(page) + " is not the size its index says");
    return image;
}

DecodedImage Bundle::LoadImage(std::string_view entry) const {
    std::vector<uint8_t> bytes = ReadEntry(entry);
    // The decoder takes the length as an int, so a larger buffer is refused before the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        throw BundleError("bundle " + name + ": image too large");
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file has, so the result is RGBA even for a
    // grey image. The file's own count goes to channels.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        throw BundleError("bundle " + name + ": " + std::string(entry) + " is not a readable PNG");
    DecodedImage image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so a big image can't overflow an int. A 2 by 3 image gives 24
    // bytes. The pixels are copied because the decoder's buffer has to be given back to it.
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

const SoundEntry& Bundle::GetSoundEntry(std::string_view sound) const {
    auto it = sounds.find(sound);
    if (it == sounds.end())
        throw BundleError("bundle " + name + " has no sound " + std::string(sound));
    return it->second;
}

const SoundEntry& Bundle::GetMusicEntry(std::string_view tune) const {
    auto it = music.find(tune);
    if (it == music.end())
        throw BundleError("bundle " + name + " has no music " + std::string(tune));
    return it->second;
}

// Loads a clip once and then returns the same shared one, which the cache keeps alive after
// callers let go of theirs.
std::shared_ptr<const AudioClip> Bundle::LoadClip(const std::map<std::string, SoundEntry, std::less<>>& table,
                                                  std::string_view clipName, const char* kind, bool stream) const {
    auto it = table.find(clipName);
    if (it == table.end())
        throw BundleError("bundle " + name + " has no " + kind + " " + std::string(clipName));
    const std::string& entry = it->second.entry;
    // The key is the entry, not the clip name. Two names for one entry therefore share the clip
    // made first, with the path and the streaming choice of that first load.
    if (auto cached = clips.find(entry); cached != clips.end())
        return cached->second;
    std::vector<uint8_t> bytes = ReadEntry(entry);
    std::shared_ptr<const AudioClip> clip;
    try {
        std::string clipPath = name + "/" + std::string(clipName);
        // A stream takes over the encoded bytes, while a decoded clip is made from them here. If
        // either throws, nothing is cached and the next call tries again.
        clip = stream ? AudioClip::Stream(std::move(clipPath), std::move(bytes))
                      : AudioClip::Decode(std::move(clipPath), bytes);
    } catch (const AudioDecodeError& e) {
        throw BundleError("bundle " + name + ": " + e.what());
    }
    clips.emplace(entry, clip);
    return clip;
}

std::shared_ptr<const AudioClip> Bundle::LoadSound(std::string_view sound) const {
    return LoadClip(sounds, sound, "sound", false);
}

std::shared_ptr<const AudioClip> Bundle::LoadMusic(std::string_view tune) const {
    return LoadClip(music, tune, "music", true);
}

// Fills the cache so that later loads need no reading or decoding. The first clip that fails ends
// the run by throwing, and those loaded before it stay cached.
void Bundle::PreloadAudio() const {
    for (const auto& entry : sounds)
        LoadSound(entry.first);
    for (const auto& entry : music)
        LoadMusic(entry.first);
}

// Tells whether a clip is already in the cache, without loading it. An unknown name gives false,
// like one not loaded yet, and a sound or music track of that name will do.
bool Bundle::HasRead(std::string_view clip) const {
    for (const auto* table : {&sounds, &music})
        if (auto it = table->find(clip); it != table->end() && clips.contains(it->second.entry))
            return true;
    return false;
}

std::shared_ptr<const AudioClip> Bundle::Get(SoundId id) const {
    CheckBundle(id.bundle);
    return LoadSound(id.name);
}

std::shared_ptr<const AudioClip> Bundle::Get(MusicId id) const {
    CheckBundle(id.bundle);
    return LoadMusic(id.name);
}

// Gives the bytes as they are stored, with no check or change of encoding.
std::string Bundle::ReadText(std::string_view text) const {
    auto it = texts.find(text);
    if (it == texts.end())
        throw BundleError("bundle " + name + " has no text " + std::string(text));
    std::vector<uint8_t> bytes = ReadEntry(it->second);
    return std::string(bytes.begin(), bytes.end());
}

std::string Bundle::Get(TextId id) const {
    CheckBundle(id.bundle);
    return ReadText(id.name);
}

// Returns the raw font file, unparsed, in a buffer the caller owns.
std::vector<uint8_t> Bundle::ReadFont(std::string_view font) const {
    auto it = fonts.find(font);
    if (it == fonts.end())
        throw BundleError("bundle " + name + " has no font " + std::string(font));
    return ReadEntry(it->second);
}

std::vector<uint8_t> Bundle::Get(FontId id) const {
    CheckBundle(id.bundle);
    return ReadFont(id.name);
}

namespace {

// Copies the keys in the map's own order, so the lists stay usable after the bundle is gone.
template <typename Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

}  // namespace

std::vector<std::string> Bundle::SoundNames() const {
    return KeysOf(sounds);
}
std::vector<std::string> Bundle::MusicNames() const {
    return KeysOf(music);
}
std::vector<std::string> Bundle::TextNames() const {
    return KeysOf(texts);
}
std::vector<std::string> Bundle::FontNames() const {
    return KeysOf(fonts);
}

}  // namespace tivra
