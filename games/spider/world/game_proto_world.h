#pragma once
// The scene root of the Spider game. It builds the configuration from the join record, creates the rules when
// the start record arrives, drives them every frame, and is the world the rules speak to: sounds, vibration,
// telemetry, the clock, the submission and the end-of-game sequences with the spiders.

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/card_world_output.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/screen_turn.h"
#include "games/spider/rules/game_logic.h"
#include "games/spider/world/game_analytics.h"
#include "games/spider/world/presentation.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeSpider {

// Per-game settings of the player, in the game's own storage; a flag is set only when its stored int is 1.
struct PlayerSettings : Tivra3PrimeCommon::StoredSettings {
    static constexpr const char* kFullVfx = "FullVFXKey";
    static constexpr const char* kLandscape = "LandscapeMode2";
    static constexpr const char* kSelectedCards = "selectedCards";
    static constexpr const char* kCardType = "CardTypeSetting";
    static constexpr const char* kDrawPileLearned = "DrawPileLearned";
    static constexpr const char* kBonusColumnLearned = "BonusColumnLearned";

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
    static constexpr const char* PN_SKIN = "skinPNDefault";

    GlobalConfig globalConfig = ShippedGlobalConfig();
    std::unique_ptr<DataLockerConfig> DataConfig;
    std::unique_ptr<GameLogic> currentGame;
    GameAnalytics SessionAnalytics;
    // Sounds, music, vibration and the input log, as every card game plays them.
    Tivra3PrimeCommon::CardWorldOutput output{OwnSounds()};
    // The interface, which its screens set as they wake. Until then, and once they are gone, the world
    // presents nothing.
    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation> screens) { presentation = screens; }
    // The host product's own skin; the partner skin otherwise.
    bool isPN = false;
    bool SkippedEndSequence = false;

    void Init() override;

    // The start record has arrived: start keys, then a new game. A configuration that cannot be dealt, or a
    // missing seed, ends the launch through the SDK's error path.
    void CreateGame(const tivra::Value& startRecord);
    // The pause screen's quit: the deal is hurried to its end first, then the game ends as aborted.
    void EndEarly();
    // A press after the game ended: the end sequence's waits are dropped.
    void SkipEndSequence();
    // The layout of the present screen shape.
    const LayoutConfig& CurrentLayout() const { return LayoutFor(globalConfig, layoutChoice); }
    ScreenOrientationSetting LayoutChoice() const { return layoutChoice; }
    void SetLayout(ScreenOrientationSetting choice) { layoutChoice = choice; }
    // The end sequence waits on this; the interface's end sequence sets it.
    bool endSequenceHandedOver = false;

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    // Half a second after the load screen goes, the screen turns to the player's layout.
    void OnLoadScreenHide() override;
    // Turns the screen to landscape or to portrait, where the host lets the game turn it; the window gets its shape
    // back when the game goes.
    void SetLandscapeMode(bool landscape) { screenTurn.TurnTo(landscape); }

    // RulesOutput
    void PlaySound(std::string_view key) override;
    void StopDealSound() override;
    // The start screen's intro sound, cut short when the intro or the deal is skipped.
    void StopIntroSound();
    void SkipDealAnimation() override { StopIntroSound(); }
    void Vibrate(Vibration kind) override;
    void ScoreFlyout(int points, int card) override;
    void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                     std::string_view value) override;
    void ReportDragStart(const Pointer& pointer) override;
    void ReportDrag(const Pointer& pointer) override;
    void ReportScore(int score) override;
    void CountAnalytics(std::string_view counter) override;
    void OpenTip(Tip tip) override;
    void CloseTip(Tip tip) override;
    bool IsTipOpen(Tip tip) const override;
    bool FeatureLearned(Tip tip) const override;
    void SetFeatureLearned(Tip tip) override;
    void SequenceCleared(int sequences, int suit) override;
    void CardRejected(int card) override;
    void GameOver(const GameScore& score, bool won, bool aborted) override;
    void ConfigureClock(double maxTime, double pauseTime) override;
    bool IsMenuOpen() const override;
    void PauseOnFocusLoss() override;

    // RulesClock
    float TimeRemaining() const override;
    bool IsPaused() const override;
    void Stop() override;
    void EndPregame() override;

    // Sounds and music by the names the rules and screens use; the world maps them to the bundle's.
    void PlayNamedSound(std::string_view key);
    void PlayMusic(std::string_view key);
    void StopMusic();
    const std::string& MusicPlaying() const { return output.MusicPlaying(); }
    // The mascot's colour number of a suit: 1 spades, 2 hearts, 3 diamonds, 4 clubs and anything else.
    static int SpiderSuitNumber(int suit);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Routine WinSequence();
    tivra::Routine LoseSequence();
    tivra::Routine UpdateHeroSpiders(int sequenceCount, int suit);
    tivra::Routine WaitThenEndEarly();
    tivra::Routine WaitReal(double seconds);
    void OnPreGameTimeComplete();
    void HandOver();
    Presentation& View();

    ScreenOrientationSetting layoutChoice = ScreenOrientationSetting::Portrait;
    tivra::RoutineHandle endEarly;
    tivra::Ref<tivra::AudioSource> dealSource;
    tivra::Ref<tivra::AudioSource> introSound;
    Tivra3PrimeCommon::ScreenTurn screenTurn;
};

}  // namespace Tivra3PrimeSpider
