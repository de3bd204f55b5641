#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <SDL2/SDL_filesystem.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/display.h"

namespace tivra {
namespace {

// Glyphs go into the atlas at this size with this spread of distance, both in pixels.
constexpr int kSdfSize = 48;
constexpr int kSpread = 8;
// A page holds the printable ASCII of one font and more; a font with many characters gets further pages.
constexpr int kAtlasSize = 1024;
constexpr size_t kMaxPages = 8;

// The signed distance to the glyph's edge, 0.5 on it and rising inwards, one unit to 2 x spread pixels, for a
// coverage bitmap padded by `spread` on each side. Each pixel takes the nearest edge pixel (dead reckoning over
// two sweeps), the edge placed inside that pixel by its coverage.
std::vector<uint8_t> DistanceField(const FT_Bitmap& coverage, int spread) {
    const int cw = int(coverage.width), ch = int(coverage.rows);
    const int w = cw + 2 * spread, h = ch + 2 * spread;
    // The padded coverage with a border of one empty pixel more, so that a pixel's neighbours are always there:
    // the border holds no seed and passes nothing on.
    const int stride = w + 2;
    std::vector<uint8_t> alpha(size_t(stride) * (h + 2), 0);
    auto at = [stride](int x, int y) { return size_t(y + 1) * stride + size_t(x + 1); };
    for (int y = 0; y < ch; ++y) {
        const uint8_t* row =
            coverage.buffer + (coverage.pitch >= 0 ? y * coverage.pitch : (ch - 1 - y) * -coverage.pitch);
        std::copy_n(row, cw, alpha.data() + at(spread, y + spread));
    }
    // Each pixel's squared distance to its nearest seed so far, and where that seed is (x < 0: none yet).
    struct Near {
        int d2;
        int16_t x, y;
    };
    constexpr int kFar = 1 << 30;
    auto field = [&](bool inside) {
        std::vector<Near> near(alpha.size(), Near{kFar, -1, -1});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t a = alpha[at(x, y)];
                if (inside ? a < 255 : a > 0)
                    near[at(x, y)] = {0, int16_t(x), int16_t(y)};
            }
        const ptrdiff_t up = -ptrdiff_t(stride), down = stride;
        Near* cells = near.data();
        // A seed is at distance 0 already; any other pixel takes a neighbour's seed when it is nearer.
        auto take = [cells](size_t i, int x, int y, ptrdiff_t offset) {
            const Near n = cells[ptrdiff_t(i) + offset];
            if (n.x < 0)
                return;
            const int ex = x - n.x, ey = y - n.y;
            const int d2 = ex * ex + ey * ey;
            if (d2 < cells[i].d2)
                cells[i] = {d2, n.x, n.y};
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = at(x, y);
                if (cells[i].d2 == 0)
                    continue;
                take(i, x, y, -1);
                take(i, x, y, up - 1);
                take(i, x, y, up);
                take(i, x, y, up + 1);
            }
            for (int x = w; x-- > 0;)
                if (const size_t i = at(x, y); cells[i].d2 != 0)
                    take(i, x, y, 1);
        }
        for (int y = h; y-- > 0;) {
            for (int x = w; x-- > 0;) {
                const size_t i = at(x, y);
                if (cells[i].d2 == 0)
                    continue;
                take(i, x, y, 1);
                take(i, x, y, down + 1);
                take(i, x, y, down);
                take(i, x, y, down - 1);
            }
            for (int x = 0; x < w; ++x)
                if (const size_t i = at(x, y); cells[i].d2 != 0)
                    take(i, x, y, -1);
        }
        return near;
    };
    const std::vector<Near> toInside = field(false), toOutside = field(true);
    // How far a pixel is from the edge on the other side: to its nearest seed, moved by where the edge crosses that
    // seed pixel (its coverage says how far into it the edge lies).
    auto distance = [&](const Near& n, bool inside) {
        if (n.x < 0)
            return float(spread);
        const float a = alpha[at(n.x, n.y)] / 255.0f;
        const float bias = inside ? a - 0.5f : 0.5f - a;
        return std::max(0.0f, std::sqrt(float(n.d2)) + bias);
    };
    std::vector<uint8_t> out(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = at(x, y);
            const bool in = alpha[i] / 255.0f >= 0.5f;
            const float d = in ? std::min(distance(toOutside[i], true), float(spread))
                               : -std::min(distance(toInside[i], false), float(spread));
            const float v = 0.5f + d / float(2 * spread);
            out[size_t(y) * w + x] = uint8_t(std::clamp(std::lround(v * 255.0f), 0L, 255L));
        }
    return out;
}

