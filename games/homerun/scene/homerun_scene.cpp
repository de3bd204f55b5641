/*
 * Builds the game's scene in one pass: objects are created, given their components, and then
 * linked by references stored in public members. Order carries the design, since an object has to
 * exist before another can point at it. The managers come first, then the camera, crowd, ballpark
 * and field view, then the app states, and last the canvas with the display and screens that refer
 * back to them. Links that run against this order, such as the menu's to the screens, are filled
 * at the end.
 */
#include "games/homerun/scene/homerun_scene.h"

#include "bundles/homeruntivra3prime_scene.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/asset_loader.h"
#include "games/common/appkit/gleam.h"
#include "games/common/art/art_library.h"
#include "games/homerun/game/ingame_states.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/ballpark.h"
#include "games/homerun/presentation/field_view.h"
#include "games/homerun/presentation/hud.h"
#include "games/homerun/presentation/main_menu.h"
#include "games/homerun/presentation/overlay_ui.h"
#include "games/homerun/presentation/screens.h"

namespace Tivra3PrimeBaseball {

namespace assets = tivra::bundles::homeruntivra3prime_scene;

namespace {

// The art library takes the bundle by this string, while sounds and texts go through the ids in
// the `assets` namespace of the same name; a renamed bundle has to change in both places.
constexpr const char* kBundle = "homeruntivra3prime_scene";

// Leaves the pause open when the app loses its focus.
class FocusWatch : public tivra::Component {
public:
    // Filled by BuildHomerunScene once the playing state exists. An empty reference makes a focus
    // change do nothing.
    tivra::Ref<IngamePlayingState> playing;
    void OnApplicationFocus(bool focused) override {
        // Only the loss of focus is acted on; when the focus comes back, nothing here resumes
        // play.
        if (!focused) {
            if (IngamePlayingState* p = playing.TryGet()) {
                p->OnFocusLost();
            }
        }
    }
};

// Creates a child of `parent` called `name` and gives it one audio source with the clip. `music`
// puts the source in the mixer's music group and also makes it loop, whatever `loop` says; `loop`
// alone repeats the clip but leaves the source's group and priority at their defaults.
void AddSound(tivra::SceneObject* parent, const char* name, std::shared_ptr<const tivra::AudioClip> clip,
              bool music = false, bool loop = false) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* source = object->AddComponent<tivra::AudioSource>();
    source->SetClip(std::move(clip));
    if (music) {
        source->SetGroup(tivra::Audio::GetMixer().Music());
        source->SetPriority(0);
    }
    // Music_MainMenu passes music = true and leaves loop at false, so false || true still loops
    // it; BallPitch passes neither and plays through once.
    source->SetLoop(loop || music);
}

// The sound catalogue: one object a name below the audio manager, its source holding the clip.
void BuildSounds(tivra::SceneObject* audio) {
    using tivra::Bundles;
    namespace s = assets::sounds;
    // Sounds that play once, in the default group; a pair has no room for the music and loop
    // flags, so sounds needing either are added after the table. Several names may share a clip,
    // yet each still gets its own object and source: BallHitHomeRun and GrandSlamBallHit both use
    // bat_crack_big. The Hit_ names end in the six board ids of the default cfg_setA, so a new
    // board id would need its own entry here.
    const std::pair<const char*, tivra::SoundId> table[] = {
        {"BallPitch", s::pitch_release},
        {"BallHit", s::bat_crack},
        {"BallHitHomeRun", s::bat_crack_big},
        {"GrandSlamBallHit", s::bat_crack_big},
        {"BallCatch", s::glove_pop},
        {"BatSwing", s::swing_whoosh},
        {"BatDrop", s::bat_drop},
        {"BatterRun", s::footsteps},
        {"RunnerSlide", s::slide_dirt},
        {"ImpactBillboardSpin", s::board_spin},
        {"ImpactBillboardAllSpin", s::boards_flip},
        // A board's thump as the ball lands on it (a home run's sting), and the organ's stings by board.
        {"Hit_bb1b", s::board_thump},
        {"Hit_bb2b", s::board_thump},
        {"Hit_bb3b", s::board_thump},
        {"Hit_bbhr", s::home_run_sting},
        {"Hit_bb-1s", s::board_thump},
        {"Hit_bbout", s::board_thump},
        {"Org_B1", s::organ_b1},
        {"Org_B2", s::organ_b2},
        {"Org_B3", s::organ_b3},
        {"Org_Neg1", s::organ_minus},
        {"Org_Fail", s::organ_fail},
        {"GrandSlamSting", s::grand_slam_sting},
        {"HomeRunStreak1", s::home_run_sting},
        {"HomeRunStreak2", s::home_run_sting},
        {"HomeRunStreak3", s::grand_slam_sting},
        {"HomeRunStreak4", s::grand_slam_sting},
        {"HomeRunStreak5", s::grand_slam_sting},
        {"CrowdBoo", s::crowd_boo},
        {"CrowdCheerSmall", s::crowd_cheer},
        {"CrowdCheerMed", s::crowd_cheer},
        {"CrowdCheerLarge", s::crowd_cheer},
        {"GameStartCountdown", s::countdown_beep},
        {"GameTimeWarning", s::time_warning},
        {"GameStart", s::game_start},
        {"PigeonStart", s::pigeon_coo},
        {"PigeonHit", s::pigeon_hit},
        {"PowerUpAppears", s::powerup_appear},
        {"PowerupCollect", s::powerup_collect},
        {"PowerupHRUse", s::powerup_use},
        {"PowerupLoadBaseUse", s::powerup_use},
        {"PowerupBonusScoreUse", s::powerup_use},
        {"PowerupBonusTimeUse", s::powerup_use},
        {"PowerupBonusTriple", s::powerup_triple},
        {"PerfectGame", s::perfect_game},
        {"NewHighScore", s::new_high_score},
        {"UI_Forward", s::ui_open},
        {"UI_Tick", s::ui_slider},
        {"pn_payoutBump", s::payout_up},
        {"pn_payoutDown", s::payout_down},
        {"pn_payoutMax", s::payout_max},
        {"SoundScoreSubtotal", s::score_tick},
        {"SoundScoreFinal", s::score_final},
        {"SoundSubmitScoreButton", s::ui_submit},
        {"SoundGeneralButtonSound", s::ui_click},
        {"SoundNewDailyHighScoreReached", s::best_daily},
        {"SoundNewLifetimeHighScoreReached", s::best_lifetime},
        {"SoundPayoutUp", s::payout_up},
        {"SoundPayoutDown", s::payout_down},
        {"SoundPayoutMax", s::payout_max},
    };
    for (const auto& [name, id] : table) {
        AddSound(audio, name, Bundles::Get(id));
    }
    // The arguments are music = false, loop = true: these repeat but stay out of the music group.
    // BallThrowLP and BallHitLP are separate sources on the same ball_flight clip.
    AddSound(audio, "PigeonFlap", Bundles::Get(s::pigeon_flap), false, true);
    AddSound(audio, "CrowdAmbience", Bundles::Get(s::crowd_ambience), false, true);
    AddSound(audio, "AmbientOrgan", Bundles::Get(s::organ_ambient), false, true);
    AddSound(audio, "BallThrowLP", Bundles::Get(s::ball_flight), false, true);
    AddSound(audio, "BallHitLP", Bundles::Get(s::ball_flight), false, true);
    namespace m = assets::music;
    // Here the single true is the music flag, which brings looping with it.
    AddSound(audio, "Music_MainMenu", Bundles::Get(m::menu_theme), true);
    AddSound(audio, "Music_EndGameBestScore", Bundles::Get(m::end_best), true);
    AddSound(audio, "Music_EndGameGoodScore", Bundles::Get(m::end_best), true);
    AddSound(audio, "Music_EndGameStandard", Bundles::Get(m::end_standard), true);
    AddSound(audio, "Music_EndGamePoor", Bundles::Get(m::end_poor), true);
    AddSound(audio, "MusicResultsScreen", Bundles::Get(m::end_standard), true);
}

}  // namespace

