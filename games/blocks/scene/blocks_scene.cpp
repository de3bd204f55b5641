#include "games/blocks/scene/blocks_scene.h"

#include "engine/scene/scene_object.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/scene/interface.h"
#include "games/blocks/scene/theme_templates.h"
#include "games/blocks/screens/end_screen.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/screens/start_screen.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/tuning.h"
#include "games/blocks/view/view_helpers.h"
#include "games/blocks/view/view_root.h"
#include "games/common/art/art_library.h"
#include "games/common/world/legacy_launch.h"
#include "legacy/bundle_sound_output.h"
#include "legacy/sound_manager.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

void BuildBlocksScene(tivra::Scene& scene) {
    // The interface's pictures come from the game's own bundle, measured in points of the 540-wide screen.
    Tivra3PrimeCommon::ArtLibrary::Configure("blockstivra3prime_scene", 0.01f);
    // The helpers the runtime finds by name live in this scene, so that they go with it.
    scene.CreateObject(SingletonHelper::SelfAssignablePrefix() + "_TweenUtils")->AddComponent<TweenUtils>();
    auto* sound = scene.CreateObject(SoundManager::OBJECT_NAME)->AddComponent<SoundManager>();
    sound->SoundFXClips = Tuning::EffectClips();
    sound->MusicClips = Tuning::MusicClips();
    auto output = std::make_shared<BundleSoundOutput>(BundleSoundOutput::Options{.bundle = "blockstivra3prime_scene"});
    Sound::SetOutput(output);
    // The theme's sounds and tunes join the sound manager's own.
    sound->Owner().AddComponent<RegisteredSoundListThemePlacer>();
    // The scene starts with the default theme; the join record's is applied once the bundles are ready.
    RegisterThemeTemplates();
    auto* themes = scene.CreateObject(ThemeManager::kObjectName)->AddComponent<ThemeManager>();
    themes->Owner().AddComponent<ThemeLoader>();
    themes->Theme =
        ThemeLoader::LoadBuiltTheme(ThemeManager::BundleName("Default"), ThemeManager::AssetName("Default"));

    tivra::SceneObject* main = scene.CreateObject("MainGame");
    main->CreateChild("Model")->AddComponent<GameModelHost>();
    auto* view = main->CreateChild("View")->AddComponent<View>();
    view->soundOutput = output;
    // For a host that says when its page is hidden: the sound goes quiet meanwhile.
    view->Owner().AddComponent<TabSwitchingListenerComponent>();
    // Vibrations in the clock's last seconds; the heads-up display itself is the theme's.
    main->CreateChild("Hud")->AddComponent<HapticTimeControllerComponent>();

    StartScreen* start = nullptr;
    HowToPlayPopUp* pages = nullptr;
    EndScreen* end = nullptr;
    BuildBlocksInterface(scene, start, pages, end);
    end->animationSeconds = Tuning::kEndScreenAnimationSeconds;
    // The play area shows from the start of play; before it the start screen and its pages stand on the sky.
    view->gameplayViews.emplace_back(scene.Find("Canvas/Game"));
    view->gameplayViews.emplace_back(scene.Find("Canvas/Game/SkyClock"));

    // Last, so that every screen exists when it looks for them.
    Tivra3PrimeCommon::UseSharedLaunchSteps(
        scene.CreateObject(Tivra3Runtime::OBJECT_NAME)->AddComponent<Tivra3Runtime>()->hostRoad);
}

}  // namespace Tivra3PrimeTilepath