// A glyph's distance field and where it sits around the pen, in atlas pixels.
struct GlyphCell {
    int w = 0, h = 0, left = 0, top = 0;
    std::vector<uint8_t> field;  // empty: nothing to draw (a space, or an outline FreeType can't draw)
};

// Coverage first, then the distance field from it. FreeType's own fields take milliseconds a glyph, which a screen of
// new text pays in one frame; this one takes about a tenth of a millisecond.
GlyphCell MakeCell(FT_Face face, char32_t c) {
    GlyphCell cell;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return cell;
    FT_GlyphSlot slot = face->glyph;
    if (slot->outline.n_points == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return cell;
    const FT_Bitmap& coverage = slot->bitmap;
    if (coverage.width == 0 || coverage.rows == 0 || coverage.pixel_mode != FT_PIXEL_MODE_GRAY)
        return cell;
    cell.w = int(coverage.width) + 2 * kSpread;
    cell.h = int(coverage.rows) + 2 * kSpread;
    cell.left = slot->bitmap_left - kSpread;
    cell.top = slot->bitmap_top + kSpread;
    cell.field = DistanceField(coverage, kSpread);
    return cell;
}

// Opens a face of a font's file or bytes at the atlas's size, for one FreeType library.
FT_Face OpenFace(FT_Library lib, const std::string& path, const std::vector<uint8_t>* bytes) {
    FT_Face face = nullptr;
    const bool opened = bytes ? FT_New_Memory_Face(lib, bytes->data(), FT_Long(bytes->size()), 0, &face) == 0
                              : FT_New_Face(lib, path.c_str(), 0, &face) == 0;
    if (!opened)
        return nullptr;
    FT_Set_Pixel_Sizes(face, 0, kSdfSize);
    return face;
}

}  // namespace

// The glyphs one font has asked to have made ahead.
struct Font::AheadQueue {
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::deque<char32_t> waiting;  // in the order they are made
    std::map<char32_t, GlyphCell> made;
    std::optional<char32_t> making;
    bool closed = false;
};

namespace {

// Makes glyph cells off the main thread, on a thread of its own with its own FreeType library and faces (FreeType
// is not shared between threads). The thread runs while there is work and ends when there is none, so none is left
// running once the glyphs are made. Never destroyed: a thread may still be using it as the program ends.
class GlyphMaker {
public:
    static GlyphMaker& Get() {
        static auto* maker = new GlyphMaker();
        return *maker;
    }

    void Add(const std::shared_ptr<Font::AheadQueue>& queue, const std::vector<char32_t>& characters) {
        std::lock_guard lock(mutex);
        if (queue->closed)
            return;
        queue->waiting.insert(queue->waiting.end(), characters.begin(), characters.end());
        if (std::find(queues.begin(), queues.end(), queue) == queues.end())
            queues.push_back(queue);
        if (!running) {
            try {
                std::thread([this] { Run(); }).detach();
                running = true;
            } catch (const std::system_error& error) {
                // ignored: without a thread of its own every glyph is made as it is drawn.
                Log::Warning(std::string("Glyphs are made as they are drawn: ") + error.what());
                DropWaiting();
            }
        }
    }

    // The cell of `c` if it was made ahead, waiting for it if it is being made; otherwise it leaves the queue and
    // the caller makes it.
    std::optional<GlyphCell> Take(Font::AheadQueue& queue, char32_t c) {
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return queue.making != c; });
        if (auto it = queue.made.find(c); it != queue.made.end()) {
            GlyphCell cell = std::move(it->second);
            queue.made.erase(it);
            return cell;
        }
        std::erase(queue.waiting, c);
        return std::nullopt;
    }

    // Up to `most` cells of the queue made so far, leaving the rest and those still waiting or being made.
    std::map<char32_t, GlyphCell> TakeMade(Font::AheadQueue& queue, size_t most) {
        std::lock_guard lock(mutex);
        if (queue.made.size() <= most)
            return std::exchange(queue.made, {});
        std::map<char32_t, GlyphCell> taken;
        while (taken.size() < most)
            taken.insert(queue.made.extract(queue.made.begin()));
        return taken;
    }

    // Whether a cell was made since this was last asked (or one was left for later).
    bool MadeSinceAsked() { return madeSinceAsked.exchange(false); }
    void LeftForLater() { madeSinceAsked = true; }

    // How many cells wait to be taken, once every glyph of the queue is made.
    size_t Finish(Font::AheadQueue& queue) {
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return queue.closed || (queue.waiting.empty() && !queue.making); });
        return queue.made.size();
    }

    void Close(Font::AheadQueue& queue) {
        std::lock_guard lock(mutex);
        queue.closed = true;
        queue.waiting.clear();
        queue.made.clear();
        made.notify_all();
    }

