#pragma once
// The scene root of the FreeCell game. It builds the configuration from the join record, creates the rules when
// the start record arrives, drives them every frame, and is the world the rules speak to: sounds, vibration,
// messages, telemetry, the clock, the submission and the win and lose sequences.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/card_world_output.h"
#include "games/common/world/interface_ref.h"
#include "games/freecell/rules/game_logic.h"
#include "games/freecell/world/game_analytics.h"
#include "games/freecell/world/presentation.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeSolitaireFreecell {

// The player's settings of this game, in its own storage; a flag is set only when its stored int is 1.
struct PlayerSettings : Tivra3PrimeCommon::StoredSettings {
    static constexpr const char* kLeftHandedEnabledSettingKey = "LeftHandedEnabled";
    static constexpr const char* kBackgroundEnabledSettingKey = "BackgroundAnimationEnabled";
    static constexpr const char* kHasQuitKey = "HasQuit";

    // Landscape screens have no left-handed layout, whatever is stored.
    static bool LeftHandedEnabled(bool landscape) { return !landscape && GetFlag(kLeftHandedEnabledSettingKey, 0); }
    static bool BackgroundAnimationEnabled() { return GetFlag(kBackgroundEnabledSettingKey, 1); }
    static bool HasQuitBefore() { return GetFlag(kHasQuitKey, 0); }
};

// The SDK's seeded generator as the deal's draw source.
class SeededDraws : public DrawSource {
public:
    explicit SeededDraws(uint32_t seed) : random(seed) {}
    uint32_t GetNext() override { return random.GetNext(); }

private:
    Tivra3PrimeAPI::Tivra3PrimeRandom random;
};

class GameProtoWorld : public TivProto::ProtoWorld,
                       public Tivra3PrimeAPI::ITivra3GameLifecycle,
                       public RulesOutput,
                       public RulesClock {
public:
    GlobalConfig globalConfig = ShippedGlobalConfig();
    std::unique_ptr<DataLockerConfig> DataConfig;
    std::unique_ptr<GameLogic> currentGame;
    GameAnalytics Analytics;
    // Sounds, music, vibration and the input log, as every card game plays them.
    Tivra3PrimeCommon::CardWorldOutput output{OwnSounds()};
    // The interface, which its screens set as they wake. Until then, and once they are gone, the world
    // presents nothing.
    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation> screens) { presentation = screens; }
    // The deal's generator, made from the start record's seed.
    std::unique_ptr<SeededDraws> Tivra3PrimeRandom;
    // The screen is wider than high: the landscape layout.
    bool landscape = false;
    // The score fixed when the game ended.
    std::optional<GameScore> finalScore;

    void Init() override;

    void SetSeed(uint32_t seed);
    // The start record has arrived: seed, start keys, then a new game. A missing or zero seed, or a
    // configuration that cannot be dealt, ends the launch through the SDK's error path; false then.
    bool CreateGame(const tivra::Value& startRecord);
    const LayoutConfig& CurrentLayout() const;
    void SetLandscape(bool wide);
    // The player ended the game from the settings or the quit confirmation.
    void EndEarly();

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;

    // RulesOutput
    void PlaySound(std::string_view key) override;
    void Vibrate(Vibration kind) override;
    void ScoreFlyout(int points, int card, bool addsToScore) override;
    void UndoToScore(int score, int points) override;
    void LightMessage(const std::string& text, float size, bool negative) override;
    void OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) override;
    void CleanupToolTips() override;
    void Sizzle(float boost) override;
    void Set8CardMode(bool on) override;
    void CardFailed(int card) override;
    void Praise(float intensity) override;
    void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                     std::string_view value) override;
    void ReportDragStart(const Pointer& pointer) override;
    void ReportDrag(const Pointer& pointer) override;
    void ReportScore(int score) override;
    void RecordPoints(int points) override;
    void CountAnalytics(std::string_view counter) override;
    void GameOver(bool won, bool aborted) override;
    void ConfigureClock(double maxTime, double pregameTime) override;
    bool IsMenuOpen() const override;
    bool HintsPaused() const override;
    bool HasQuitBefore() const override { return PlayerSettings::HasQuitBefore(); }

    // RulesClock
    float TimeRemaining() const override;
    float TimeAfterStopped() const override;
    void Stop() override;
    void SkipPreGame() override;

    // Sounds and music by the names the rules and screens use; the world maps them to the bundle's.
    virtual void PlayNamedSound(std::string_view key);
    virtual void PlayMusic(std::string_view key);
    const std::string& MusicPlaying() const { return output.MusicPlaying(); }

protected:
    void OnUpdate() override;

private:
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Routine WinSequence(bool aborted);
    tivra::Routine LoseSequence(bool aborted);
    tivra::Routine AddTimeBonusPoints(GameScore score);
    GameScore FixAndSubmitScore(bool aborted);
    // The sequence is over: the interface runs the end sequence.
    void HandOver(const GameScore& score);
    Presentation& View();
};

}  // namespace Tivra3PrimeSolitaireFreecell
