#pragma once
// The scene root of the Klondike game. It builds the configuration from the join record, creates the rules when
// the start record arrives, drives them every frame, and is the world the rules speak to: sounds, vibration,
// telemetry, the clock, the submission and the end-of-game sequences.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/card_world_output.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/screen_turn.h"
#include "games/klondike/cards/color_scheme.h"
#include "games/klondike/rules/game_logic.h"
#include "games/klondike/world/game_analytics.h"
#include "games/klondike/world/presentation.h"
#include "games/klondike/world/skin_manager.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class AudioSource;
}

namespace Tivra3PrimeKlondike {

// The keys of this game's player settings.
struct PlayerSettings : Tivra3PrimeCommon::StoredSettings {
    static constexpr const char* kFullVfx = "FullVFXKey";
    static constexpr const char* kLandscape = "LandscapeMode";
    static constexpr const char* kOpenedSettings = "openedOutOfGameSettingsMenu";
    static constexpr const char* kSelectedCards = "selectedCards_v2";
    static constexpr const char* kCardType = "CardTypeSetting_v2";

    static constexpr int kCardStyles = 2;
    static constexpr const char* kCardStyleNames[kCardStyles] = {"Classic", "Large"};
    // The stored card style; another skin, or a stored value that names no style, reads as the first.
    static int CardType(bool isPN) { return GetChoice(kCardType, kCardStyles, isPN); }
};

class GameProtoWorld : public TivProto::ProtoWorld,
                       public Tivra3PrimeAPI::ITivra3GameLifecycle,
                       public RulesOutput,
                       public RulesClock {
public:
    GlobalConfig globalConfig = ShippedGlobalConfig();
    // The table's colour scheme, chosen by the join record's colour index once the assets are ready.
    std::shared_ptr<ColorConfig> colorConfig = [] {
        auto colors = std::make_shared<ColorConfig>();
        colors->colorSchemes = ShippedColorSchemes();
        return colors;
    }();
    std::unique_ptr<DataLockerConfig> DataConfig;
    std::unique_ptr<GameLogic> currentGame;
    GameAnalytics gameAnalytics;
    // Sounds, music, vibration and the input log, as every card game plays them.
    Tivra3PrimeCommon::CardWorldOutput output{OwnSounds()};
    // The interface, which its screens set as they wake. Until then, and once they are gone, the world
    // presents nothing.
    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation> screens) { presentation = screens; }
    // The game's own seeded generator, made from the start record's seed.
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> Tivra3PrimeRandom;
    // The host product's own skin; the partner skin otherwise.
    bool isPN = true;
    SkinManager skinManager;
    static constexpr const char* PN_SKIN = "skinPNDefault";
    static constexpr const char* ZW_SKIN = "skinZWDefault";

    // End of game, for the interface.
    bool finishedEndSequence = false;
    bool SkippedEndSequence = false;

    void Init() override;

    void SetSeed(uint32_t seed);
    // The start record has arrived: seed, start keys, then a new game. A configuration that cannot be dealt, or a
    // seed of 0, ends the launch through the SDK's error path.
    void CreateGame(const tivra::Value& startRecord);
    // The end-early request: the deal is hurried to its end first, then the game ends as aborted.
    void EndEarly();
    // A press the input handler accepted: hurries the deal and skips the end sequence.
    void SkipWinLoseSequence();
    // A press before the game exists: the start screen's entrance ends at once.
    void SkipStartScreenAnimation() { View().SkipStartScreenAnimation(); }

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    // The start screen's logo is drawn smaller than painted: its pictures get their own mip-map bias.
    void SetLogoAtlasMipBias();
    void OnLoadScreenHide() override;
    // The screen's orientation: landscape (left) or portrait. The settings' layout choice calls it; the load
    // screen's hiding applies the stored choice.
    void SetLandscapeMode(bool landscape) { screenTurn.TurnTo(landscape); }

    // RulesOutput
    void PlaySound(std::string_view key) override;
    void PlaySoundDelayed(std::string_view key, float delay) override;
    void StopDealSound() override;
    void Vibrate(Vibration kind) override;
    void ScoreFlyout(int points, const FlyoutAnchor& at, bool deckReshuffle) override;
    void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                     std::string_view value) override;
    void ReportDrag(const Pointer& pointer) override;
    void ReportScore(int score) override;
    void CountAnalytics(std::string_view counter) override;
    void CardFailed(int card) override;
    void CardDrawn(int card, bool towardsLeft) override;
    void GameOver(const GameScore& score, bool won, bool aborted) override;
    void ConfigureClock(double maxTime, double pauseTime, int pauseLimit) override;
    bool IsMenuOpen() const override;
    void PauseOnFocusLoss() override;
    void StopMusic() override;

    // RulesClock
    float TimeRemaining() const override;
    float MaxTime() const override;
    bool IsPaused() const override;
    void Stop() override;
    void EndPregame() override;

    // Sounds and music by the names the rules and screens use; the world maps them to the bundle's.
    virtual void PlayNamedSound(std::string_view key, float delay = 0);
    // The start screen's jingle fades out when its entrance is skipped.
    void StopIntroSound();
    virtual void PlayMusic(std::string_view key);
    const std::string& MusicPlaying() const { return output.MusicPlaying(); }

    const ScreenOrientationSetting& LayoutChoice() const { return layoutChoice; }
    void SetLayout(ScreenOrientationSetting choice) { layoutChoice = choice; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Routine WinSequence();
    tivra::Routine LoseSequence();
    tivra::Routine EndSequenceFoundationShortcut();
    tivra::Routine AddTimeBonusPoints();
    tivra::Routine WaitThenEndEarly();
    void FinishWinOrLoseSequence();
    Presentation& View();

    bool autoMoveRunning = false;
    ScreenOrientationSetting layoutChoice = ScreenOrientationSetting::Portrait;
    tivra::RoutineHandle endEarly;
    Tivra3PrimeCommon::ScreenTurn screenTurn;
    tivra::Ref<tivra::AudioSource> dealSource;
    tivra::Ref<tivra::AudioSource> introSource;
};

}  // namespace Tivra3PrimeKlondike
