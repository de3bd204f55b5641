/*
 * Acts as the root through which the game reaches its settings, random streams, sounds and
 * analytics. The join record creates the settings; the start record then seeds the streams,
 * overrides the defaults and is checked before its parameters are logged. Settings and streams are
 * also created on first use, so code that runs without those records still works. Sound calls
 * translate the game's keys through one table before they reach the player.
 */
#include "games/cornhole/world/ch_world.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/tween.h"
#include "framework/util/proto_utility.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/voice_over_controller.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

using Tivra3PrimeAPI::Tivra3Prime;

// A key not seen before starts from zero, so counters need no registration.
void GameAnalytics::IncrementCounter(const std::string& key) {
    data[key] += 1;
}

void GameAnalytics::RecordAdvanceH2PWatchTime(const std::string& video, double seconds) {
    advancedH2PWatchtime[video] += seconds;
}

// Sends the totals as two events, one for the counters and one for the watch times by video. The
// totals are kept afterwards, and without the SDK nothing is sent.
void GameAnalytics::RecordGameResult() {
    auto sdk = Tivra3Prime::Instance();
    if (!sdk) {
        return;
    }
    tivra::Value summary = tivra::Value::MakeObject();
    for (const auto& [key, count] : data) {
        summary[key] = count;
    }
    sdk->GetAnalytics().QueueEvent("game_summary", summary);
    tivra::Value watch = tivra::Value::MakeObject();
    for (const auto& [video, seconds] : advancedH2PWatchtime) {
        watch[video] = seconds;
    }
    sdk->GetAnalytics().QueueEvent("advancedH2P_watchtime", watch);
}

Presentation& CHWorld::View() {
    Presentation* ui = presentation.TryGet();
    return ui ? *ui : none;
}

// Built on first use from the SDK's join record, or from an empty object without the SDK. A newly
// received join record replaces the object, so the returned reference must not be kept across
// that.
DataLockerConfig& CHWorld::Config() {
    if (!dataLockerConfig) {
        auto sdk = Tivra3Prime::Instance();
        dataLockerConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    return *dataLockerConfig;
}

void CHWorld::OnDestroy() {
    ProtoWorld::OnDestroy();
    // Every tween of the game's own scene stops with it. Those of other scenes run on: under the tournament the
    // lobby's screens share the process and animate across the round's end.
    if (tivra::Scene* scene = Owner().GetScene()) {
        tivra::Engine::Get().Tweens().KillInScene(*scene);
    }
}

void CHWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    dataLockerConfig = std::make_unique<DataLockerConfig>(joinRecord);
}

// One seed fixes both streams, because the second is seeded by a draw from the first. That draw is
// part of the primary sequence: removing or moving it would change every later primary value for
// the same seed.
void CHWorld::SetSeed(uint32_t seed) {
    primaryRandomStream.emplace(seed);
    uint32_t secondary = TivProto::ProtoUtility::RandomUint(*primaryRandomStream, 0xFFFF);
    // One primary seed in 65,536 draws 0, which the generator refuses: the presentation's stream then starts from 1.
    if (secondary == 0) {
        secondary = 1;
    }
    SecondaryRandomStream.emplace(secondary);
}

void CHWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    SetSeed(Tivra3PrimeCommon::StartSeed(startRecord));
    const tivra::Value usable = Tivra3PrimeCommon::WithUsableTimeLimit(startRecord);
    // The overrides must be applied before the time limit is checked, since the check reads the
    // resulting setting. A bad limit throws, and the parameters are then not logged.
    Config().OverrideStartRecordDefaults(usable);
    const std::string error = Tivra3PrimeCommon::TimeLimitError("T", Config().GameTime.Get());
    if (!error.empty()) {
        throw std::invalid_argument(error);
    }
    Config().LogStartRecordParameters();
}

// A draw made before any start record seeds both streams from the tutorial seed; a start record
// that arrives later seeds them again and restarts both sequences.
Tivra3PrimeAPI::Tivra3PrimeRandom& CHWorld::PrimaryRandomStream() {
    if (!primaryRandomStream) {
        SetSeed(kTutorialSeed);
    }
    return *primaryRandomStream;
}

// SetSeed fills both streams together, so it does not matter which of the two accessors is called
// first.
Tivra3PrimeAPI::Tivra3PrimeRandom& CHWorld::SecondaryStream() {
    if (!SecondaryRandomStream) {
        SetSeed(kTutorialSeed);
    }
    return *SecondaryRandomStream;
}

// The game state must exist before the first call, and likewise the delegates for the accessor
// below.
GameState& CHWorld::State() {
    return *gameState;
}

GameDelegates& CHWorld::Delegates() {
    return *gameDelegates;
}

Board* CHWorld::TargetBoard() {
    return board.TryGet();
}

// Without a game controller the request is dropped and not remembered.
void CHWorld::SetInHighFidelityPhysicsMode(bool on) {
    if (GameController* c = gameController.TryGet()) {
        c->SetInHighFidelityPhysicsMode(on);
    }
}

int CHWorld::FrameCount() const {
    return int(tivra::Time::FrameCount());
}

