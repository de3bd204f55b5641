/*
 * Ties one match-3 run to its scene: it turns the join and start records into a running game, maps
 * cells to world positions, and carries sound, haptics, settings and analytics to the services
 * behind them. OnAssetsReady builds the DataLocker from the join record, and OnStartRecordReady
 * lays the start record over it, starts the runtime and only then creates currentGame. With a
 * presentation set, that object decides when play begins; without one, play begins at once. Most
 * services are optional here, and a missing one leads to a default value or to no action.
 */
#include "games/match3/world/game_proto_world.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/audio/sound_player.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "games/common/world/while_alive.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/model_host.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeAPI::StorageScope;
using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeLegacy::GameEndType;
using Tivra3PrimeLegacy::Tivra3Runtime;

namespace {

// The global configuration's sound keys and the bundle's sounds they play.
constexpr Tivra3PrimeCommon::SoundKey kSounds[] = {
    {"SoundClockWarning1", "clock_warning_tick"},
    {"SoundHowToPlayButton", "how_to_play_button"},
    {"SoundGeneralButtonTap1", "button_tap"},
    {"SoundGeneralButtonTap2", "button_tap_2"},
    {"SoundGeneralButtonSound", "button_tap"},
    {"SoundResultsScreenMenuSounds", "results_open"},
    {"SoundScoreTally", "score_tally"},
    {"SoundShowScore", "show_score"},
    {"SoundScoreSubtotal", "show_score"},
    {"SoundScoreFinal", "score_tally"},
    {"SoundGo", "go"},
    {"SoundGetReady", "get_ready"},
    {"SoundBadSwap", "bad_swap"},
    {"SoundGemFallComplete", "gem_land"},
    {"SoundGameOver", "game_over"},
    {"SoundTimesUp", "times_up"},
    {"SoundTimesUpExplosion", "times_up_explosion"},
    {"SoundHypercubeCreation", "hypercube_creation"},
    {"SoundHypercubeDetonation", "hypercube_detonation"},
    {"SoundHypercubeHighlightGem", "hypercube_highlight"},
    {"SoundHypercubeExplodeGem", "hypercube_explode_gem"},
    {"SoundPowergemCreation", "power_creation"},
    {"SoundPowergemDetonation", "power_detonation"},
    {"SoundStargemCreation", "star_creation"},
    {"SoundStargemDetonation", "star_detonation"},
    {"SoundLevelComplete", "level_complete"},
    {"SoundLevelUpTransition", "level_transition"},
    {"SoundNoMoreMoves", "no_more_moves"},
    {"SoundNoMoreMovesExplosion", "no_more_moves_explosion"},
    {"SoundMatchSuccess", "match"},
    {"SoundMatchSuccessHyperspace", "match_party"},
    {"SoundCombo2", "combo_2"},
    {"SoundCombo3", "combo_3"},
    {"SoundCombo4", "combo_4"},
    {"SoundCombo5", "combo_5"},
    {"SoundCombo6", "combo_6"},
    {"SoundExcellent", "praise_excellent"},
    {"SoundVeryGood", "praise_very_good"},
    {"SoundGood", "praise_good"},
    {"SoundGemSelect", "gem_select"},
    {"SoundBoardIntro", "board_intro"},
    {"SoundBoardIntroGemsFall", "board_intro_fall"},
    {"SoundTourNextTap", "tour_next"},
    {"SoundTourSkipAllTap", "tour_skip"},
    {"SoundSingleBlockSpawn", "block_spawn"},
    {"SoundBlockSetSpawn", "block_set_spawn"},
    {"SoundSingleBlockDestroy", "block_destroy"},
    {"SoundPowerUpgradeReady", "powerup_ready"},
    {"SoundCountdownBeep", "countdown_beep"},
    {"SoundPanelTotalClear", "panel_clear"},
    {"SoundDailyHigh", "daily_high"},
    {"SoundLifetimeHigh", "lifetime_high"},
    {"SoundHyperspaceStart", "hyperspace_start"},
    {"SoundTimeGained", "time_gained"},
};

// Built on the first call from kSounds and shared from then on. Two keys may name the same sound:
// SoundShowScore and SoundScoreSubtotal both play show_score.
const Tivra3PrimeCommon::CardGameSounds& Sounds() {
    static const Tivra3PrimeCommon::CardGameSounds kTable(kSounds);
    return kTable;
}

constexpr const char* kVfxSetting = "VfxSetting";
constexpr const char* kHapticsSetting = "HapticsSetting_2";

// Null without an SDK instance, so each caller has to decide what a setting means when nothing can
// be stored.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

// Minutes and two-digit seconds, with fractions dropped: 65.4 floors to 65, which gives m = 1 and
// a remainder of 5, so "1:05". Minutes are not split into hours, so 3600 gives "60:00". The caller
// passes no negative values, for which the padding would not work out.
std::string TimeText(double seconds) {
    const int s = int(std::floor(seconds));
    const int m = s / 60;
    return std::to_string(m) + ":" + (s - 60 * m < 10 ? "0" : "") + std::to_string(s - 60 * m);
}

}  // namespace

