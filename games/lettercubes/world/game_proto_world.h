#pragma once
// The scene root of the letter cubes. It builds the configuration from the join record, seeds both generators and
// creates the game when the start record arrives, drives it every frame, and is the world the rules speak to:
// sounds, vibration, stored flags, the input log, analytics, the submission and the views.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/proto_world.h"
#include "framework/ui/proto_hardened_string_list.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/card_world_output.h"
#include "games/common/world/interface_ref.h"
#include "games/lettercubes/rules/game_logic.h"
#include "games/lettercubes/rules/legacy_random.h"
#include "games/lettercubes/world/anticheat_events.h"
#include "games/lettercubes/world/presentation.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLexitileCubes {

// The keys of this game's player settings.
struct PlayerSettings : Tivra3PrimeCommon::StoredSettings {
    static constexpr const char* kLocalHapticsSettingKey = "HapticsSetting_2";
    static constexpr const char* kDoubleTapSettingKey = "DoubleTapKey";
    static constexpr const char* kHasQuitKey = "HasQuit";
};

// The game's own sound keys and the bundle's sounds that play them (tuning.cpp).
std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds();
// The word list of a dictionary index (0 or 1), checked against its digest: a damaged one throws
// Tivra3PrimeCommon::WordListError. And the licence line of each list, by index.
TivProto::ProtoHardenedStringList LoadDictionary(int dictionary);
std::array<std::string, 2> DictionaryLegalese();

class GameProtoWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle, public RulesOutput {
public:
    const GlobalConfig& globalConfig = ShippedGlobalConfig();
    std::unique_ptr<DataLockerConfig> DataConfig;
    std::unique_ptr<GameLogic> currentGame;
    SessionAnalytics sessionAnalytics;
    Tivra3PrimeCommon::CardWorldOutput output{OwnSounds()};
    AnticheatEvents anticheatEvents{output};
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> Tivra3PrimeRandom;
    std::optional<LegacyRandom> legacyRandom;
    // The entry's word list, loaded with the start record.
    std::optional<TivProto::ProtoHardenedStringList> legalWords;
    // The fixed physics step of the engine before the game set its own.
    float backupFixedDeltaTime = 0.02f;

    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation> screens) { presentation = screens; }
    Presentation& View();

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override {}

    void SetSeed(uint32_t seed);
    // The start record: seeds, start keys and a new game. A bad seed or clock ends the launch through the SDK's
    // error road; false then.
    bool CreateGame(const tivra::Value& startRecord);
    // Starts the game's own start routine (after the interface's one-frame start sequence).
    void StartGame();
    // The configuration, made from the SDK's join record if it has not come through the life cycle.
    DataLockerConfig& Config();

    void PlayNamedSound(std::string_view key, float delay = 0);
    void PlayMusic(std::string_view key);
    const std::string& MusicPlaying() const { return output.MusicPlaying(); }

    // RulesOutput
    void PlaySound(std::string_view key) override { PlayNamedSound(key); }
    void Vibrate(Vibration kind) override;
    void CubeSpawned(int cube) override { View().CubeSpawned(cube); }
    void RefreshCube(int cube) override { View().RefreshCube(cube); }
    void CubeHit(int cube) override { View().CubeHit(cube); }
    void CubeBroken(int cube) override { View().CubeBroken(cube); }
    void CubesDropped(const std::vector<CubeStack::Drop>& drops) override { View().CubesDropped(drops); }
    void WordChanged() override { View().WordChanged(); }
    void HideTray() override { View().HideTray(); }
    void SetMaxTrayTiles(int n) override { View().SetMaxTrayTiles(n); }
    void UsedWordAdded(const UsedWordEntry& entry) override { View().UsedWordAdded(entry); }
    void ScoreEffect(int score) override { View().ScoreEffect(score); }
    void TimeFlyout(double seconds) override { View().TimeFlyout(seconds); }
    void ScoreChanged(int) override {}
    void OpenToolTip(const ToolTipTarget& target, const std::string& text, float seconds) override {
        View().OpenToolTip(target, text, seconds);
    }
    void CleanupToolTips() override { View().CleanupToolTips(); }
    void ShowPointyHint() override { View().ShowPointyHint(); }
    void HidePointyHint() override { View().HidePointyHint(); }
    void ShowSwipeToRotateHint() override { View().ShowSwipeToRotateHint(); }
    void HideSwipeToRotateHint() override { View().HideSwipeToRotateHint(); }
    void LightMessage(const std::string& text, float size) override { View().LightMessage(text, size); }
    void TimerMessage(const std::string& text, float size) override { View().TimerMessage(text, size); }
    void GlyphExcitement(bool rising) override { View().GlyphExcitement(rising); }
    void GlyphBurst(float strength) override { View().GlyphBurst(strength); }
    void StackDespawn() override { View().StackDespawn(); }
    int GetStoredInt(const std::string& key, int fallback) override;
    void SetStoredInt(const std::string& key, int value) override;
    bool DoubleTapToSubmit() override;
    void ReportScore(int score) override { anticheatEvents.ReportScoreChange(score); }
    void QueueAnalytics(const std::string& name, const tivra::Value& data) override;
    void FinishGame(int score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats,
                    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> subScores, bool aborted) override;
    void GameOver(const GameScore& score, bool won) override { View().ResultsReady(score, won); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
};

}  // namespace Tivra3PrimeLexitileCubes
