#pragma once
// The root of the slots-and-dice scene. It builds the configuration from the join record, keeps the framework's
// managers, runs the application's state machine, seeds the one stream from the start record, plays the rules
// and hands the score back to the host.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/asset_loader.h"
#include "games/common/appkit/managed_root.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/slotsdice/rules/config.h"
#include "games/slotsdice/rules/playing_rules.h"
#include "games/slotsdice/world/analytics.h"
#include "games/slotsdice/world/game_audio.h"
#include "games/slotsdice/world/game_manager.h"
#include "games/slotsdice/world/view.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeSlotsDice {

class IngamePlayingState;
class IngameController;

class SystemManager : public Tivra3PrimeAppKit::ManagedAppRoot,
                      public Tivra3PrimeAPI::ITivra3GameLifecycle,
                      public RulesEvents {
public:
    std::unique_ptr<DataLockerConfig> DataConfig;
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> random;
    std::unique_ptr<PlayingRules> rules;
    // Atlases and templates by name, and the sprite atlases the screens draw from once the assets are ready.
    tivra::Ref<Tivra3PrimeAppKit::AssetLoader> assetLoader;
    std::vector<const Tivra3PrimeAppKit::Asset*> atlases;
    Tivra3PrimeCommon::InterfaceRef<SlotsView> view;
    bool m_preloadTimeComplete = false;
    // The orientation the screens are laid out for: the tall one, set at creation and never changed.
    UIOrientation m_UIOrientation = UIOrientation::Portrait;
    // The sound table, the tempo music and the reels' loops.
    GameAudio m_gameAudio;
    // The music's tempo by the score and the scoring style (the component under the root, given this sound table).
    tivra::Ref<GameManager> m_gameManager;

    // The camera that shakes, and a shake's state: its length (the standard one, a fifth of a second), the time it
    // has run and the camera's place it started from; each frame of it moves the camera by up to the range.
    tivra::Ref<tivra::SceneObject> m_mainCamera;
    bool m_shakeCamera = false;
    float m_shakeTimer = 0, m_shakeTime = 0;
    float m_standardShakeTime = 0.2f;
    float m_normalShakeRange = 0.015f;
    tivra::Vec3 origin;
    // The unscaled frame times added up, and the frames they came from.
    float m_frameTimeAccum = 0;
    int m_frameCount = 0;

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* ValueStore() const override;
    SlotsView& View();
    // The in-game controller, kept once found among the app states.
    Tivra3PrimeSlotsDice::IngameController* IngameController();
    IngamePlayingState* PlayingState();
    // The mean unscaled frame time so far; this frame's while none has been counted.
    float AverageFrameTime() const;
    void ShakeCamera();
    bool IsShaking() const { return m_shakeCamera; }

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    // Asks the host for the start record.
    void StartGame();
    // Seeds the stream and applies the start keys; a record without a usable seed ends the launch.
    void ProcessStartRecord(const tivra::Value& startRecord);
    void OnPreGameTimeComplete() { m_preloadTimeComplete = true; }
    bool PreloadTimeComplete() const { return m_preloadTimeComplete; }
    void GameOver() {}
    void OnLoseFocus();

    void GameComplete(bool aborted);
    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> GetSubScores() const;
    bool CanAchievePerfectGame() const;
    int UpperScore() const;
    int LowerScore() const;
    void ReturnToContainer();
    // The paid re-entry into the same tournament: the pools stop first, as for a return.
    void PlaySameTournamentAgain();
    void AddReentryDismissedListener(const std::function<void()>& listener);
    // Where a variable-prize tournament's bubble stands in either shape of the cabinet.
    void SetGildburstAnchors(const tivra::Ref<tivra::SceneObject>& landscape,
                             const tivra::Ref<tivra::SceneObject>& portrait);
    // The key stats sent with the score: none.
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> GetKeyStats() const { return {}; }
    // `ReportInput` reports with the pointer's place: the finger's while a touch is held (a drag), the place it
    // left a button for the click being handled (`SetPointer`, none once it is done), else 0, 0.
    void PlaySound(const std::string& name);
    // A banner's exclamation: it plays, and the lock's score sound still ringing fades out over a second.
    void PlayExclaimAudio(const std::string& name) { m_gameAudio.PlayExclaimAudio(name); }
    void PlayExclaimAudio(GameAudioExclaim exclaim) { m_gameAudio.PlayExclaimAudio(exclaim); }
    std::string ExclaimSound(GameAudioExclaim exclaim) const { return m_gameAudio.ExclaimSound(exclaim); }
    // Music by its catalogue name; a cross-fade rate of 0 cuts over.
    void PlayMusic(const std::string& name, float crossFadeRate);
    void StartInGameMusic(bool fadeInFirst) { m_gameAudio.StartInGameMusic(fadeInFirst); }
    void PlayMusicTempo(int tempo) { m_gameAudio.PlayMusicTempo(tempo); }
    void StopInGameMusic(bool useFade) { m_gameAudio.StopInGameMusic(useFade); }
    void PauseMusic(bool pause);
    // The game's screen layers (the object of the view's group over them), their opacity and whether they take
    // touches; a layer that takes none takes no presses either. Without a view, 1 and true.
    tivra::SceneObject* ParentLayers();
    float ParentLayersAlpha();
    void SetParentLayersAlpha(float alpha);
    bool ParentLayersBlocksRaycasts();
    void SetParentLayersBlocksRaycasts(bool blocksRaycasts);
    // Every sound the audio manager plays, music included.
    void PauseAllSounds(bool pause);
    // The reels' sound: layered loops, one audible at a time, thinning out as the reels stop.
    void StartSlotLoops(int slotCount) { m_gameAudio.StartSlotLoops(slotCount); }
    void NextSlotLoop() { m_gameAudio.NextSlotLoop(); }
    void StopSlotLoops() { m_gameAudio.StopSlotLoops(); }
    void PauseSlotLoops(bool pause) { m_gameAudio.PauseSlotLoops(pause); }
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);

    // RulesEvents.
    void Report(const std::string& action, const std::string& key, const std::string& value) override;
    void ScoreChanged(int score) override;
    void ScoresChanged() override { View().Refresh(); }
    void RollsChanged() override { View().Refresh(); }
    void LoopShown(bool) override { View().Refresh(); }
    void ReelRespun(int slot, int face) override;
    void ReelTipped(int slot, bool up) override { View().TipReel(slot, up); }
    void ScoreUICleared() override { View().ClearScoreUI(); }
    void ScoreLocksCleared() override { View().ScoreLocksCleared(); }
    void AllowedHandsChanged(int allowedHands) override { View().UpdateMaxRounds(allowedHands, false); }
    void PowerupCollected(PowerupType type, int slot, int reel) override;
    void PowerupUsed(PowerupType type) override;
    void BonusShown(BonusScoreType type, int value, int accumulated) override;
    void ExtraHandGained(int allowedHands) override;
    void ExtraHandMissed() override;
    void TierProgress(int current, int next, int tiersAdvanced, int step) override;
    // Points still needed for the next hand in the hands-limited game; 0 when none are counted.
    int pointsToNextHand = 0;
    void SummaryCount(const std::string& key) override;
    float TimeRemaining() override;
    void AddGameTime(float seconds) override;
    void FreezeClock() override;
    void StopTimerDisplay() override;
    bool TutorialComplete() override;
    void RequestSubState(SubState state) override;
    // The roulettes' timers, from the game's timer manager.
    Tivra3PrimeAppKit::SafeTimer* GetNewSafeTimer(const Tivra3PrimeAppKit::SafeDuration& durationSrc,
                                                  bool unscaled) override;
    void ReleaseTimer(Tivra3PrimeAppKit::SafeTimer* timer) override;
    // The game manager's reading of the configured style.
    std::optional<Tivra3PrimeSlotsDice::ScoringStyle> GameScoringStyle() override;
    // The two records the scores screen sends, both as "game_summary": the game's summary and the button presses.
    tivra::Ref<LMAnalytics> m_LMAnalytics;
    void SetSummary(const std::string& key, tivra::Value value);
    void CountPress(const std::string& key);
    // Whether the player has opened this tournament's rules before; their first showing sets it. Kept in the
    // per-game storage by rules set ("openedInstructions_Default", "_Turbo", "_Daily").
    bool TutorialWasOpened();
    // The storage key of whether a rules variant's pages were opened ("openedInstructions_Turbo").
    static std::string OpenedKey(int set);
    void SetTutorialWasOpened(bool opened);
    // The rules set shown: "RULES", the standard one for a set the game lacks.
    int RulesSet() const;
    // Fills the summary's score fields and sends both records.
    void SendAnalyticsData();

protected:
    void OnCreate() override;
    // The app's machine, then the frame-time sum and a running shake.
    void OnUpdate() override;

private:
    tivra::Ref<Tivra3PrimeSlotsDice::IngameController> m_ingameController;
    bool submitted = false;
    Tivra3PrimeCommon::StartRequest startRequest;
};

}  // namespace Tivra3PrimeSlotsDice