// The side of the largest square cell that lets the whole board fit inside MaxBoardSize. The
// counts are held to at least 1 so that neither division can be by zero, and 8 stands in while
// there are no model constants.
tivra::Vec3 LayoutConfig::GetCellSize() const {
    const GameModelConstants* constants = Model::GameModelConstants();
    const int columns = std::max(1, constants ? constants->BOARD_COLUMNS : 8);
    const int rows = std::max(1, constants ? constants->BOARD_ROWS : 8);
    float cell = MaxBoardSize.x / float(columns);
    // The width sets the cell first, and the height takes over if the rows would not fit. For 8 by
    // 8 cells in an area 8 wide and 6 high, the width gives 1, but 8 rows need 8, more than 6, so
    // the cell becomes 6 / 8 = 0.75.
    if (MaxBoardSize.y < cell * float(rows)) {
        cell = MaxBoardSize.y / float(rows);
    }
    return {cell, cell, cell};
}

// True for Landscape alone, and false without a camera fit. This is narrower than the test in
// Layout, which uses the landscape configuration for every shape but Portrait.
bool GameProtoWorld::ColumnBesideBoard() const {
    const Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet();
    return fit && fit->screenOrientationSetting == Tivra3PrimeCommon::ScreenShape::Landscape;
}

// Without a camera fit the portrait configuration serves. The reference is to a member of this
// world and is chosen anew on each call, so a caller that keeps it across a change of screen shape
// keeps the old layout.
const LayoutConfig& GameProtoWorld::Layout() const {
    const Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet();
    return fit && fit->screenOrientationSetting != Tivra3PrimeCommon::ScreenShape::Portrait ? layoutConfigLandscape
                                                                                            : layoutConfigPortrait;
}

// Walks the loaded scenes and their roots in order and returns the first world met, so with
// several worlds loaded the scene order decides. The result is null if there is none. Components
// use this only after the search through their own parents has failed.
GameProtoWorld* GameProtoWorld::Find() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (auto* world = scene->Root(i)->GetComponentInChildren<GameProtoWorld>(true)) {
                return world;
            }
        }
    }
    return nullptr;
}

// The seven colours go straight into skin, the same object that OnAssetsReady later hands to the
// skin manager by address.
void GameProtoWorld::OnCreate() {
    skin.GemColors = {tivra::Color::Hex(0xff4d5e), tivra::Color::Hex(0x45e86a), tivra::Color::Hex(0x4aa8ff),
                      tivra::Color::Hex(0xffe14a), tivra::Color::Hex(0xff9a3d), tivra::Color::Hex(0xe36bff),
                      tivra::Color::Hex(0xf4f6ff)};
}

// The run was built with a reference to this world, so it is released here, while the world's
// members still exist.
void GameProtoWorld::OnDestroy() {
    currentGame.reset();
}

// Reads 0 until OnAssetsReady has built the DataLocker, which a caller cannot tell apart from a
// real mode 0.
int GameProtoWorld::GameMode() const {
    return DataLocker ? int(DataLocker->GameMode) : 0;
}