private:
    // With the lock held: nothing more is made ahead; what was not made is made as it is drawn.
    void DropWaiting() {
        for (const auto& queue : queues)
            queue->waiting.clear();
        queues.clear();
        made.notify_all();
    }

    void Run() {
        FT_Library lib = nullptr;
        const bool started = FT_Init_FreeType(&lib) == 0;
        std::shared_ptr<Font::AheadQueue> current;
        FT_Face face = nullptr;
        std::unique_lock lock(mutex);
        while (started) {
            while (!queues.empty() && (queues.front()->closed || queues.front()->waiting.empty()))
                queues.pop_front();
            if (queues.empty())
                break;
            std::shared_ptr<Font::AheadQueue> queue = queues.front();
            if (queue != current) {
                lock.unlock();
                if (face)
                    FT_Done_Face(face);
                current = queue;
                face = OpenFace(lib, queue->path, queue->bytes.get());
                lock.lock();
                if (!face) {
                    // Left to the main thread, which reads the same face.
                    queue->waiting.clear();
                    made.notify_all();
                }
                continue;
            }
            const char32_t c = queue->waiting.front();
            queue->waiting.pop_front();
            queue->making = c;
            lock.unlock();
            GlyphCell cell = MakeCell(face, c);
            lock.lock();
            queue->making.reset();
            if (!queue->closed) {
                queue->made.emplace(c, std::move(cell));
                madeSinceAsked = true;
            }
            made.notify_all();
        }
        if (!started)
            DropWaiting();
        running = false;
        made.notify_all();
        lock.unlock();
        if (face)
            FT_Done_Face(face);
        if (started)
            FT_Done_FreeType(lib);
    }

    std::mutex mutex;
    std::condition_variable made;
    std::deque<std::shared_ptr<Font::AheadQueue>> queues;
    bool running = false;
    std::atomic<bool> madeSinceAsked = false;
};

// A page's glyphs live on the GPU alone once it holds them, each new glyph sent on as it is drawn.
TexturePtr NewPage(const std::string& name, size_t index) {
    TexturePtr page = Texture::FromPixels(kAtlasSize, kAtlasSize, TextureFormat::R8,
                                          std::vector<uint8_t>(size_t(kAtlasSize) * kAtlasSize, 0),
                                          name + " glyphs " + std::to_string(index + 1));
    page->HoldOnGpu();
    return page;
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType failed to start; text is not drawn");
            return FT_Library(nullptr);
        }
        int spread = kSpread;
        FT_Property_Set(lib, "sdf", "spread", &spread);
        FT_Property_Set(lib, "bsdf", "spread", &spread);
        return lib;
    }();
    return library;
}

std::vector<std::string>& SearchPaths() {
    static std::vector<std::string> paths;
    return paths;
}

struct Loaded {
    std::map<std::string, FontPtr> byPath;
    std::map<std::string, bool> reported;
};
Loaded& Cache() {
    static Loaded loaded;
    return loaded;
}

const char* StyleName(int weight) {
    switch (weight) {
        case 100:
            return "Thin";
        case 200:
            return "ExtraLight";
        case 300:
            return "Light";
        case 400:
            return "Regular";
        case 500:
            return "Medium";
        case 600:
            return "SemiBold";
        case 700:
            return "Bold";
        case 800:
            return "ExtraBold";
        default:
            return "Black";
    }
}

std::vector<std::string> Folders() {
    std::vector<std::string> folders = SearchPaths();
    if (char* base = SDL_GetBasePath()) {
        folders.push_back(std::string(base) + "fonts");
        SDL_free(base);
    }
    for (const char* system : {"/usr/share/fonts/opentype/inter", "/usr/share/fonts/opentype/league-spartan",
                               "/usr/share/fonts/truetype/inter", "/usr/share/fonts/truetype/league-spartan"})
        folders.push_back(system);
    return folders;
}

