/*
 * Builds the game's whole scene in code. BuildSlotsScene sets up the art source and camera, then a
 * root object with the SystemManager, and hangs the services below it as children: audio,
 * localization, preferences, analytics, game manager and asset loader. The root's fields are
 * filled with references to these parts as they are made, and the two app states follow. The
 * canvas comes last, because the screens are built from that root. The sound helpers above it fill
 * the audio object with one named child for each clip.
 */
#include "games/slotsdice/scene/slots_scene.h"
#include "games/common/world/game_contract.h"

#include "bundles/slotsdicetivra3prime_scene.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/asset_loader.h"
#include "games/common/appkit/gleam.h"
#include "games/common/art/art_library.h"
#include "games/common/scene/board_camera.h"
#include "games/slotsdice/ui/main_menu_hero.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

namespace assets = tivra::bundles::slotsdicetivra3prime_scene;

namespace {

// The sound catalogue: one object a name below the audio manager, its source holding the clip.
void AddSound(tivra::SceneObject* parent, const char* name, std::shared_ptr<const tivra::AudioClip> clip,
              bool music = false) {
    // The child's name is the sound's identity in the catalogue. Children are appended in call
    // order, which BuildSounds relies on when it adjusts the one it has just added.
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* source = object->AddComponent<tivra::AudioSource>();
    source->SetClip(std::move(clip));
    // Music differs from effects in three settings: it goes to the mixer's music group, it loops,
    // and its priority is set. Effects keep the source's defaults.
    if (music) {
        source->SetGroup(tivra::Audio::GetMixer().Music());
        source->SetLoop(true);
        source->SetPriority(0);
    }
}

void BuildSounds(tivra::SceneObject* audio) {
    using tivra::Bundles;
    // The text on the left names the object and the identifier on the right picks the recording,
    // and the two need not match: UI_MusicAdjust uses ui_toggle_on. A sound can be exchanged on
    // the right alone. A misspelt identifier fails to compile, while a misspelt name goes
    // unnoticed here.
    AddSound(audio, "Spin", Bundles::Get(assets::sounds::spin));
    AddSound(audio, "ReelStop", Bundles::Get(assets::sounds::reel_stop));
    AddSound(audio, "ReelStopLast", Bundles::Get(assets::sounds::reel_stop_last));
    AddSound(audio, "PowerupAppear", Bundles::Get(assets::sounds::powerup_appear));
    AddSound(audio, "DiceLock", Bundles::Get(assets::sounds::dice_lock));
    AddSound(audio, "DiceUnlock", Bundles::Get(assets::sounds::dice_unlock));
    AddSound(audio, "NoSpinsLeft", Bundles::Get(assets::sounds::no_spins_left));
    AddSound(audio, "ScoreLock", Bundles::Get(assets::sounds::score_lock));
    AddSound(audio, "Bonus", Bundles::Get(assets::sounds::bonus));
    AddSound(audio, "CoinMound", Bundles::Get(assets::sounds::coin_mound));
    AddSound(audio, "PowerupCollect", Bundles::Get(assets::sounds::powerup_collect));
    AddSound(audio, "PowerupUseExtra", Bundles::Get(assets::sounds::powerup_extra));
    AddSound(audio, "PowerupUseTip", Bundles::Get(assets::sounds::powerup_tip));
    AddSound(audio, "PowerupUseEraser", Bundles::Get(assets::sounds::powerup_eraser));
    AddSound(audio, "PowerupUseWild", Bundles::Get(assets::sounds::powerup_wild));
    AddSound(audio, "PowerupUse", Bundles::Get(assets::sounds::powerup_use));
    // The exclamations of bonuses and of the end, and the lock's sound by the size of the score.
    AddSound(audio, "Exclaim_Quintiro", Bundles::Get(assets::sounds::exclaim_quintiro));
    AddSound(audio, "Exclaim_QuintiroBonus", Bundles::Get(assets::sounds::exclaim_quintiro_bonus));
    AddSound(audio, "Exclaim_TopBonus", Bundles::Get(assets::sounds::exclaim_top_bonus));
    AddSound(audio, "Exclaim_TimeOut", Bundles::Get(assets::sounds::exclaim_time_out));
    AddSound(audio, "Exclaim_GameComplete", Bundles::Get(assets::sounds::exclaim_game_complete));
    AddSound(audio, "Exclaim_PerfectGame", Bundles::Get(assets::sounds::exclaim_perfect_game));
    AddSound(audio, "Exclaim_PowerupBonus", Bundles::Get(assets::sounds::exclaim_powerup_bonus));
    AddSound(audio, "Exclaim_TimeBonus", Bundles::Get(assets::sounds::exclaim_time_bonus));
    AddSound(audio, "Exclaim_PowerupWild", Bundles::Get(assets::sounds::exclaim_powerup_wild));
    AddSound(audio, "Exclaim_PowerupExtra", Bundles::Get(assets::sounds::exclaim_powerup_extra));
    AddSound(audio, "Exclaim_PowerupEraser", Bundles::Get(assets::sounds::exclaim_powerup_eraser));
    AddSound(audio, "Exclaim_PowerupTipIt", Bundles::Get(assets::sounds::exclaim_powerup_tip));
    AddSound(audio, "Score_Zero", Bundles::Get(assets::sounds::score_zero));
    AddSound(audio, "Score_Minute", Bundles::Get(assets::sounds::score_minute));
    AddSound(audio, "Score_Small", Bundles::Get(assets::sounds::score_small));
    AddSound(audio, "Score_Medium", Bundles::Get(assets::sounds::score_medium));
    AddSound(audio, "Score_Big", Bundles::Get(assets::sounds::score_big));
    AddSound(audio, "Score_VeryBig", Bundles::Get(assets::sounds::score_very_big));
    AddSound(audio, "Score_BelowLine", Bundles::Get(assets::sounds::score_below_line));
    AddSound(audio, "Countdown321", Bundles::Get(assets::sounds::countdown));
    AddSound(audio, "GameTimeWarning", Bundles::Get(assets::sounds::time_warning));
    // The prize meter's, in a tournament that pays by score.
    AddSound(audio, "PayoutUp", Bundles::Get(assets::sounds::payout_up));
    AddSound(audio, "PayoutDown", Bundles::Get(assets::sounds::payout_down));
    AddSound(audio, "PayoutMax", Bundles::Get(assets::sounds::payout_max));
    // The settings sliders' sample sounds.
    AddSound(audio, "UI_SFXAdjust", Bundles::Get(assets::sounds::ui_slider));
    AddSound(audio, "UI_MusicAdjust", Bundles::Get(assets::sounds::ui_toggle_on));
    // The settings panel's opening and closing.
    AddSound(audio, "UI_Forward", Bundles::Get(assets::sounds::ui_open));
    AddSound(audio, "UI_Backward", Bundles::Get(assets::sounds::ui_close));
    AddSound(audio, "TempoUp", Bundles::Get(assets::sounds::tempo_up));
    AddSound(audio, "GameStart", Bundles::Get(assets::sounds::game_start));
    // The scores screen: each check mark lights with a token, a line's count ticks, the final score's rolls on.
    AddSound(audio, "Score_ScoreBeep", Bundles::Get(assets::sounds::complete_token));
    AddSound(audio, "Score_Ticker", Bundles::Get(assets::sounds::score_ticker));
    AddSound(audio, "Score_Major_Ticker", Bundles::Get(assets::sounds::score_major_ticker));
    // The place in this array becomes the number in the object's name, so reel_loop is SlotLoop0
    // and reel_loop_4 is SlotLoop4. Reordering the clips changes which loop each number plays.
    const std::shared_ptr<const tivra::AudioClip> loops[] = {
        Bundles::Get(assets::sounds::reel_loop), Bundles::Get(assets::sounds::reel_loop_1),
        Bundles::Get(assets::sounds::reel_loop_2), Bundles::Get(assets::sounds::reel_loop_3),
        Bundles::Get(assets::sounds::reel_loop_4)};
    // The bound must match the array above; a larger one would read past its end.
    for (int i = 0; i < 5; ++i) {
        // The joined text is a temporary that lives until this call ends, long enough for
        // CreateChild inside AddSound but not for a pointer kept beyond it.
        AddSound(audio, ("SlotLoop" + std::to_string(i)).c_str(), loops[i]);
        // The last child is the sound just added, so this line has to follow its AddSound
        // directly. Looping is set here instead of passing the music flag, which would also move
        // the reel loops into the music group and change their priority.
        audio->Child(audio->ChildCount() - 1)->GetComponent<tivra::AudioSource>()->SetLoop(true);
    }
    AddSound(audio, "Music_MainMenu", Bundles::Get(assets::music::menu_theme), true);
    AddSound(audio, "Music_Game", Bundles::Get(assets::music::game_theme), true);
    // The faster tempo runs in step under the first from the start of play, silent until its tempo is reached.
    AddSound(audio, "Music_GameFast", Bundles::Get(assets::music::game_theme_fast), true);
    // Again the last child, here Music_GameFast. Adding another sound between the two lines would
    // silence that one and leave the fast theme audible.
    audio->Child(audio->ChildCount() - 1)->GetComponent<tivra::AudioSource>()->SetVolume(0);
    AddSound(audio, "Music_Scores", Bundles::Get(assets::music::scores_theme), true);
}

}  // namespace