const GlobalConfig& GameProtoWorld::GetGlobalConfig() const {
    return Tuning::Global();
}

tivra::Vec3 GameProtoWorld::CellSize() const {
    return Layout().GetCellSize();
}

// Gives the centre of a cell, with column 0 and row 0 at the smallest x and y. Fractional
// arguments are allowed and give points between cells, as for a falling or swapping gem.
tivra::Vec3 GameProtoWorld::CellToWorld(float column, float row) const {
    const GameModelConstants* constants = Model::GameModelConstants();
    const float columns = float(constants ? constants->BOARD_COLUMNS : 8);
    const float rows = float(constants ? constants->BOARD_ROWS : 8);
    const tivra::Vec3 side = CellSize();
    const tivra::Vec2 centre = Layout().BoardCenter;
    // Half the board back from the centre reaches its edge, and half a cell forward reaches the
    // first cell's centre. With 8 columns of side 1 around x = 0 that is -4 + 0.5 = -3.5, so
    // column 7 lies at 3.5.
    const float x0 = centre.x - side.x * columns / 2 + side.x / 2;
    const float y0 = centre.y - side.y * rows / 2 + side.y / 2;
    return {x0 + column * side.x, y0 + row * side.y, 0};
}

// The inverse of CellToWorld, rounded to the nearest cell. On false the outputs hold an index off
// the board, or are left untouched when there are no model constants, so they must not be used
// then.
bool GameProtoWorld::WorldToCell(tivra::Vec3 world, int& column, int& row) const {
    const GameModelConstants* constants = Model::GameModelConstants();
    if (!constants) {
        return false;
    }
    const tivra::Vec3 side = CellSize();
    const tivra::Vec3 origin = CellToWorld(0, 0);
    // The origin is a cell's centre, so 0.5 is added before the floor to move the borders halfway
    // between centres. With the origin at -3.5 and side 1, x = -2.9 gives 0.6 + 0.5 = 1.1, column
    // 1. Floor rather than a plain cast matters left of the board: x = -4.1 gives -0.1, which
    // floors to -1 and is refused, where a cast would give column 0.
    column = int(std::floor((world.x - origin.x) / side.x + 0.5f));
    row = int(std::floor((world.y - origin.y) / side.y + 0.5f));
    return column >= 0 && row >= 0 && column < constants->BOARD_COLUMNS && row < constants->BOARD_ROWS;
}

// Connects the board's parts to their events, the two warehouses before any action. Each part is
// optional, and one that is absent is skipped. The actions are looked for on boardRoot, so one
// placed on another object is not connected here.
void GameProtoWorld::OnComponentsInitialized() {
    if (GemsWarehouse* gems = gemsWarehouse.TryGet()) {
        gems->Listen();
    }
    if (BlocksWarehouse* blocks = blocksWarehouse.TryGet()) {
        blocks->Listen();
    }
    if (tivra::SceneObject* root = boardRoot.TryGet()) {
        if (auto* swaps = root->GetComponent<GemSwapAction>()) {
            swaps->AddEventHandlers();
        }
        if (auto* matches = root->GetComponent<SimpleMatchAction>()) {
            matches->AddEventHandlers();
        }
        if (auto* praise = root->GetComponent<CascadeMessageScoreAction>()) {
            praise->AddEventHandlers();
        }
        if (auto* scores = root->GetComponent<UpdateScoreAction>()) {
            scores->AddEventHandlers();
        }
        if (auto* levels = root->GetComponent<LevelCompleteAction>()) {
            levels->AddEventHandlers();
        }
        if (auto* reshuffle = root->GetComponent<NoMoreMovesLeftExplodeAction>()) {
            reshuffle->AddEventHandlers();
        }
        if (auto* refill = root->GetComponent<NoMoreMovesLeftFillBoardAction>()) {
            refill->AddEventHandlers();
        }
        if (auto* timesUp = root->GetComponent<TimesUpAction>()) {
            timesUp->AddEventHandlers();
        }
        if (auto* tooltips = root->GetComponent<TooltipAction>()) {
            tooltips->AddEventHandlers();
        }
        if (auto* reminders = root->GetComponent<ReminderAction>()) {
            reminders->AddEventHandlers();
        }
        if (auto* intro = root->GetComponent<BoardIntroAction>()) {
            intro->AddEventHandlers();
        }
        if (auto* falls = root->GetComponent<GemsFallAction>()) {
            falls->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<HypercubeMatchAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<HypercubeExplosionAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<HypercubeXSpecialComboAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<PowerGemMatchAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<PowerGemExplosionAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<PowerStarComboAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<RocketGemMatchAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<RocketGemExplosionAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<StarGemMatchAction>()) {
            special->AddEventHandlers();
        }
        if (auto* special = root->GetComponent<StarGemExplosionAction>()) {
            special->AddEventHandlers();
        }
    }
}