std::string FindFile(const std::string& family, int weight, bool italic) {
    std::string stem;
    for (char c : family)
        if (c != ' ')
            stem += c;
    std::string style = StyleName(weight);
    if (italic)
        style = weight == 400 ? "Italic" : style + "Italic";
    for (const auto& folder : Folders())
        for (const char* ext : {".otf", ".ttf"}) {
            std::string path = folder;
            path.append("/").append(stem).append("-").append(style).append(ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec))
                return path;
        }
    return {};
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library lib = Library();
    if (!lib)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        Log::Error("Font " + path + " can't be read");
        return nullptr;
    }
    return Make(face, path);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& name) {
    FT_Library lib = Library();
    if (!lib || bytes.empty())
        return nullptr;
    // FreeType reads the face from the buffer for as long as it lives: the font keeps it.
    auto kept = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, kept->data(), FT_Long(kept->size()), 0, &face) != 0) {
        Log::Error("Font " + name + " can't be read");
        return nullptr;
    }
    auto font = Make(face, name);
    font->bytes = std::move(kept);
    return font;
}

std::shared_ptr<Font> Font::Make(void* rawFace, std::string name) {
    auto face = static_cast<FT_Face>(rawFace);
    FT_Set_Pixel_Sizes(face, 0, kSdfSize);
    auto font = std::shared_ptr<Font>(new Font());
    font->path = std::move(name);
    font->face = face;
    font->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    font->hasKerning = FT_HAS_KERNING(face);
    float em = float(face->units_per_EM ? face->units_per_EM : 1000);
    font->ascender = face->ascender / em;
    font->descender = face->descender / em;
    font->lineHeight = face->height / em;
    font->capHeight = font->ascender * 0.75f;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->sCapHeight > 0)
        font->capHeight = os2->sCapHeight / em;
    return font;
}

Font::~Font() {
    if (ahead)
        GlyphMaker::Get().Close(*ahead);
    if (face)
        FT_Done_Face(static_cast<FT_Face>(face));
}

float Font::Spread() const {
    return float(kSpread) / kSdfSize;
}

Font::Entry& Font::Find(char32_t c) {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), c, [](const Entry& e, char32_t v) { return e.c < v; });
    if (it != glyphs.end() && it->c == c)
        return *it;
    Entry entry{c, {}, false};
    auto ftFace = static_cast<FT_Face>(face);
    FT_UInt index = FT_Get_Char_Index(ftFace, c);
    if (FT_Load_Glyph(ftFace, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        entry.glyph.advance = ftFace->glyph->advance.x / 64.0f / kSdfSize;
    return *glyphs.insert(it, entry);
}

float Font::Advance(char32_t c) {
    return Find(c).glyph.advance;
}

float Font::Kerning(char32_t left, char32_t right) {
    if (!hasKerning)
        return 0;
    auto ftFace = static_cast<FT_Face>(face);
    FT_Vector delta{};
    if (FT_Get_Kerning(ftFace, FT_Get_Char_Index(ftFace, left), FT_Get_Char_Index(ftFace, right), FT_KERNING_UNFITTED,
                       &delta) != 0)
        return 0;
    return delta.x / 64.0f / kSdfSize;
}

void Font::MakeAhead(std::u32string_view characters) {
    if (!ahead) {
        ahead = std::make_shared<AheadQueue>();
        ahead->path = path;
        ahead->bytes = bytes;
    }
    std::vector<char32_t> wanted;
    for (char32_t c : characters) {
        auto it = std::lower_bound(glyphs.begin(), glyphs.end(), c, [](const Entry& e, char32_t v) { return e.c < v; });
        if (it == glyphs.end() || it->c != c || !it->rendered)
            wanted.push_back(c);
    }
    GlyphMaker::Get().Add(ahead, wanted);
    // Its first page is made and sent now too, in the load that reads the font: made by the first glyph drawn, a
    // page of its size took a millisecond or two of that frame (a screen's first showing).
    if (pages.empty() && !wanted.empty() && Display::IsOpen()) {
        pages.push_back(NewPage(path, 0));
        pages.back()->SendToGpu();
    }
}

size_t Font::WaitForAhead() {
    return ahead ? GlyphMaker::Get().Finish(*ahead) : 0;
}

const Font::Glyph& Font::Rendered(char32_t c) {
    Entry& entry = Find(c);
    if (entry.rendered)
        return entry.glyph;
    entry.rendered = true;
    std::optional<GlyphCell> madeAhead = ahead ? GlyphMaker::Get().Take(*ahead, c) : std::nullopt;
    const GlyphCell cell = madeAhead ? std::move(*madeAhead) : MakeCell(static_cast<FT_Face>(face), c);
    return Place(entry, cell.w, cell.h, cell.left, cell.top, cell.field);
}

size_t Font::PlaceMadeAhead(size_t most) {
    if (!ahead)
        return 0;
    const std::map<char32_t, GlyphCell> taken = GlyphMaker::Get().TakeMade(*ahead, most);
    for (const auto& [c, cell] : taken) {
        Entry& entry = Find(c);
        if (!entry.rendered) {
            entry.rendered = true;
            Place(entry, cell.w, cell.h, cell.left, cell.top, cell.field);
        }
    }
    return taken.size();
}

const Font::Glyph& Font::Place(Entry& entry, int w, int h, int left, int top, const std::vector<uint8_t>& field) {
    if (field.empty())
        return entry.glyph;
    if (penX + w + 1 > kAtlasSize) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
    }
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize)
        return entry.glyph;
    if (pages.empty()) {
        pages.push_back(NewPage(path, 0));
    } else if (penY + h + 1 > kAtlasSize) {
        if (pages.size() == kMaxPages) {
            Log::Warning("The glyph atlas of " + path + " is full");
            return entry.glyph;
        }
        pages.push_back(NewPage(path, pages.size()));
        penX = penY = 1;
        rowHeight = 0;
    }
    Texture* atlas = pages.back().get();
    atlas->Update(penX, penY, w, h, field.data());
    float inv = 1.0f / kSdfSize;
    entry.glyph.quad = {left * inv, (top - h) * inv, w * inv, h * inv};
    // Atlas rows run from the top: v grows downwards, so the quad's bottom edge takes the larger v.
    entry.glyph.uv = {float(penX) / kAtlasSize, float(penY + h) / kAtlasSize, float(w) / kAtlasSize,
                      -float(h) / kAtlasSize};
    entry.glyph.page = atlas;
    entry.glyph.drawable = true;
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
    return entry.glyph;
}

