#pragma once
// Build tooling: after the bundles are built, one plain-text report per bundle explains where its size comes
// from. It reads the bundle build log (a size breakdown by kind of asset and the entries with their uncompressed
// sizes, one block a bundle), folds each atlas's texture pages into one entry, tells the atlases' sprite stubs
// from standalone textures, flags textures that are both in an atlas and in the bundle, and lists the assets that
// the build left out. Nothing at run time calls it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TivProto {

struct AssetBundleReportItem {
    std::string Name;
    std::string Size;
    int64_t SizeBytes = 0;
    std::string Percent;
    std::string AtlasName;
    bool IsAtlasStub = false;
};

class AssetBundleReport {
public:
    // Sprite name to atlas name, compared without regard to case.
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using AtlasMap = std::map<std::string, std::string, CaseInsensitiveLess>;

    // Where the atlases that the log names under "Assets/" are found on disk.
    static std::filesystem::path projectDataPath;

    static void Generate(const std::vector<std::string>& manifest, const std::string& buildPath,
                         const std::string& hash, const std::string& outputPath, const std::string& customEngineLogPath,
                         const std::optional<std::vector<std::string>>& strippedPaths);
    static bool CheckForCompileErrors(const std::string& customEngineLogPath);
    static void ParseBundleReportFromEditorLog(const std::string& bundleName, int64_t totalSize,
                                               const std::string& hash, const std::string& outputPath,
                                               const std::string& customEngineLogPath,
                                               const std::vector<std::string>& strippedPaths);
    static void GenerateReport(const std::string& outputPath, const std::string& bundleName, const std::string& hash,
                               int64_t totalSize, const std::vector<AssetBundleReportItem>& categories,
                               const std::vector<AssetBundleReportItem>& files,
                               const std::vector<std::string>& strippedPaths);
    // There is no default log on this platform: throws std::runtime_error.
    static std::string GetEditorLogPath();
    static int64_t ParseSizeToBytes(const std::string& sizeStr);
    static std::string FormatBytes(int64_t bytes);
    static float ParsePercent(const std::string& percentStr);
    static bool IsTextureFile(const std::string& name);
    static AtlasMap BuildSpriteToAtlasMap(const std::vector<AssetBundleReportItem>& allFiles,
                                          AtlasMap& baseNameToAtlas);
    static bool TryGetAtlasPageInfo(const std::string& name, std::string& groupKey, std::string& atlasName,
                                    std::string& dimensions);
    // No texture of this build is stored without compression.
    static bool IsTextureUncompressed(const std::string&) { return false; }

private:
    // The log's non-empty lines, or nothing when the file is missing (logged).
    static std::optional<std::vector<std::string>> ReadLog(const std::string& customEngineLogPath, const char* purpose);
};

}  // namespace TivProto