// OnAssetsReady replaces this record with the SDK's own when there is an SDK, so the one kept here
// feeds the DataLocker only when there is none.
void GameProtoWorld::OnJoinRecordReceived(const tivra::Value& record) {
    joinRecord = record;
}

// Prepares what a run needs before its start record is used. It may be called by the loading flow
// or by OnStartRecordReady, whichever comes first, and the flag makes the later call do nothing.
void GameProtoWorld::OnAssetsReady() {
    if (assetsReady) {
        return;
    }
    assetsReady = true;
    auto sdk = Tivra3Prime::Instance();
    if (sdk) {
        joinRecord = sdk->GetJoinRecord();
    }
    DataLocker = std::make_unique<GameDataLocker>(joinRecord);
    replayManager.SaveJoinRecord(joinRecord);
    // Written into the model's shared constants, so it has to happen before the runtime starts the
    // run. A legacy record leaves MAX_LEVEL as it was.
    if (!DataLocker->IsLegacy) {
        if (GameModelConstants* constants = Model::GameModelConstants()) {
            constants->MAX_LEVEL = 5;
        }
    }
    skinManager.skinConfig = &skin;
    skinManager.LoadSkinConfig(std::string(DataLocker->SkinName));
    // Applies the player's stored choice at startup; later changes go through SetLocalVfxEnabled.
    BoardEffects::SetShineEffectsEnabled(LocalVfxEnabled());
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime(); runtime && !listening) {
        runtime->AddEventListener(BoardIntroCompletedEvent::ID, {this, &GameProtoWorld::OnBoardIntroCompleted});
        listening = true;
    }
    // Told last, so that the DataLocker, the skin and the effects setting are in place when the
    // presentation reacts.
    if (presentation) {
        presentation->OnAssetsReady();
    }
}

void GameProtoWorld::OnLoadScreenHide() {
    if (presentation) {
        presentation->OnLoadScreenHide();
    }
}

// Asks for the start record once; repeated calls return early. The answer arrives in
// OnStartRecordReady.
void GameProtoWorld::RequestStart() {
    if (startRequest.Asked()) {
        return;
    }
    // The popup goes up before the request is made, so it is already there however soon the record
    // arrives.
    if (presentation) {
        presentation->ShowWaitPopup(true, true);
    }
    startRequest.Ask(this, &GameProtoWorld::OnStartRecordReady);
}