namespace {

// A font that a game will draw with gets the glyphs of most of its text made ahead, off the main thread: figures
// first, then letters and the rest of the printable ASCII. Only where something draws.
void MakeTextAhead(Font* font) {
    if (!font || !Display::IsOpen())
        return;
    static const std::u32string kText = [] {
        std::u32string text = U"0123456789";
        for (char32_t c = 'A'; c <= 'Z'; ++c)
            text += {c, char32_t(c - 'A' + 'a')};
        for (char32_t c = 0x21; c < 0x7f; ++c)
            if (text.find(c) == std::u32string::npos)
                text += c;
        return text;
    }();
    font->MakeAhead(kText);
}

}  // namespace

FontPtr Fonts::Get(const std::string& family, FontWeight weight, bool italic) {
    auto& cache = Cache();
    std::string key = family + "/" + std::to_string(int(weight)) + (italic ? "i" : "");
    if (auto it = cache.byPath.find(key); it != cache.byPath.end())
        return it->second;
    // Try the asked weight first, then the nearest ones, heavier before lighter.
    std::string path;
    for (int step = 0; step <= 800 && path.empty(); step += 100)
        for (int w : {int(weight) + step, int(weight) - step}) {
            if (w < 100 || w > 900 || !path.empty())
                continue;
            path = FindFile(family, w, italic);
            if (path.empty() && italic)
                path = FindFile(family, w, false);
            if (step == 0)
                break;
        }
    FontPtr font = path.empty() ? nullptr : Font::Load(path);
    MakeTextAhead(font.get());
    if (!font && !cache.reported[family]) {
        cache.reported[family] = true;
        Log::Error("Font family " + family + " is not installed; its text is left out");
    }
    cache.byPath[key] = font;
    return font;
}

void Fonts::Register(const std::string& family, FontWeight weight, bool italic, FontPtr font) {
    if (!font)
        return;
    std::string key = family + "/" + std::to_string(int(weight)) + (italic ? "i" : "");
    MakeTextAhead(font.get());
    Cache().byPath[key] = std::move(font);
}

void Fonts::PlaceMadeAhead(size_t most) {
    if (!GlyphMaker::Get().MadeSinceAsked())
        return;
    std::vector<Font*> placed;
    for (const auto& [key, font] : Cache().byPath)
        if (font && std::find(placed.begin(), placed.end(), font.get()) == placed.end()) {
            placed.push_back(font.get());
            most -= font->PlaceMadeAhead(most);
            if (most == 0) {
                GlyphMaker::Get().LeftForLater();
                return;
            }
        }
}

void Fonts::Clear() {
    Cache() = {};
}

}  // namespace tivra