// The pointers from AddComponent serve for wiring within this function; most links are stored as
// tivra::Ref, while root->view and root->screens are assigned the pointers directly.
void BuildHomerunScene(tivra::Scene& scene) {
    // The shared screens' pictures (sparkles, stars) come from this game's bundle.
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    scene.CreateObject("MiscRoot");

    tivra::SceneObject* rootObject = scene.CreateObject("RZSystemManager");
    auto* root = rootObject->AddComponent<SystemManager>();
    tivra::SceneObject* audioObject = scene.CreateObject("RZAudioManager");
    auto* audio = audioObject->AddComponent<Tivra3PrimeAppKit::AudioManager>();
    // Fills the audio manager's object with its sources before audio->Initialize() runs further
    // down.
    BuildSounds(audioObject);
    auto* localization = scene.CreateObject("RZLocalization")->AddComponent<Tivra3PrimeAppKit::Localization>();
    localization->m_bundleLocConfig = tivra::Bundles::Get(assets::texts::localization);
    localization->xmlAddsToTable = true;
    localization->warnMissingKeys = true;
    auto* prefs = scene.CreateObject("RZPrefsManager")->AddComponent<Tivra3PrimeAppKit::PrefsManager>();
    prefs->hapticsKey = "haptics";
    scene.CreateObject("RZGleamFXManager")->AddComponent<Tivra3PrimeAppKit::GleamFXManager>();
    // Frames paced by the game, not the screen's refresh: sixty a second, as the engine paces them unasked.
    scene.CreateObject("RZFrameRateLimiter")->AddComponent<Tivra3PrimeAppKit::FrameRateLimiter>()->frameRate = 60;
    root->m_audioManager = tivra::Ref(audio);
    root->m_localization = tivra::Ref(localization);
    root->m_prefsManager = tivra::Ref(prefs);
    // Both calls wait until the sounds, the text configuration and the root's references are in
    // place, so neither manager starts half set up.
    audio->Initialize();
    localization->Initialize();

    // The camera over the field, its views on a rig.
    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 52;
    // Geometry nearer than 0.2 or farther than 600 units is clipped, so the whole ballpark has to
    // fit in that depth. Moving the near plane closer costs depth precision in the distance.
    camera->nearPlane = 0.2f;
    camera->farPlane = 600;
    camera->background = tivra::Color::Hex(0x2f6fd6);
    auto* rig = cameraObject->AddComponent<tivra::CameraRig>();

    // The crowd's excitement, and the stands that show it.
    auto* crowd = scene.CreateObject("RZCrowdManager")->AddComponent<CrowdManager>();
    crowd->m_cheerRate = {2.5f, 4.0f, 1, 1};
    crowd->m_cheerMagnitude = {1.5f, 3.0f, 0, 0};
    Ballpark park = BuildBallpark(scene);
    // Every stand follows the same CrowdManager, so one excitement level drives them all.
    for (const tivra::Ref<CrowdQuad>& stand : park.stands) {
        stand->crowd = tivra::Ref(crowd);
        stand->m_animOffsetRate = {1.6f, 2.4f, 1, 1};
        stand->m_animOffsetMagnitude = {1, 0.35f, 1, 1};
    }
    auto* field = scene.CreateObject("FieldViewRoot")->AddComponent<FieldView>();
    field->crowd = tivra::Ref(crowd);
    field->root = tivra::Ref(root);
    field->camera = tivra::Ref(camera);
    field->rig = tivra::Ref(rig);
    field->park = park;
    // Runs after the crowd, root, camera, rig and park are assigned, so that Build can rely on
    // each of them.
    field->Build(scene);

    // The app states: the menu, and the in-game controller with its three states below it.
    tivra::SceneObject* states = rootObject->CreateChild("AppStates");
    auto* menu = states->CreateChild("MainMenu")->AddComponent<MainMenuController>();
    tivra::SceneObject* controllerObject = states->CreateChild("IngameController");
    auto* controller = controllerObject->AddComponent<IngameController>();
    auto* playing = controllerObject->CreateChild("IngamePlayingState")->AddComponent<IngamePlayingState>();
    auto* paused = controllerObject->CreateChild("IngamePausedState")->AddComponent<IngamePausedState>();
    auto* scores = controllerObject->CreateChild("IngameScoresState")->AddComponent<IngameScoresState>();
    // Each pointer is wrapped as a Ref to the State base, which lets one list hold three different
    // classes.
    controller->ingameStates = {tivra::Ref<Tivra3PrimeAppKit::State>(playing),
                                tivra::Ref<Tivra3PrimeAppKit::State>(paused),
                                tivra::Ref<Tivra3PrimeAppKit::State>(scores)};
    // Only the menu and the controller are app states of the root; playing, paused and scores are
    // reached through the controller's own list.
    root->appStates = {tivra::Ref<Tivra3PrimeAppKit::State>(menu), tivra::Ref<Tivra3PrimeAppKit::State>(controller)};
    rootObject->AddComponent<FocusWatch>()->playing = tivra::Ref(playing);

    tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
    auto* hud = canvas.Object()->AddComponent<DerbyHud>();
    hud->root = tivra::Ref(root);
    hud->field = tivra::Ref(field);
    hud->playing = tivra::Ref(playing);
    hud->Build(canvas);
    // These members are read only after hud->Build has run; read earlier, they would hand on
    // whatever they held before it.
    playing->m_uiRoot = hud->hud;
    playing->m_gildburstAnchor = hud->m_gildburstAnchor;
    // The playing state keeps a reference to the anchor, while the root is given the plain pointer
    // taken from it.
    root->SetGildburstAnchor(playing->m_gildburstAnchor.TryGet());
    auto* screens = canvas.Object()->AddComponent<DerbyScreens>();
    screens->root = tivra::Ref(root);
    screens->paused = tivra::Ref(paused);
    screens->scores = tivra::Ref(scores);
    screens->mainMenu = tivra::Ref(menu);
    // As with the field view, the references are set first and Build comes after them.
    screens->Build(canvas);
    const OverlayUI overlay = BuildOverlayUI(canvas);
    root->m_overlayUI = overlay.overlay;
    root->m_logoUI = overlay.logo;
    // The menu and the screens point at each other. The screens took their link when they were
    // created, but the menu is older than both the screens and the canvas, so its side can only be
    // filled now.
    menu->screens = tivra::Ref(screens);
    menu->field = tivra::Ref(field);
    // Set last, when the display and the screens are both built, so the root never holds one that
    // is only partly wired.
    root->view = hud;
    root->screens = screens;
}

}  // namespace Tivra3PrimeBaseball