// Starts the run from a start record. The order matters: the DataLocker takes the record's values,
// the model receives the DataLocker and this world, and only then does the runtime start. A
// standard exception on the way is logged and reported to the SDK, and leaves no current game.
void GameProtoWorld::OnStartRecordReady(const tivra::Value& given) {
    // A run that already exists is kept, and a further record is ignored.
    if (currentGame) {
        return;
    }
    // A time limit that is no positive number of seconds plays the default time.
    const tivra::Value record = Tivra3PrimeCommon::WithUsableTimeLimit(given);
    try {
        // A missing or zero seed ends the launch here, before the runtime starts a run it cannot seed.
        Tivra3PrimeCommon::StartSeed(record);
        // The start record may come before the assets are reported ready; the next steps read the
        // DataLocker, so it is made now.
        if (!DataLocker) {
            OnAssetsReady();
        }
        startRecord = record;
        replayManager.SaveStartRecord(record);
        // Must come before GameTimeSeconds is read below, or the duration would still be that of
        // the join record.
        DataLocker->OverrideStartRecordDefaults(record);
        Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
        const double seconds = double(DataLocker->GameTimeSeconds);
        // A NaN or infinite time falls back to the default. Any other is clamped before the
        // conversion, since converting a double outside the range of int is undefined; -5 becomes
        // 0 and 90.7 becomes 91.
        runtime->DefaultDuration =
            std::isfinite(seconds) ? int(std::nearbyint(std::clamp(seconds, 0.0, 2000000.0))) : kDefaultGameTimeSeconds;
        Model* model = ModelHost::SceneModel();
        model->SetDataLocker(DataLocker.get());
        model->SetWorld(this);
        runtime->StartGame(record);
        // StartGame returns no result that is looked at here, so the model is asked whether it now
        // has its gameplay. Throwing sends this case through the same error path as the others.
        if (!model->HasGameplay()) {
            throw std::runtime_error("the run did not start");
        }
        currentGame = std::make_unique<GameLogic>(*this);
        // The presentation takes over from here and StartGame is not called on this path; with no
        // presentation the game starts immediately.
        if (presentation) {
            presentation->OnRunStarted();
        } else {
            currentGame->StartGame();
        }
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Match-3: ") + error.what());
        // The exception may have come after currentGame was set. Dropping it keeps the guard at
        // the top from taking a failed start for a running game.
        currentGame.reset();
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
    }
}

void GameProtoWorld::ReturnToHost() {
    // The qualified name reaches the shared function; without it this method would call itself.
    Tivra3PrimeCommon::ReturnToHost();
}

// The key is translated through the sound table, so "SoundGemFallComplete" plays "gem_land". A key
// with no entry, or a missing player, is silent.
void GameProtoWorld::PlaySound(std::string_view key, float delay) {
    // The hook hears of every request, even one that ends up making no sound.
    if (soundAsked) {
        soundAsked(key);
    }
    Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet();
    std::string_view name = Sounds().Sound(key);
    if (player && !name.empty()) {
        player->Play(name, delay);
    }
}

// Music names come from a table of CardGameSounds itself, not from kSounds, so adding a key there
// does not add music.
void GameProtoWorld::PlayMusic(std::string_view key) {
    if (Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet()) {
        std::string_view name = Tivra3PrimeCommon::CardGameSounds::Music(key);
        if (!name.empty()) {
            player->PlayMusic(name, true);
        }
    }
}

bool GameProtoWorld::IsMusicPlaying() const {
    const Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet();
    return player && !player->PlayingMusic().empty();
}

void GameProtoWorld::StopMusic() {
    if (Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet()) {
        player->StopMusic();
    }
}

// A haptics object set on this world takes the place of the common gate. Both the global switch
// and the player's setting are then checked here, and the return keeps the gate from vibrating a
// second time.
void GameProtoWorld::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (haptics) {
        if (Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled && LocalHapticsEnabled()) {
            haptics->Vibrate(type);
        }
        return;
    }
    Tivra3PrimeCommon::HapticsGate::Vibrate(type, LocalHapticsEnabled());
}

// On by default, and also on when there is no storage. Just the stored value 1 counts as on.
bool GameProtoWorld::LocalVfxEnabled() {
    auto* storage = Storage();
    return !storage || storage->GetInt(kVfxSetting, 1, StorageScope::None) == 1;
}

// Without storage the choice still takes effect now, but is not kept.
void GameProtoWorld::SetLocalVfxEnabled(bool on) {
    if (auto* storage = Storage()) {
        storage->SetInt(kVfxSetting, on ? 1 : 0, StorageScope::None);
    }
    BoardEffects::SetShineEffectsEnabled(on);
}

bool GameProtoWorld::LocalHapticsEnabled() {
    auto* storage = Storage();
    return !storage || storage->GetInt(kHapticsSetting, 1, StorageScope::None) == 1;
}

// False while the scores are still loading, after a failure and without an SDK alike; only
// COMPLETE counts.
bool GameProtoWorld::HighScoresLoaded() const {
    auto sdk = Tivra3Prime::Instance();
    return sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
}

