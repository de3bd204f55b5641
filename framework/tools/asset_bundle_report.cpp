/*
 * Turns the bundle section of an editor log into a text report of what takes up space in each
 * asset bundle. For each bundle in the manifest the log is read again, the latest block for that
 * bundle is found from the end, and its lines become categories and files. Atlas pages are then
 * merged into one entry per atlas, and textures are matched to atlases by the sprite names listed
 * in the atlas files. The report writer sorts the result into atlas stubs, standalone textures and
 * everything else. Sizes come from the log's rounded text, so byte counts are approximate.
 */
#include "framework/tools/asset_bundle_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/stable_sort.h"

namespace TivProto {

namespace {

// Compared as a prefix, so a line of more than 79 dashes also counts as a separator.
const std::string kSeparator(79, '-');
const std::string kPagePrefix = "Built-in Texture2D: sactx-";

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares as unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast matters because tolower is undefined for negative values, which bytes above 127
        // give where char is signed.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    // The length is tested first; otherwise the subtraction would wrap around and substr would
    // throw.
    return text.size() >= suffix.size() && Lower(text.substr(text.size() - suffix.size())) == Lower(suffix);
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n\f\v");
    if (begin == std::string::npos) {
        return "";
    }
    // Some character that isn't blank exists by now, so this search can't fail.
    size_t end = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(begin, end - begin + 1);
}

std::string TrimStart(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n\f\v");
    return begin == std::string::npos ? "" : text.substr(begin);
}

// Code points, for the padding of composite formats: a character of several bytes counts once.
size_t Width(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the bits 10 on top and are not counted, so the three bytes
        // of ⚠ count as one.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

// "{0,n}" (right-aligned) and "{0,-n}" (left-aligned).
std::string Pad(const std::string& text, int width) {
    size_t wanted = size_t(width < 0 ? -width : width);
    size_t have = Width(text);
    // Text that is too long is returned whole, never cut, so a wide value pushes its row to the
    // right. Pad("1.5 mb", -12) gives the text and six blanks.
    if (have >= wanted) {
        return text;
    }
    std::string fill(wanted - have, ' ');
    return width < 0 ? text + fill : fill + text;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string FileName(const std::string& path) {
    // Accepts both kinds of slash, since the paths come from a log and not from the system this
    // runs on.
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
    std::string name = FileName(path);
    size_t dot = name.find_last_of('.');
    // A leading dot is no extension: ".png" stays whole, while "a.b.png" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool ParseFloat(const std::string& text, float& value) {
    // The log writes numbers with a point, digits and points only (the patterns allow nothing else).
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1 || text == ".") {
        return false;
    }
    std::istringstream in(text);
    // The classic locale keeps the point as the decimal sign, whatever the global locale uses.
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail();
}

// The sort is stable, so items of equal size keep the order they came in.
void SortLargestFirst(std::vector<AssetBundleReportItem>& items) {
    tivra::StableSort(items, [](const AssetBundleReportItem& a, const AssetBundleReportItem& b) {
        return a.SizeBytes > b.SizeBytes;
    });
}

}  // namespace

// Stands for the Assets folder itself: atlas paths lose their leading "Assets/" before they are
// joined to it.
std::filesystem::path AssetBundleReport::projectDataPath = ".";

bool AssetBundleReport::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return Lower(a) < Lower(b);
}

// Throws on every call, so callers have to pass a log path of their own; with an empty one,
// ReadLog ends in this exception.
std::string AssetBundleReport::GetEditorLogPath() {
    throw std::runtime_error("Only Windows and macOS are supported.");
}

