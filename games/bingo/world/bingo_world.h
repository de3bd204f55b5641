#pragma once
// The scene root of the bingo game. It reads the configuration from the join record, makes the rules from the
// start record, runs them every frame on two time bases (the wall clock for the game clock and the pause
// allowance, scaled frame time for the called cards), hands the score to the SDK when the rules end, and passes
// everything the rules tell on to the interface.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "framework/core/proto_world.h"
#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/world/anticheat_events.h"
#include "games/bingo/world/game_analytics.h"
#include "games/bingo/world/gameplay_music.h"
#include "games/bingo/world/haptics_debug_library.h"
#include "games/bingo/world/localization.h"
#include "games/bingo/world/presentation.h"
#include "games/common/services/best_scores.h"
#include "games/common/world/card_world_output.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLoteria {

class GameplayMusicController;
class LoteriaSoundManager;

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds();

class BingoWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle, public BingoEvents {
public:
    // The stored card language and voice, and the interface's language.
    static constexpr const char* kCardLanguage = DeckManager::kLastLocaleUsed;
    static constexpr const char* kCardVoice = DeckManager::kLastVOUsed;
    static constexpr const char* kFullVfx = "FullVFXKey";

    std::unique_ptr<DataLockerConfig> DataConfig;
    DeckManager deck;
    LocalizationService localization;
    // The in-game music and the phone's options for it, read as a game begins.
    MusicTuning musicTuning = ShippedMusicTuning();
    // The scene's gameplay music with this world's tunes, as the game's mood starts and stops it.
    struct MoodMusic : MoodMusicController {
        explicit MoodMusic(BingoWorld& owner) : world(owner) {}
        void InitializeGameplayMusicGroups(bool useSingleTrack, bool useStreakMusic,
                                           bool useStreakActiveMusic) override;
        void Stop() override;
        BingoWorld& world;
    } moodMusic{*this};
    GameAnalytics analytics;
    // The vibrations the game's haptics keys name.
    std::shared_ptr<HapticsDebugLibrary> HapticsLibrary = ShippedHapticsLibrary();
    // The scene's sound manager, which is also the world's: it vibrates with the one-shots that carry haptics.
    tivra::Ref<LoteriaSoundManager> loteriaSoundManager;
    // The player's daily and lifetime bests for the end screen, asked for again while the host has none to give.
    Tivra3PrimeCommon::HighScores highScores;
    std::unique_ptr<BingoRules> currentGame;
    Tivra3PrimeCommon::CardWorldOutput output{OwnSounds()};
    // The input log: the touches the game acts on and every new total.
    AnticheatEvents Anticheat{output.inputTelemetry};
    Tivra3PrimeCommon::StartRequest startRequest;
    // How fast the called cards run: the accelerate button holds it above 1 during the countdown.
    float timeScale = 1;

    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<BingoPresentation> screens) { presentation = screens; }

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    // PLAY: asks the SDK for the start record, once.
    void RequestStart();
    // The start record has arrived: the configuration takes its keys and the rules are made from its seed. A
    // record without a usable seed ends the launch through the SDK's error road.
    void CreateGame(const tivra::Value& startRecord);
    bool GameEndedFlag() const { return ended; }
    // The settings screen's end-game button.
    void EndEarly();

    // A key's one-shot through the sound manager's record of it (which may vibrate), at the key's pitch times
    // `pitch`; nothing for a key without a sound.
    void PlaySound(std::string_view key, float pitch = 1);
    // The same, with the source it plays on for a sound that may be stopped early; null when nothing plays.
    tivra::AudioSource* PlayOneShot(std::string_view key, float pitch = 1);
    // The sound of a key played over and over until the returned source is stopped; empty for a key without one.
    tivra::Ref<tivra::AudioSource> PlaySoundLooping(std::string_view key);
    // A caller's line ("buena") in the menu's language and the player's voice, at the caller's volume; a line the
    // language lacks plays nothing.
    void PlayVoice(const std::string& line);
    void PlayVoiceSound(const TivProto::Sound2dKey& sound);
    // The sound of the caller's last line, as played.
    const std::string& LastVoiceLine() const { return lastVoiceLine; }
    // A card's name as the caller says it, from the card language's bundle, after `delay` seconds; a card without
    // a voice line leaves a line still waiting to start as it is.
    void PlayCardVoice(int cardID, float delay);
    // A voice line of the card language's bundle, said by the card voice's own source.
    void PlayCardVoiceClip(const std::string& clip, float delay);
    // The caller's volume, kept as the sound group "Voice": 0 while the caller is off.
    static constexpr const char* kVoiceGroup = "Voice";
    static float VoiceVolume();
    static bool VoiceEnabled();
    // Turning the caller on with a kept volume of 0 keeps 1 instead.
    static void SetVoiceEnabled(bool on);
    // A volume of 0 also turns the caller off.
    static void SetVoiceVolume(float volume);
    // A card's name, picked at random, in the card language and voice now chosen: what the settings let the player
    // hear after a change.
    void PlayVoicePreview();
    // The caller calls the title once a launch, in the brand's words, as the logo comes in; never once a game has
    // begun.
    void TryPlayStartScreenTitleVO();
    // The start screen's music, looping, unless a game has begun or music already plays.
    void TryPlayStartScreenMusic();
    // A press on the screen (pixels from the lower left) as the point of the plane of play, z = 0, that the camera
    // sees there; without a camera the press as it stands.
    static tivra::Vec3 GetWorldPositionFromInput(tivra::Vec2 screen, const tivra::Camera* camera);
    // A press in shares of half the screen's width on both axes, so that a drag measures alike across and along a
    // tall screen: x runs from -1 to 1 and y is centred.
    static tivra::Vec3 GetScreenToNormalizedFromInput(tivra::Vec2 screen, tivra::Vec2 screenSize);
    void PlayMusic(std::string_view key);
    void StopMusic();
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    void ReportInput(std::string_view action, float x, float y, std::string_view key, std::string_view value);
    // The names the analytics record the languages and the voice by.
    std::string MenuLanguageName() const;
    std::string CardsLanguageName() const;
    std::string VoiceStyleName() const;

    // BingoEvents: the world's own part of each, then the interface's.
    void StateChanged(EGameState from, EGameState to) override;
    void AccelActivated() override { View().AccelActivated(); }
    void CardDisplayed(const DisplayCardData& card) override;
    void CardHidden() override { View().CardHidden(); }
    void CardWithdrawn() override;
    void CardMarked(int board, int cell, bool late) override;
    void WrongDaub(int board, int cell) override;
    void ConveyorFlashGood() override { View().ConveyorFlashGood(); }
    void CardMissed(int cardID) override { View().CardMissed(cardID); }
    void WrongSkip(int cardID) override { View().WrongSkip(cardID); }
    void DaubCallout(EDaubType type, int points) override { View().DaubCallout(type, points); }
    void SkipCallout(ESkipType type, int points) override { View().SkipCallout(type, points); }
    void Sound(const std::string& key) override;
    // Every new total goes to the input telemetry.
    void TotalChanged(int total) override;
    void ScoreFlyoff(int points, const std::function<void()>& land) override;
    void BoardRefreshed(int board, const std::vector<std::pair<int, int>>& cells) override {
        View().BoardRefreshed(board, cells);
    }
    void MatchLinesUpdated() override { View().MatchLinesUpdated(); }
    void StreakUpdated(EStreakState state) override;
    void WildCardsUpdated() override { View().WildCardsUpdated(); }
    SequencePlay PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()> onComplete) override;
    SequencePlay PlayComboSequence(int points, int streak, std::function<void()> onComplete) override;
    void PlayBlackoutSequence(int blackoutScore) override;
    // The end's blackout comes up: its sound, the gameplay music giving way to the blackout's tune, the caller.
    void BlackoutAnnounced();
    bool HasSequenceActive() const override;
    void TimeBonus(int seconds, int points, const std::function<void()>& land) override {
        View().TimeBonus(seconds, points, land);
    }
    void TimeFreezeStart() override;
    void MiniGameCallout(EMiniGameType type) override;
    void PowerUpStarted(PowerUpType type) override;
    void TimeFreezeEnds() override;
    void PerfectGame(int points, const std::function<void()>& land) override;

    void PowerUpEnded(PowerUpType type) override;
    void InstantCardsShown(const std::vector<int>& cards) override { View().InstantCardsShown(cards); }
    void ShowTutorialPopup(const GameTutorialData& data) override { View().ShowTutorialPopup(data); }

    void OpenHint(const HintTooltipSpec& spec) override { View().OpenHint(spec); }
    void CloseHint() override { View().CloseHint(); }
    void HintAutoCloseTime(float seconds) override { View().HintAutoCloseTime(seconds); }
    void FingerPointer(bool shown) override { View().FingerPointer(shown); }
    int StoredInt(const std::string& key) const override;
    std::string LocalizedText(const std::string& key) const override {
        return localization.GetUnescapeStringLocalized(key);
    }
    void SetStoredInt(const std::string& key, int value) override;
    void MiniGameForcedEnd() override { View().MiniGameForcedEnd(); }
    void MiniGameLeft() override { View().MiniGameLeft(); }
    void PlayOver() override;
    void CloseTutorialPopup() override { View().CloseTutorialPopup(); }
    void EndCallout(EEndgameType type, bool atStart) override;
    void GameEnded(int submitted, const std::vector<SubScore>& subs, bool aborted, const ScoreReport& report) override;