// The game's sound and music keys to the bundle's recipes; a key that names a recipe itself plays as it stands.
const char* SoundFor(const std::string& key) {
    static const std::pair<const char*, const char*> kSounds[] = {
        {"SoundStartButton", "ui_start"},
        {"SoundHowToPlayButton", "ui_click"},
        {"SoundGeneralButtonSound", "ui_click"},
        {"SoundSettingsMenuOpen", "ui_open"},
        {"SoundSettingsMenuClose", "ui_close"},
        {"SoundSoundFXSlider", "ui_slider"},
        {"StanceSlider", "ui_slider"},
        {"SoundSettingsToggleOn", "ui_toggle_on"},
        {"SoundSettingsToggleOff", "ui_toggle_off"},
        {"SoundSubmitScoreButton", "ui_submit"},
        {"ScoreCountup", "score_tick"},
        {"BagHitsBoard", "bag_board"},
        {"BagHitsGround", "bag_ground"},
        {"BagHitsBag", "bag_bag"},
        {"BagHitsBagHard", "bag_bag"},
        {"BagInHole", "bag_hole"},
        {"ThokkBagInHole", "bag_hole_thokk"},
        {"PlayerThrowBag", "bag_throw"},
        {"ThokkThrowBag", "bag_throw"},
        {"SoundPerfectThrowTick", "perfect_tick"},
        {"SoundBagFlip", "bag_flip"},
        {"ScoreCalloutSlideSound", "score_slide"},
        {"ScoreCalloutBadScoreSound", "score_bad"},
        {"ScoreCalloutMultOneSound", "score_mult_1"},
        {"ScoreCalloutMultTwoSound", "score_mult_2"},
        {"ScoreCalloutMultThreeSound", "score_mult_3"},
        {"ScoreCalloutMultFourSound", "score_mult_4"},
        {"ScoreCalloutMultFiveSound", "score_mult_5"},
        {"RoundHorn", "round_horn"},
        {"GameOverStinger", "stinger_game_over"},
        {"SoundIntroImpact", "intro_impact"},
        {"LogoSound", "logo_chime"},
        {"SoundGenericHighScoreReached", "best_daily"},
        {"SoundNewDailyHighScoreReached", "best_daily"},
        {"SoundNewLifetimeHighScoreReached", "best_lifetime"},
        // The announcer's lines.
        {"GameStart", "vo_game_start"},
        {"RoundStart", "vo_round_start"},
        {"RoundEnd", "vo_round_next"},
        {"GameEnd", "vo_game_end"},
        {"GameEndLowScore", "vo_game_end_low"},
        {"VOQuadBagger", "vo_quad_bagger"},
        {"VOTripleBagger", "vo_triple_bagger"},
        {"VODualBagger", "vo_dual_bagger"},
        {"VOPlayerAirmail", "vo_airmail"},
        {"VOPlayerCornhole", "vo_cornhole"},
        {"VOOpponentCornhole", "vo_opponent_cornhole"},
        {"VOPlayerBully", "vo_player_bully"},
        {"VOOpponentBully", "vo_opponent_bully"},
        {"VOHighCombo", "vo_high_combo"},
        {"VOPlayerFeed", "vo_player_feed"},
        {"VOOpponentFeed", "vo_opponent_feed"},
        {"VOPlayerBlocking", "vo_blocking"},
        {"VOHangerBag", "vo_hanger"},
        {"VOPlayerWoody", "vo_woody"},
        {"VOHighNegativeScore", "vo_negative"},
        {"VOPlayerBadThrow", "vo_bad_throw"},
        {"VOThrowPerfect", "vo_throw_perfect"},
        {"OpponentGrunt", "thokk_grunt"},
        {"OpponentHum", "thokk_hum"},
        {"CrowdSFXLooping", "crowd_murmur"},
        {"CrowdSFXLoopingInGame", "crowd_murmur_game"},
        {"IntroMusic", "menu"},
        {"GameMusic", "game"},
        {"MusicResultsScreen", "results"},
    };
    // The key is a std::string, so this compares text, not addresses. Several keys may share a
    // recipe, as BagHitsBag and BagHitsBagHard do, but the first matching name wins, so a second
    // entry for the same key would have no effect.
    for (const auto& [name, recipe] : kSounds) {
        if (key == name) {
            return recipe;
        }
    }
    // Null tells the callers to pass the key on unchanged as the recipe's name.
    return nullptr;
}

void CHWorld::PlaySound(const std::string& key, float delay) {
    // The listener gets the game's own key, not the recipe, and is told even when there is no
    // sound player.
    if (soundHeard) {
        soundHeard(key);
    }
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        const char* recipe = SoundFor(key);
        s->Play(recipe ? recipe : key, delay);
    }
}

tivra::Ref<tivra::AudioSource> CHWorld::PlayLoop(const std::string& key) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        const char* recipe = SoundFor(key);
        tivra::Ref<tivra::AudioSource> loop = s->PlayLoop(recipe ? recipe : key);
        if (tivra::AudioSource* source = loop.TryGet()) {
            // Every loop started here joins the crowd's group, whatever its key, so a loop that is
            // not ambience would follow the crowd's settings too.
            source->SetGroup(CrowdGroup());
        }
        return loop;
    }
    // Without a player the caller gets an empty reference and has to test it before use.
    return {};
}

void CHWorld::ReadAmbienceAhead() {
    const Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    if (!s) {
        return;
    }
    auto recipe = [](const char* key) {
        const char* name = SoundFor(key);
        // A string_view must not be built from a null pointer, hence the substitute for a key
        // missing from the table. The views point at string literals, so they stay valid after the
        // lambda returns.
        return std::string_view(name ? name : "");
    };
    const std::string_view loops[] = {recipe("CrowdSFXLooping"), recipe("CrowdSFXLoopingInGame")};
    const std::string_view music[] = {recipe("GameMusic")};
    s->ReadAhead(loops, music);
}

// Uses the same lookup as the sounds: GameMusic plays the recipe "game", and an unlisted key is
// passed on as it stands.
void CHWorld::PlayMusic(const std::string& key) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        const char* recipe = SoundFor(key);
        s->PlayMusic(recipe ? recipe : key);
    }
}

}  // namespace Tivra3PrimeCornhole
