#pragma once
// The scene root of the cornhole game. It reads the settings record from the join record, holds the run state, the
// two seeded streams (the primary decides the play, the secondary only what is shown), the tuning and every part of
// the field, and is the world the bags speak to.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/proto_world.h"
#include "framework/pools/prefab.h"
#include "games/common/audio/sound_player.h"
#include "games/common/world/interface_ref.h"
#include "games/cornhole/physics/bag_world.h"
#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/config.h"
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/round_data.h"
#include "games/cornhole/world/anticheat_events.h"
#include "games/cornhole/world/high_scores.h"
#include "games/cornhole/world/presentation.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class SceneObject;
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class GameController;
class GameState;
class GameDelegates;
class UIDelegates;
class Board;
class NearBoard;
class PlayerJig;
class OpponentJig;
class VoiceOverController;
class AudioController;
class HintManager;
class MainCameraController;
class OpponentEmoteController;
class Bag;
class TutorialController;
class CrowdController;
class VFXManager;
class Cinematic_Opening;
class Cinematic_StartScreen;
class Cinematic_EndGame;
class Cinematic_AnimEvents;

// The game's counters and how-to-play watch times, sent at the end of a game.
class GameAnalytics {
public:
    tivra::OrderedMap<std::string, int> data;
    tivra::OrderedMap<std::string, double> advancedH2PWatchtime;
    void IncrementCounter(const std::string& key);
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    void RecordHowAdvancedTipsScreen() { IncrementCounter("AdvancedTips_Opened"); }
    void RecordAdvanceH2PWatchTime(const std::string& video, double seconds);
    void RecordGameResult();
};

// The bundle's recipe of a sound or music key; null for a key that names a recipe itself.
const char* SoundFor(const std::string& key);

class CHWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle, public BagWorld {
public:
    static constexpr uint32_t kTutorialSeed = 1616316;

    const GameTuning* gameTuning = &ShippedGameTuning();
    const AITuning* aiTuning = &ShippedAITuning();
    std::unique_ptr<DataLockerConfig> dataLockerConfig;
    DataLockerState dataDataLockerState;
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> primaryRandomStream;
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> SecondaryRandomStream;
    GameAnalytics Analytics;
    AnticheatEvents Anticheat;
    // Read by the end screen.
    HighScores highScores;

    tivra::Ref<GameController> gameController;
    tivra::Ref<TutorialController> tutorial;
    tivra::Ref<GameState> gameState;
    tivra::Ref<GameDelegates> gameDelegates;
    // The interface's event hub: what the buttons and screens say, for the controller and the screens.
    tivra::Ref<UIDelegates> uiDelegates;
    tivra::Ref<Board> board;
    tivra::Ref<NearBoard> nearBoard;
    tivra::Ref<PlayerJig> playerJig;
    tivra::Ref<OpponentJig> opponentJig;
    tivra::Ref<MainCameraController> mainCamera;
    tivra::Ref<OpponentEmoteController> opponentEmotes;
    tivra::Ref<CrowdController> crowd;
    tivra::Ref<VFXManager> vfxManager;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    tivra::Ref<VoiceOverController> voiceOver;
    tivra::Ref<AudioController> audio;
    tivra::Ref<HintManager> hints;
    // The scenes that frame a game (each may be missing: the title and the results then go on without it), and the
    // receivers of the opening's and the ending's rig events.
    tivra::Ref<Cinematic_Opening> openingCinematic;
    tivra::Ref<Cinematic_StartScreen> startScreenCinematic;
    tivra::Ref<Cinematic_EndGame> endGameCinematic;
    tivra::Ref<Cinematic_AnimEvents> openingCinematicEvents, endGameCinematicEvents;
    // The bag template, and the spawn of a bag from it under the world, ready to be put in a hand or laid on the
    // board.
    TivProto::PrefabPtr BagPrefab;
    std::function<Bag*()> spawnBag;

    void SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation> ui) { presentation = ui; }
    Presentation& View();

    DataLockerConfig& Config();
    DataLockerState& RunState() { return dataDataLockerState; }
    // Both streams: the primary from the seed, the secondary from a draw of 0 to 65535 on it (1 for a draw of 0,
    // which the generator refuses).
    void SetSeed(uint32_t seed);
    // Seeds from the start record's "Seed" and applies its keys; throws std::invalid_argument for a missing, zero or
    // unusable seed or time limit, which the controller hands to the SDK's error road.
    void OnStartRecordReady(const tivra::Value& startRecord);
    Tivra3PrimeAPI::Tivra3PrimeRandom& SecondaryStream();
    void PlaySound(const std::string& key, float delay = 0);
    // Hears every sound key the game plays, before it is looked up (set by a test).
    std::function<void(const std::string& key)> soundHeard;
    void PlayMusic(const std::string& key);
    // Starts the ambience of a key as a loop (the same loop when it already plays); empty without a sound.
    tivra::Ref<tivra::AudioSource> PlayLoop(const std::string& key);
    // Reads the crowd's two ambiences and the game's music into the bundle now, in the load, so that the frame
    // after SKIP and the one that starts the game don't stop to read and decode them.
    void ReadAmbienceAhead();

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    // The game ends with its root: every tween still running is stopped and cleared.
    void OnDestroy() override;

    // BagWorld
    const GameTuning& Tuning() const override { return *gameTuning; }
    GameState& State() override;
    GameDelegates& Delegates() override;
    Board* TargetBoard() override;
    Tivra3PrimeAPI::Tivra3PrimeRandom& PrimaryRandomStream() override;
    void SetInHighFidelityPhysicsMode(bool on) override;
    void PlayBagSound(const std::string& key) override { PlaySound(key); }
    const std::vector<BagHitsBagSound>& BagHitsBagSounds() const override { return bagHitsBagSounds; }
    // A soft thud for any hit, a harder one from two metres a second.
    std::vector<BagHitsBagSound> bagHitsBagSounds = {{"BagHitsBag", 0}, {"BagHitsBagHard", 200}};
    int FrameCount() const override;

private:
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    NoPresentation none;
};

}  // namespace Tivra3PrimeCornhole