void BuildSlotsScene(tivra::Scene& scene) {
    // The shared screens' pictures (sparkles, stars) come from this game's bundle.
    Tivra3PrimeCommon::ArtLibrary::Configure("slotsdicetivra3prime_scene", 0.01f);
    // The result is kept because the root needs the camera's object a few lines below.
    const Tivra3PrimeCommon::BoardCamera camera =
        Tivra3PrimeCommon::BuildBoardCamera(scene, 5, tivra::Color::Hex(0x12072a));
    scene.CreateObject("MiscRoot");

    tivra::SceneObject* rootObject = scene.CreateObject("RZSystemManager");
    // The services and states below become children of this object, and its component collects the
    // references to them. The pointer is used to the end of the function.
    auto* root = Tivra3PrimeCommon::AddSceneRoot<SystemManager>(*rootObject);
    root->m_mainCamera = tivra::Ref(camera.object);
    tivra::SceneObject* audioObject = rootObject->CreateChild("RZAudioManager");
    auto* audio = audioObject->AddComponent<Tivra3PrimeAppKit::AudioManager>();
    // The catalogue goes below the audio manager's own object, so each sound is a direct child of
    // it.
    BuildSounds(audioObject);
    auto* localization = rootObject->CreateChild("RZLocalization")->AddComponent<Tivra3PrimeAppKit::Localization>();
    localization->m_bundleLocConfig = tivra::Bundles::Get(assets::texts::localization);
    auto* prefs = rootObject->CreateChild("RZPrefsManager")->AddComponent<Tivra3PrimeAppKit::PrefsManager>();
    prefs->hapticsKey = "Vibrations";
    root->m_LMAnalytics = tivra::Ref(rootObject->CreateChild("RZAnalytics")->AddComponent<LMAnalytics>());
    auto* gameManager = rootObject->CreateChild("RZGameManager")->AddComponent<GameManager>();
    // This is the address of the root's own table and not a copy, so both work on the same data.
    // The root component must therefore stay alive as long as the game manager uses it; the
    // manager sits on a child of the root's object.
    gameManager->m_gameAudio = &root->m_gameAudio;
    root->m_gameManager = tivra::Ref(gameManager);
    rootObject->CreateChild("RZGleamFXManager")->AddComponent<Tivra3PrimeAppKit::GleamFXManager>();
    // The sprite atlases and the menu's hero artworks, by name.
    auto* loader = rootObject->CreateChild("RZAssetLoader")->AddComponent<Tivra3PrimeAppKit::AssetLoader>();
    // The same bundle name is given to ArtLibrary::Configure above; renaming the bundle means
    // changing both texts.
    const std::string bundle = "slotsdicetivra3prime_scene";
    // This assignment replaces the whole list, so the hero artworks have to be appended after it.
    // Put before it, they would be lost.
    loader->assets = {Tivra3PrimeAppKit::AssetLoader::Atlas("UIMain", bundle, "ui_main"),
                      Tivra3PrimeAppKit::AssetLoader::Atlas("UILogos", bundle, "ui_logos"),
                      Tivra3PrimeAppKit::AssetLoader::Atlas("UIPowerups", bundle, "ui_powerups"),
                      Tivra3PrimeAppKit::AssetLoader::Atlas("UIDialogs", bundle, "ui_dialogs")};
    // The entries are taken by reference and moved into the loader's list, so they are left
    // emptied where they came from and are not read again here.
    for (Tivra3PrimeAppKit::Asset& hero : HeroArtAssets()) {
        loader->assets.push_back(std::move(hero));
    }
    root->assetLoader = tivra::Ref(loader);
    rootObject->CreateChild("RZFrameRateLimiter")->AddComponent<Tivra3PrimeAppKit::FrameRateLimiter>()->frameRate = 60;
    // These references are set before SlotsScreens::Build receives the root at the end.
    root->m_audioManager = tivra::Ref(audio);
    root->m_localization = tivra::Ref(localization);
    root->m_prefsManager = tivra::Ref(prefs);

    // The app states: the menu and the in-game controller, whose in-game states stand below it.
    tivra::SceneObject* states = rootObject->CreateChild("AppStates");
    // Both app states stand below one AppStates object, and the pointers are kept for the root's
    // list further down.
    auto* menu = states->CreateChild("MainMenu")->AddComponent<MainMenuController>();
    // The last name is never picked: the coin pile waits for a second menu look.
    menu->m_heroArtPrefabs = {"HeroDiceFan", "HeroJackpot", "HeroCoinPile"};
    tivra::SceneObject* controllerObject = states->CreateChild("IngameController");
    auto* controller = controllerObject->AddComponent<IngameController>();
    // The in-game states come from their templates as the controller is made: playing, paused, scores.
    const auto stateTemplate = []<class T>(const char* name) -> IngameController::StateTemplate {
        // The returned function captures the name as a bare pointer and may run long after this
        // one has returned, so the name must be a string literal or live as long. Nothing is
        // created until it is called with a parent; each call then makes a new object with its own
        // state component.
        return [name](tivra::SceneObject& parent) {
            tivra::SceneObject* object = parent.CreateChild(name);
            object->AddComponent<T>();
            return object;
        };
    };
    // The state type appears in no argument of the lambda, so it cannot be deduced and is given
    // through an explicit operator() call. The name is passed separately and has to be kept in
    // step with the type by hand.
    controller->m_ingameStatePrefabs = {stateTemplate.operator()<IngamePlayingState>("IngamePlayingState"),
                                        stateTemplate.operator()<IngamePausedState>("IngamePausedState"),
                                        stateTemplate.operator()<IngameScoresState>("IngameScoresState")};
    // The menu and the controller are of different types, so each is wrapped as a reference to
    // their common State. The menu is listed first.
    root->appStates = {tivra::Ref<Tivra3PrimeAppKit::State>(menu), tivra::Ref<Tivra3PrimeAppKit::State>(controller)};

    // The canvas is built once the root holds its services, asset list and app states. Moving this
    // up would hand the screens a root whose fields are still unset.
    tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
    SlotsScreens::Build(canvas, *root);
}

}  // namespace Tivra3PrimeSlotsDice