// Returns 0 without an SDK and does not look at the loading status, so a caller should ask
// HighScoresLoaded before taking the number as a real score.
float GameProtoWorld::DailyHighScore() const {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? sdk->GetHighScoreGetter().GetDailyHighscore() : 0;
}

float GameProtoWorld::LifetimeHighScore() const {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? sdk->GetHighScoreGetter().GetLifetimeHighscore() : 0;
}

// Counts one more occurrence of key for the game_summary event. The first call stores 1 and a
// third call leaves 3; the list is searched in order, so each key counted here has one entry.
void GameProtoWorld::IncrementCounter(const std::string& key) {
    for (auto& [k, v] : analytics) {
        if (k == key) {
            v = tivra::Value(int(v.AsInt()) + 1);
            return;
        }
    }
    analytics.emplace_back(key, tivra::Value(1));
}

// Gathers the run's counters and scores into one game_summary event. Nothing is queued without an
// SDK, without a runtime, or when the runtime's report is not a ScoreReport, whose fields are
// needed below.
void GameProtoWorld::RecordGameResult(GameEndType reason) {
    auto sdk = Tivra3Prime::Instance();
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    auto* report = runtime ? dynamic_cast<ScoreReport*>(&runtime->GetScoreReport()) : nullptr;
    if (!sdk || !report) {
        return;
    }
    tivra::Value data = tivra::Value::MakeObject();
    // The counters go in first, so a counter that shares a name with one of the fields below is
    // overwritten by that field.
    for (const auto& [k, v] : analytics) {
        data[k] = v;
    }
    data["MatchesScore"] = report->MatchesScore();
    data["PowerUpsScore"] = report->PowerUpsScore();
    data["CombosScore"] = report->CombosScore();
    data["FinalScore"] = report->GetCurrentScore();
    // Every reason other than COMPLETE and ABORT is reported as TIMEOUT, so a new end type would
    // be too unless it is added here.
    data["GameEndReason"] = reason == GameEndType::COMPLETE ? "COMPLETE"
                            : reason == GameEndType::ABORT  ? "ABORT"
                                                            : "TIMEOUT";
    Model* model = Model::GetModel();
    const int left = model && model->HasModelTimer() ? model->GetModelTimer().GameTimeLeft() : 0;
    // The time left is in milliseconds and may be below zero, hence the clamp: 65400 becomes 65.4
    // and then "1:05", while -20 or a missing timer gives "0:00".
    data["GameEndTimer"] = TimeText(std::max(0, left) / 1000.0);
    data["NumberOfMatches3"] = report->NumberOfMatches3;
    data["NumberOfMatches4"] = report->NumberOfMatches4;
    data["NumberOfMatches5"] = report->NumberOfMatches5;
    // The event says flame where the report says power: this count comes from
    // NumberOfPowersDetonated, and FlameDetonationScore from PowerGemScore.
    data["NumberOfFlamesDetonated"] = report->NumberOfPowersDetonated;
    data["NumberOfRocketsDetonated"] = report->NumberOfRocketsDetonated;
    data["NumberOfStarsDetonated"] = report->NumberOfStarsDetonated;
    data["NumberOfHypercubesDetonated"] = report->NumberOfHypercubesDetonated;
    data["FlameDetonationScore"] = report->PowerGemScore;
    data["StarDetonationScore"] = report->StarGemScore;
    data["RocketDetonationScore"] = report->RocketGemScore;
    data["HypercubeDetonationScore"] = report->HypercubeScore;
    // One field for each level in the report, named by its number, such as "Level3"; levels
    // without an entry are left out.
    for (const auto& [level, score] : report->ScorePerLevel()) {
        data["Level" + std::to_string(level)] = score;
    }
    sdk->GetAnalytics().QueueEvent("game_summary", std::move(data));
}

// Registered in OnAssetsReady; passes the end of the intro on to the replay manager.
void GameProtoWorld::OnBoardIntroCompleted(const BoardIntroCompletedEvent&) {
    replayManager.OnBoardIntroCompleted();
}

}  // namespace Tivra3PrimeMatch3
