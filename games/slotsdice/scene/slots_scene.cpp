#include "games/slotsdice/scene/slots_scene.h"

#include "bundles/slotsdicetivra3prime_scene.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/gleam.h"
#include "games/common/art/art_library.h"
#include "games/common/scene/board_camera.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

namespace assets = tivra::bundles::slotsdicetivra3prime_scene;

namespace {

// The sound catalogue: one object a name below the audio manager, its source holding the clip.
void AddSound(tivra::SceneObject* parent, const char* name, std::shared_ptr<const tivra::AudioClip> clip,
              bool music = false) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* source = object->AddComponent<tivra::AudioSource>();
    source->SetClip(std::move(clip));
    if (music) {
        source->SetGroup(tivra::Audio::GetMixer().Music());
        source->SetLoop(true);
        source->SetPriority(0);
    }
}

void BuildSounds(tivra::SceneObject* audio) {
    using tivra::Bundles;
    AddSound(audio, "Spin", Bundles::Get(assets::sounds::spin));
    AddSound(audio, "ReelStop", Bundles::Get(assets::sounds::reel_stop));
    AddSound(audio, "DiceLock", Bundles::Get(assets::sounds::dice_lock));
    AddSound(audio, "DiceUnlock", Bundles::Get(assets::sounds::dice_unlock));
    AddSound(audio, "ScoreLock", Bundles::Get(assets::sounds::score_lock));
    AddSound(audio, "Bonus", Bundles::Get(assets::sounds::bonus));
    AddSound(audio, "PowerupCollect", Bundles::Get(assets::sounds::powerup_collect));
    for (const char* use : {"PowerupUseExtra", "PowerupUseTip", "PowerupUseEraser", "PowerupUseWild"}) {
        AddSound(audio, use, Bundles::Get(assets::sounds::powerup_use));
    }
    AddSound(audio, "Countdown321", Bundles::Get(assets::sounds::countdown));
    AddSound(audio, "GameTimeWarning", Bundles::Get(assets::sounds::time_warning));
    AddSound(audio, "TempoUp", Bundles::Get(assets::sounds::tempo_up));
    const std::shared_ptr<const tivra::AudioClip> loops[] = {
        Bundles::Get(assets::sounds::reel_loop), Bundles::Get(assets::sounds::reel_loop_1),
        Bundles::Get(assets::sounds::reel_loop_2), Bundles::Get(assets::sounds::reel_loop_3),
        Bundles::Get(assets::sounds::reel_loop_4)};
    for (int i = 0; i < 5; ++i) {
        AddSound(audio, ("SlotLoop" + std::to_string(i)).c_str(), loops[i]);
        audio->Child(audio->ChildCount() - 1)->GetComponent<tivra::AudioSource>()->SetLoop(true);
    }
    AddSound(audio, "Music_MainMenu", Bundles::Get(assets::music::menu_theme), true);
    AddSound(audio, "Music_Game", Bundles::Get(assets::music::game_theme), true);
    AddSound(audio, "Music_GameFast", Bundles::Get(assets::music::game_theme_fast), true);
    AddSound(audio, "Music_Scores", Bundles::Get(assets::music::scores_theme), true);
}

}  // namespace

void BuildSlotsScene(tivra::Scene& scene) {
    // The shared screens' pictures (sparkles, stars) come from this game's bundle.
    Tivra3PrimeCommon::ArtLibrary::Configure("slotsdicetivra3prime_scene", 0.01f);
    Tivra3PrimeCommon::BuildBoardCamera(scene, 5, tivra::Color::Hex(0x12072a));
    scene.CreateObject("MiscRoot");

    tivra::SceneObject* rootObject = scene.CreateObject("RZSystemManager");
    auto* root = rootObject->AddComponent<SystemManager>();
    tivra::SceneObject* audioObject = rootObject->CreateChild("RZAudioManager");
    auto* audio = audioObject->AddComponent<Tivra3PrimeAppKit::AudioManager>();
    BuildSounds(audioObject);
    auto* localization = rootObject->CreateChild("RZLocalization")->AddComponent<Tivra3PrimeAppKit::Localization>();
    localization->m_bundleLocConfig = tivra::Bundles::Get(assets::texts::localization);
    auto* prefs = rootObject->CreateChild("RZPrefsManager")->AddComponent<Tivra3PrimeAppKit::PrefsManager>();
    prefs->hapticsKey = "Vibrations";
    rootObject->CreateChild("RZGleamFXManager")->AddComponent<Tivra3PrimeAppKit::GleamFXManager>();
    root->m_audioManager = tivra::Ref(audio);
    root->m_localization = tivra::Ref(localization);
    root->m_prefsManager = tivra::Ref(prefs);

    // The app states: the menu and the in-game controller, whose in-game states stand below it.
    tivra::SceneObject* states = rootObject->CreateChild("AppStates");
    auto* menu = states->CreateChild("MainMenu")->AddComponent<MainMenuController>();
    tivra::SceneObject* controllerObject = states->CreateChild("IngameController");
    auto* controller = controllerObject->AddComponent<IngameController>();
    controllerObject->CreateChild("IngamePlayingState")->AddComponent<IngamePlayingState>();
    controllerObject->CreateChild("IngamePausedState")->AddComponent<IngamePausedState>();
    controllerObject->CreateChild("IngameScoresState")->AddComponent<IngameScoresState>();
    root->m_appStates = {tivra::Ref<Tivra3PrimeAppKit::State>(menu), tivra::Ref<Tivra3PrimeAppKit::State>(controller)};

    tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
    SlotsScreens::Build(canvas, *root);
}

}  // namespace Tivra3PrimeSlotsDice