// Gives the log's lines without the empty ones, or nothing when the file can't be opened. The
// purpose is a word for the log message and changes nothing else.
std::optional<std::vector<std::string>> AssetBundleReport::ReadLog(const std::string& customEngineLogPath,
                                                                   const char* purpose) {
    std::string path;
    if (!customEngineLogPath.empty()) {
        tivra::Log::Info(std::string("[AssetBundleReport] Using custom Engine log file to ") + purpose +
                         " report: " + customEngineLogPath);
        path = customEngineLogPath;
    } else {
        path = GetEditorLogPath();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        tivra::Log::Error("Editor.log not found at path: " + path);
        return std::nullopt;
    }
    std::ostringstream whole;
    whole << file.rdbuf();
    std::vector<std::string> lines;
    std::string text = whole.str();
    size_t start = 0;
    while (start <= text.size()) {
        // Splits at either character, so "\r\n" yields an empty piece between the two, which is
        // dropped together with blank lines. Offsets such as the header's plus three therefore
        // count non-empty lines.
        size_t end = text.find_first_of("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

void AssetBundleReport::Generate(const std::vector<std::string>& manifest, const std::string& buildPath,
                                 const std::string& hash, const std::string& outputPath,
                                 const std::string& customEngineLogPath,
                                 const std::optional<std::vector<std::string>>& strippedPaths) {
    // No list and an empty list mean the same: the report gets no section on stripped assets.
    std::vector<std::string> stripped = strippedPaths.value_or(std::vector<std::string>{});
    for (const std::string& bundleName : manifest) {
        // Throws when the bundle is missing on disk, which ends the loop; reports written before
        // that stay.
        int64_t totalSize = int64_t(std::filesystem::file_size(std::filesystem::path(buildPath) / bundleName));
        ParseBundleReportFromEditorLog(bundleName, totalSize, hash, outputPath, customEngineLogPath, stripped);
    }
}

// False means either that no such line was found or that the log couldn't be read, so it is no
// proof of a good build.
bool AssetBundleReport::CheckForCompileErrors(const std::string& customEngineLogPath) {
    std::optional<std::vector<std::string>> lines = ReadLog(customEngineLogPath, "check");
    if (!lines) {
        return false;
    }
    for (size_t i = lines->size(); i-- > 1;) {
        if (StartsWith((*lines)[i], "Error building Player because scripts had compiler errors")) {
            return true;
        }
    }
    return false;
}

void AssetBundleReport::ParseBundleReportFromEditorLog(const std::string& bundleName, int64_t totalSize,
                                                       const std::string& hash, const std::string& outputPath,
                                                       const std::string& customEngineLogPath,
                                                       const std::vector<std::string>& strippedPaths) {
    std::optional<std::vector<std::string>> read = ReadLog(customEngineLogPath, "generate");
    if (!read) {
        return;
    }
    const std::vector<std::string>& lines = *read;

    // The latest block of this bundle: its header names the whole bundle name, so that one bundle's name being the
    // start of another's can't take the wrong block.
    const std::string header = "Bundle Name: " + bundleName;
    size_t headerAt = 0, blockEnd = 0;
    bool found = false;
    std::optional<size_t> separatorBelow;
    for (size_t i = lines.size(); i-- > 1;) {
        // Going upwards, each separator replaces the one noted before, so at the header this holds
        // the nearest one below it, which ends the block.
        if (StartsWith(lines[i], kSeparator)) {
            separatorBelow = i;
            continue;
        }
        if (Trim(lines[i]) == header) {
            headerAt = i;
            blockEnd = separatorBelow.value_or(i);  // no separator below: an empty block
            found = true;
            break;
        }
    }
    if (!found) {
        tivra::Log::Info("[ParseBundleReportFromEditorLog] Can't find bundle report for " + bundleName);
        return;
    }

    // Reads a category line such as "Textures 12.3 mb 45.6%" as name, size and percentage. The
    // units are matched in lower case only.
    static const std::regex categoryPattern(R"(([A-Za-z ]+)\s+([\d\.]+\s+[mkb]+)\s+([\d\.]+%))");
    // File lines have the size first: "1.5 kb 0.2% Assets/a.png". The name takes the rest of the
    // line, so paths with blanks stay whole.
    static const std::regex filePattern(R"(^\s*([\d\.]+\s+[mkb]+)\s+([\d\.]+%)\s+(.+))");
    std::vector<AssetBundleReportItem> categories;
    // Skips the header and the two lines after it. In an empty or very short block this lies at or
    // past the end, and neither loop below runs.
    size_t first = headerAt + 3;
    // Stays at the first line when the heading of the file list is missing, so the whole block is
    // then searched for files.
    size_t filesFrom = first;
    for (size_t i = first; i < blockEnd; ++i) {
        if (lines[i].find("Used Assets and files from the Resources folder") != std::string::npos) {
            filesFrom = i + 1;
            break;
        }
        std::smatch m;
        if (std::regex_search(lines[i], m, categoryPattern)) {
            categories.push_back({.Name = Trim(m[1]), .Size = Trim(m[2]), .Percent = Trim(m[3])});
        }
    }
    std::vector<AssetBundleReportItem> files;
    for (size_t i = filesFrom; i < blockEnd; ++i) {
        std::smatch m;
        if (std::regex_search(lines[i], m, filePattern)) {
            AssetBundleReportItem item;
            item.Size = Trim(m[1]);
            item.SizeBytes = ParseSizeToBytes(item.Size);
            item.Percent = Trim(m[2]);
            item.Name = Trim(m[3]);
            files.push_back(std::move(item));
        }
    }

    // Every page of an atlas becomes one entry.
    struct Group {
        std::string key, atlasName, dimensions;
        int64_t bytes = 0;
        float percent = 0;
        int pages = 0;
    };
    std::vector<Group> groups;
    std::vector<AssetBundleReportItem> items;
    for (const AssetBundleReportItem& file : files) {
        std::string key, atlasName, dimensions;
        if (!TryGetAtlasPageInfo(file.Name, key, atlasName, dimensions)) {
            items.push_back(file);
            continue;
        }
        // A linear search over a vector keeps the atlases in the order the log first names them.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (group == groups.end()) {
            groups.push_back({.key = key});
            // push_back may have moved the elements, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        group->atlasName = atlasName;
        // Pages can differ in dimensions; the last page read decides what is shown.
        group->dimensions = dimensions;
        group->bytes += file.SizeBytes;
        group->percent += ParsePercent(file.Percent);
        group->pages += 1;
    }
    for (const Group& group : groups) {
        AssetBundleReportItem item;
        item.Name = "[Atlas] " + group.atlasName + "  (" + std::to_string(group.pages) + " page" +
                    (group.pages >= 2 ? "s" : "") + ", " + group.dimensions + ")";
        item.SizeBytes = group.bytes;
        item.Size = FormatBytes(group.bytes);
        // The log's percentages are already rounded, so their sum can be slightly off.
        item.Percent = Fixed(group.percent, 1) + "%";
        items.push_back(std::move(item));
    }

    AtlasMap baseNames;
    // Built from the raw file list, which still holds the .spriteatlas entries that name the atlas
    // files to open.
    AtlasMap sprites = BuildSpriteToAtlasMap(files, baseNames);
    for (AssetBundleReportItem& item : items) {
        // Merged entries end in ")" and not in an image extension, so they are passed over here
        // and land in the main section.
        if (!IsTextureFile(item.Name)) {
            continue;
        }
        // The file name without its extension is looked up as a sprite name first. Failing that,
        // the base names are tried: sprite "hero_3" has the base "hero", which lets "hero.png"
        // match.
        std::string key = Stem(item.Name);
        auto atlas = sprites.find(key);
        if (atlas == sprites.end()) {
            atlas = baseNames.find(key);
            if (atlas == baseNames.end()) {
                continue;
            }
        }
        item.AtlasName = atlas->second;
        // Up to 10240 bytes a packed texture counts as a stub, above that as a full copy. "10.0
        // kb" gives 10240 and is a stub; "10.1 kb" gives 10342 and gets the warning mark.
        item.IsAtlasStub = item.SizeBytes < 10241;
    }
    // Has to follow the merge, since the atlas entries were added at the end. The sections of the
    // report inherit this order.
    SortLargestFirst(items);
    GenerateReport(outputPath.empty() ? std::filesystem::current_path().string() : outputPath, bundleName, hash,
                   totalSize, categories, items, strippedPaths);
}

// Writes one bundle's report, replacing an earlier one of the same name. The files must arrive
// sorted, because the main and standalone sections print them in the order given. Throws if the
// report can't be opened for writing.
void AssetBundleReport::GenerateReport(const std::string& outputPath, const std::string& bundleName,
                                       const std::string& hash, int64_t totalSize,
                                       const std::vector<AssetBundleReportItem>& categories,
                                       const std::vector<AssetBundleReportItem>& files,
                                       const std::vector<std::string>& strippedPaths) {
    std::filesystem::path folder = std::filesystem::path(outputPath) / "BuildReports";
    std::filesystem::create_directories(folder);
    std::filesystem::path reportPath = folder / (bundleName + "_Report.txt");
    tivra::Log::Info("[ParseBundleReportFromEditorLog] Writing report on " + reportPath.string());

    // Atlas names that differ only in case share one group, shown under the spelling met first.
    std::map<std::string, std::vector<AssetBundleReportItem>, CaseInsensitiveLess> stubs;
    std::vector<AssetBundleReportItem> standalone, main;
    for (const AssetBundleReportItem& item : files) {
        if (item.IsAtlasStub) {
            stubs[item.AtlasName.empty() ? "(unknown atlas)" : item.AtlasName].push_back(item);
        } else if (IsTextureFile(item.Name) && item.AtlasName.empty()) {
            standalone.push_back(item);
        } else {
            main.push_back(item);
        }
    }

    // The whole text is gathered before the file is opened, so an exception while composing it
    // leaves the earlier report as it was.
    std::vector<std::string> out;
    out.push_back("=== Asset Bundle Report for " + bundleName + " ===");
    if (!hash.empty()) {
        out.push_back("Hash: " + hash);
    }
    out.push_back("Total Bundle Size (on disk): " + Fixed(float(totalSize) / 1048576.0f, 2) + " MB");
    out.push_back("");
    out.push_back("=== Contribution by Asset Type (uncompressed) ===");
    for (const AssetBundleReportItem& c : categories) {
        out.push_back("  " + Pad(c.Size, -12) + "  " + Pad(c.Percent, 7) + "  " + c.Name);
    }
    const std::string heading = "  " + Pad("Size", -12) + "  " + Pad("% of total", 10) + "  Asset";
    const std::string rule = "  " + std::string(12, '-') + "  " + std::string(10, '-') + "  " + std::string(60, '-');
    out.push_back("");
    out.push_back("=== Assets in " + bundleName + "  (sorted by uncompressed size, largest first) ===");
    out.push_back("  [Atlas] = all texture pages for that atlas combined into one entry.");
    out.push_back("  ⚠       = texture that belongs to an atlas but carries full pixel data.");
    out.push_back("            Likely a direct Texture2D reference (material/script) bypassing");
    out.push_back("            the atlas — this texture is duplicated in the bundle.");
    out.push_back(heading);
    out.push_back(rule);
    for (const AssetBundleReportItem& item : main) {
        // Only full-size textures of an atlas still have an atlas name here, so a name alone is
        // enough for the mark.
        std::string prefix = item.AtlasName.empty() ? "" : "⚠ [in " + item.AtlasName + "] ";
        out.push_back("  " + Pad(item.Size, -12) + "  " + Pad(item.Percent, 10) + "  " + prefix + item.Name);
    }
    if (!stubs.empty()) {
        // The totals need a pass of their own, since the heading that shows them comes before the
        // groups.
        size_t count = 0;
        int64_t bytes = 0;
        for (const auto& [name, group] : stubs) {
            count += group.size();
            for (const AssetBundleReportItem& item : group) {
                bytes += item.SizeBytes;
            }
        }
        out.push_back("");
        out.push_back("=== Atlas Sprite Stubs  (" + std::to_string(count) + " sprites, " + FormatBytes(bytes) +
                      " total — not texture data) ===");
        out.push_back("  Each packed sprite has a tiny descriptor (UV rect, pivot, border) bundled");
        out.push_back("  alongside the atlas so Engine can resolve it at runtime.  The actual pixel");
        out.push_back("  data lives entirely in the [Atlas] entries above — these are NOT duplicates.");
        // Takes each group by value, so the sort below works on a copy and leaves the map alone.
        for (auto [name, group] : stubs) {
            SortLargestFirst(group);
            int64_t sum = 0;
            for (const AssetBundleReportItem& item : group) {
                sum += item.SizeBytes;
            }
            out.push_back("");
            out.push_back("  --- " + name + "  (" + std::to_string(group.size()) + " sprites, " + FormatBytes(sum) +
                          ") ---");
            out.push_back("  " + Pad("Size", -10) + "  Sprite");
            out.push_back("  " + std::string(10, '-') + "  " + std::string(50, '-'));
            for (const AssetBundleReportItem& item : group) {
                out.push_back("  " + Pad(item.Size, -10) + "  " + FileName(item.Name));
            }
        }
    }
    if (!standalone.empty()) {
        out.push_back("");
        out.push_back("=== Standalone Sprites / Textures — not packed in any atlas  (" +
                      std::to_string(standalone.size()) + " files) ===");
        out.push_back("  These textures are included as-is (full pixel data, no atlas page).");
        out.push_back("  Large entries here are candidates for atlasing to reduce draw calls.");
        out.push_back("  ⚠ = texture compression is set to None.");
        out.push_back(heading);
        out.push_back(rule);
        for (const AssetBundleReportItem& item : standalone) {
            std::string prefix = IsTextureUncompressed(item.Name) ? "⚠ " : "";
            out.push_back("  " + Pad(item.Size, -12) + "  " + Pad(item.Percent, 10) + "  " + prefix + item.Name);
        }
    }
    if (!strippedPaths.empty()) {
        std::vector<std::string> sorted = strippedPaths;
        tivra::StableSort(sorted, [](const std::string& a, const std::string& b) {
            std::string la = Lower(a), lb = Lower(b);
            // Names that differ only in case fall back to a plain comparison, which keeps their
            // order the same whatever order they came in.
            return la != lb ? la < lb : a < b;
        });
        out.push_back("");
        out.push_back("=== Stripped Assets (" + std::to_string(sorted.size()) + " files) ===");
        out.push_back("  These assets were excluded from this build via AssetBundleStripConfig.");
        for (const std::string& path : sorted) {
            out.push_back("  • " + path);
        }
    }

    // Binary mode keeps the line ends as a bare "\n" on every platform.
    std::ofstream file(reportPath, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot write " + reportPath.string());
    }
    for (const std::string& line : out) {
        file << line << '\n';
    }
    if (!file) {
        throw std::runtime_error("cannot write " + reportPath.string());
    }
}

// Turns "1.5 mb" into 1572864 and "12.3 kb" into 12595, with the fraction cut off. Text that
// doesn't fit the pattern, or has two points in its number, gives 0 and so sorts last.
int64_t AssetBundleReport::ParseSizeToBytes(const std::string& sizeStr) {
    static const std::regex pattern(R"(^([\d\.]+)\s+(mb|kb|b)$)", std::regex::icase);
    std::string text = Trim(sizeStr);
    std::smatch m;
    float value = 0;
    if (!std::regex_match(text, m, pattern) || !ParseFloat(m[1], value)) {
        return 0;
    }
    std::string unit = Lower(m[2]);
    float scale = unit == "mb" ? 1024.0f * 1024.0f : unit == "kb" ? 1024.0f : 1.0f;
    return int64_t(value * scale);
}

// Picks the largest unit that reaches 1: 1023 gives "1023 b", 1536 gives "1.5 kb" and 1572864
// gives "1.50 mb". Lower-case units match those of the log, so the result can be read back by
// ParseSizeToBytes.
std::string AssetBundleReport::FormatBytes(int64_t bytes) {
    if (bytes > 1048575) {
        return Fixed(float(bytes) / 1048576.0f, 2) + " mb";
    }
    if (bytes > 1023) {
        return Fixed(float(bytes) / 1024.0f, 1) + " kb";
    }
    return std::to_string(bytes) + " b";
}

// Finds the number before a percent sign anywhere in the text; without a readable one the result
// is 0, which adds nothing to an atlas's sum.
float AssetBundleReport::ParsePercent(const std::string& percentStr) {
    static const std::regex pattern(R"(([\d\.]+)%)");
    std::smatch m;
    float value = 0;
    if (!std::regex_search(percentStr, m, pattern) || !ParseFloat(m[1], value)) {
        return 0;
    }
    return value;
}

// Goes by the extension alone, in any case; the file is not opened.
bool AssetBundleReport::IsTextureFile(const std::string& name) {
    for (const char* extension : {".png", ".jpg", ".jpeg", ".psd", ".tga", ".tif", ".tiff", ".exr", ".bmp"}) {
        if (EndsWithIgnoringCase(name, extension)) {
            return true;
        }
    }
    return false;
}

// Reads the sprite names out of each atlas the bundle lists. The returned map holds the exact
// names, and the second one the names without a trailing number. If two atlases share a name, the
// exact map keeps the last atlas and the base map the first.
AssetBundleReport::AtlasMap AssetBundleReport::BuildSpriteToAtlasMap(const std::vector<AssetBundleReportItem>& allFiles,
                                                                     AtlasMap& baseNameToAtlas) {
    // "hero_12" gives "hero" and "hero_12_3" gives "hero_12"; "_12" doesn't match, as something
    // must come before the underscore.
    static const std::regex numbered(R"(^(.+)_\d+$)");
    AtlasMap sprites;
    baseNameToAtlas.clear();
    for (const AssetBundleReportItem& file : allFiles) {
        if (!EndsWithIgnoringCase(file.Name, ".spriteatlas") || !StartsWith(file.Name, "Assets/")) {
            continue;
        }
        std::string atlas = Stem(file.Name);
        // Drops the seven characters of "Assets/", whose presence was checked above.
        std::filesystem::path path = projectDataPath / std::filesystem::path(file.Name.substr(7)).make_preferred();
        // Caught per atlas, so one unreadable file costs a warning and the others are still read.
        // Names stored before the failure stay in the maps.
        try {
            // An atlas that isn't on disk is passed over without a warning; its textures then
            // count as standalone unless another atlas lists them.
            if (!std::filesystem::exists(path)) {
                continue;
            }
            std::ifstream in(path);
            if (!in) {
                throw std::runtime_error("cannot open the file");
            }
            bool listing = false;
            std::string line;
            while (std::getline(in, line)) {
                line = TrimStart(line);
                // Lines are skipped up to the key of the name list. After it, each "- name" line
                // is an entry, and the first other line that isn't blank ends the reading.
                if (!listing) {
                    listing = StartsWith(line, "m_PackedSpriteNamesToIndex:");
                    continue;
                }
                if (Trim(line).empty()) {
                    continue;
                }
                if (!StartsWith(line, "- ")) {
                    break;
                }
                std::string name = Trim(line.substr(2));
                if (name.empty()) {
                    continue;
                }
                sprites[name] = atlas;
                std::smatch m;
                std::string base = std::regex_match(name, m, numbered) ? std::string(m[1]) : name;
                baseNameToAtlas.emplace(base, atlas);
            }
        } catch (const std::exception& e) {
            tivra::Log::Warning("[AssetBundleReport] Could not read sprite atlas '" + path.string() + "': " + e.what());
        }
    }
    return sprites;
}

// Splits a page name at its dashes: after the prefix, "0-2048x2048-DXT5-UI-1a2b" gives the atlas
// "UI", the dimensions "2048x2048" and the key "UI-1a2b". The three outputs are cleared first, so
// they are empty whenever the result is false.
bool AssetBundleReport::TryGetAtlasPageInfo(const std::string& name, std::string& groupKey, std::string& atlasName,
                                            std::string& dimensions) {
    groupKey.clear();
    atlasName.clear();
    dimensions.clear();
    if (!StartsWith(name, kPagePrefix)) {
        return false;
    }
    std::vector<std::string> fields;
    std::string rest = name.substr(kPagePrefix.size());
    size_t start = 0;
    while (true) {
        size_t dash = rest.find('-', start);
        fields.push_back(rest.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) {
            break;
        }
        start = dash + 1;
    }
    // With four fields or more, the second from the front and the last two are separate fields, so
    // no field is used twice.
    if (fields.size() < 4) {
        return false;
    }
    // Counted from the end, so extra fields in the middle don't shift the atlas name.
    atlasName = fields[fields.size() - 2];
    dimensions = fields[1];
    groupKey = atlasName + "-" + fields.back();
    return true;
}

}  // namespace TivProto
