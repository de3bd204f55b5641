#pragma once
// The scene root of the pyramid game. It builds the configuration from the join record, makes the game when the
// start record arrives, drives it every frame, and is the world the rules speak to: sounds, vibration,
// telemetry, tooltips, the clock and the submission. It runs the start and end sequences and the hints.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/card_world_output.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/pyramid/cards/touch_target.h"
#include "games/pyramid/rules/game_logic.h"
#include "games/pyramid/world/presentation.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeStonerise {

// The player's values in the game's own storage.
struct PlayerSettings : Tivra3PrimeCommon::StoredSettings {
    static constexpr const char* kFirstTimePlayingKey = "FirstTime";
    static constexpr const char* kHasQuitKey = "HasQuit";

    static bool FirstTimePlaying() { return GetInt(kFirstTimePlayingKey, 1) == 1; }
    // More than two early quits.
    static bool HasQuitBefore() { return GetInt(kHasQuitKey, 0) > 2; }
    static void SetHasQuitBefore(bool quit) { SetInt(kHasQuitKey, quit ? GetInt(kHasQuitKey, 0) + 1 : 0); }
};

class GameProtoWorld : public TivProto::ProtoWorld,
                       public Tivra3PrimeAPI::ITivra3GameLifecycle,
                       public RulesOutput,
                       public RulesClock,
                       public StoneWorld {
public:
    GlobalConfig globalConfig = ShippedGlobalConfig();
    std::unique_ptr<GameDataLocker> DataConfig;
    std::unique_ptr<GameLogic> currentGame;
    // Sounds, music, vibration and the input log, as every card game plays them.
    Tivra3PrimeCommon::CardWorldOutput output{OwnSounds()};
    // The interface, which its screens set as they wake. Until then, and once they are gone, the world
    // presents nothing.
    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation> screens) { presentation = screens; }
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> Tivra3PrimeRandom;
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> Tivra3PrimeRandom_KingArt;
    int analyticsSent = 0;
    // The engine's fixed step before the world set its own; it comes back when the world goes.
    float backupFixedDeltaTime = 0.02f;

    void Init() override;
    // The world's fine fixed step (8 ms) for the scene's life, and the step it replaced.
    void SetFixedDeltaTime();
    void RestoreFixedDeltaTime();

    // The main stream from the seed; its first draw seeds the king pictures' stream, then it starts over.
    void SetSeed(uint32_t seed);
    // The start record has arrived: seed, start keys, then the game and its deal. A configuration that cannot
    // be dealt, or a seed of 0, ends the launch through the SDK's error path.
    void StartGame(const tivra::Value& startRecord);
    // The end-early buttons: the game ends as lost and aborted.
    void EndEarly();
    // A press on the table: hurries the end sequence once it may be skipped.
    void OnPointerDown();
    void ReturnToContainer();
    bool EndSequenceRunning() const { return endSequence.IsRunning(); }

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;

    // RulesOutput
    void PlaySound(std::string_view key) override;
    void PlaySoundDelayed(std::string_view key, float delay) override;
    void StopDealSound() override;
    void Vibrate(Vibration kind) override;
    void ScoreFlyout(int points, tivra::Vec3 at, float delay, bool toHud) override;
    void UndoFlyout(int points) override;
    void TimeBonusFlyout(int points) override;
    void MatchEffect(int artIndex, bool king, tivra::Vec3 at, float delay) override;
    void MatchPraise(float intensity) override;
    void StoneFailed(int stone) override;
    void StoneDeath(int stone, float delay) override;
    void Message(std::string_view text, float sizeFactor) override;
    void ClockStarted() override;
    bool OpenTip(Tip tip) override;
    bool TipOpen(Tip tip) const override;
    void CloseTip(Tip tip) override;
    void CloseAllTips() override;
    void ExtendTip(Tip tip, float seconds) override;
    bool MenuOpen() const override;
    void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                     std::string_view value) override;
    void ReportDragStart(const Pointer& pointer) override;
    void ReportDrag(const Pointer& pointer) override;
    void ReportScore(int score) override;
    int GetStored(std::string_view key, int defaultValue) const override;
    void SetStored(std::string_view key, int value) override;
    std::optional<float> LifetimeBest() const override;
    void GameOver(const GameScore& score, bool won, bool aborted) override;

    // RulesClock
    float TimeRemaining() const override;
    float MaxTime() const override;
    void Stop() override;
    void EndPregame() override;

    // Sounds and music by the keys the rules and screens use; the world maps them to the bundle's.
    void PlayNamedSound(std::string_view key, float delay = 0, float pitch = 1) override;
    const GameLogic* CurrentGame() const override { return currentGame.get(); }
    const GlobalConfig& Tuning() const override { return globalConfig; }
    void PlayMusic(std::string_view key);
    const std::string& MusicPlaying() const { return output.MusicPlaying(); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Routine StartSequence(tivra::Value startRecord);
    tivra::Routine WinSequence();
    tivra::Routine LoseSequence(bool timesUp);
    tivra::Routine EndGameSequence(GameScore score);
    void QueueResultsScreen();
    void SpeedUpEndGameSequence();
    void RecordGameResult(const GameScore& score);
    Presentation& View();
    const Presentation& View() const;

    // hints.cpp
    void ResetCardHint();
    void MaybeRefineCardHint();
    void StartGameHints();
    bool PauseHints() const;
    tivra::Routine HintWait(float seconds);
    tivra::Routine GetHintTime(int hintCount);
    tivra::Routine StartGameHintRoutine();
    tivra::Routine CardHintRoutine();
    tivra::Routine QuitOutHintRoutine();
    void ClearHintCards();
    void AddHintCard(int stone);

    tivra::RoutineHandle startSequence;
    tivra::RoutineHandle endSequence;
    tivra::RoutineHandle CardHintHandle;
    tivra::RoutineHandle QuitHintHandle;
    tivra::Ref<tivra::AudioSource> deckSpawnSound;
    bool allowedToSkipEnd = false;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    bool resultsQueued = false;

    // Hint state of this game.
    std::vector<int> hintCards;
    float initialHintTime = 0;
    float cardHintTime = 0;
    bool advancedHints = false;
    int cardHintCount = 0;
    int drawHintCount = 0;
    bool cellHintShown = false;
    int numTimesShownQuitHintThisGame = 0;
};

}  // namespace Tivra3PrimeStonerise