protected:
    void OnUpdate() override;
    // Losing focus counts as a pause and regaining it as a return; one that arrives both ways is heard once.
    void OnApplicationPause(bool paused) override { HandleApplicationPause(paused); }
    void OnApplicationFocus(bool focused) override { HandleApplicationPause(!focused); }
    void HandleApplicationPause(bool paused);

private:
    std::string lastVoiceLine;
    BingoPresentation& View();
    // The gameplay tune follows the mood: fuller as the score climbs, faster in the last minutes.
    GameplayMusicController* Music();

    Tivra3PrimeCommon::InterfaceRef<BingoPresentation> presentation;
    tivra::AudioSource* CardVoiceSource();
    // The deck's bundles, as the loader has loaded them.
    static std::shared_ptr<tivra::Bundle> LoadedBundle(const std::string& name);

    tivra::Ref<tivra::AudioSource> cardVoice;
    // The free pick's looping sound while it runs.
    tivra::Ref<tivra::AudioSource> freeCardLoop;
    // The time freeze's sound, cut off when the freeze ends before it has.
    tivra::Ref<tivra::AudioSource> freezeSound;
    // A withdrawn card's name fades out over this long; the next name comes in at full volume.
    float cardVoiceFade = 0;
    // When the name last scheduled starts to sound (unscaled seconds): a card withdrawn before then is never named.
    double cardVoiceDue = -1;
    double lastWall = -1;
    double pausedAt = -1;
    bool ended = false;
    bool titleVoPlayed = false;
    bool _lastPauseStatus = false;
};

}  // namespace Tivra3PrimeLoteria
