#pragma once
// The settings asset of one game: its name (also its scene's and its settings' prefix), bundles, quality,
// capture flag, preset tournaments and the builder of its scene. Games derive from it to add join-record keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/scene.h"
#include "framework/content/debug_tournament.h"
#include "framework/ui/custom_input_module.h"

namespace Tivra3PrimeAPI {
class Tivra3PrimeQualitySetting;
}

namespace TivProto {

// Assets that belong to only one of the two app brands; read by the bundle build alone.
struct AssetBundleStripConfig {
    std::vector<std::string> PNExclusiveAssets;
    std::vector<std::string> ZWExclusiveAssets;
};

class GameData {
public:
    virtual ~GameData() = default;

    std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeQualitySetting> QualitySetting;
    std::string gameName;
    int32_t compatibilityVersion = 1;
    std::string nameSpace;
    std::vector<std::string> assetBundleNames;
    bool startReplayRecordingOnGameReady = true;
    std::shared_ptr<AssetBundleStripConfig> stripConfig;
    bool stripEngineCode = false;
    bool webGLFullScreenAllowed = false;
    std::string timeRecordKey = "T";
    std::vector<DebugTournament> debugTournaments;
    // Builds the game's scene; registered with the scene manager under gameName, which adds the scene's input
    // module after it, set from inputModule.
    tivra::SceneBuilder sceneBuilder;
    InputModuleSettings inputModule;
    // The launcher tile's picture: a name in the game's bundles, or empty for its name alone.
    std::string tilePicture;
    // The name the launcher titles the game with ("FreeCell"); empty for the folder's name.
    std::string displayName;

    // Every registered game in registration order (the catalogue's order).
    static std::vector<std::shared_ptr<GameData>> GetAll();
    // The first asset with exactly that name, or nullptr with a logged error.
    static std::shared_ptr<GameData> GetGameDataForGame(const std::string& gameName);

    void SetGameData(std::string name) { gameName = std::move(name); }
    const std::string& GetGameName() const { return gameName; }
    std::vector<DebugTournament> GetDebugTournaments() const;
    // A preset of the launcher: its name and the keys it sets in the join and the start record.
    void AddPreset(std::string name, std::vector<DebugTournament::Record> join,
                   std::vector<DebugTournament::Record> start);
    bool GetStartReplayRecordingOnGameReady() const { return startReplayRecordingOnGameReady; }
    bool GetWebGLStripEngineCode() const { return stripEngineCode; }
    bool GetWebGLFullScrenAllowed() const { return webGLFullScreenAllowed; }
    int32_t CompatibilityVersion() const { return compatibilityVersion; }
    float GetWebGLInitialDownloadWeight() const { return 0.2f; }

    // Lets a game add keys to the join record before the loader hands it on.
    virtual void AppendJoinRecord(tivra::Value& joinRecord) {}
    // Whether the game makes the content of a bundle that a join record may name in its own code: the loader then
    // counts that bundle loaded and fetches nothing for it.
    virtual bool CarriesBundle(const std::string& bundleName) const { return false; }
    // Lets a game complete a start record that the launcher or the desktop host made from a preset, once its seed
    // is in (a game whose puzzles come with the record draws them here).
    virtual void CompleteStartRecord(const tivra::Value& joinRecord, tivra::Value& startRecord) const {}
    virtual bool AutoloadThisGame() const { return false; }
    virtual bool AutoloadFirstTournament() const { return false; }
    virtual bool IsTivra2Game() const { return false; }
    virtual std::string GetTimeRecordKey() const { return timeRecordKey; }
    // The namespace of the settings class; the launcher's editor takes nameSpace instead while it is the
    // registry's own.
    virtual std::string ClassNamespace() const { return "TivProto"; }

    // Applies the quality asset when there is one and reports its timings to the funnel.
    void ApplyQualitySettings();
};

// The adapter-path settings of an older-generation game.
class Tivra2GameData : public GameData {
public:
    static constexpr const char* kurlOverride = "urlOverride";
    static constexpr const char* kLoadScreenAutoHide = "LoadScreenAutoHide";
    static constexpr const char* kloadScreenExtraProgress = "loadScreenExtraProgress";

    std::string urlOverride;
    bool loadScreenAutoHide = false;
    float loadScreenExtraProgress = 0;

    bool IsTivra2Game() const override { return true; }
    void AppendJoinRecord(tivra::Value& joinRecord) override;
};

}  // namespace TivProto
