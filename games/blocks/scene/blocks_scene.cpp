#include "games/blocks/scene/blocks_scene.h"

#include "engine/scene/scene_object.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/scene/tuning.h"
#include "games/blocks/screens/end_screen.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/screens/start_screen.h"
#include "legacy/sound_manager.h"
#include "legacy/themes.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

template <typename T>
void After(T* target, int ms, void (*action)(T&)) {
    tivra::Ref<T> ref(target);
    TweenUtils::ExecuteDeferredCallback(
        [ref, action] {
            if (T* live = ref.TryGet()) {
                action(*live);
            }
        },
        ms);
}

}  // namespace

void BuildBlocksScene(tivra::Scene& scene) {
    // The helpers the runtime finds by name live in this scene, so that they go with it.
    scene.CreateObject(SingletonHelper::SelfAssignablePrefix() + "_TweenUtils")->AddComponent<TweenUtils>();
    auto* sound = scene.CreateObject(SoundManager::OBJECT_NAME)->AddComponent<SoundManager>();
    sound->SoundFXClips = Tuning::EffectClips();
    sound->MusicClips = Tuning::MusicClips();
    scene.CreateObject(ThemeManager::OBJECT_NAME)->AddComponent<ThemeManager>();

    tivra::SceneObject* main = scene.CreateObject("MainGame");
    main->CreateChild("Model")->AddComponent<GameModel>();
    main->CreateChild("Board")->AddComponent<BoardFall>();
    tivra::SceneObject* hud = main->CreateChild("Hud");
    hud->AddComponent<HUDViewComponent>();
    hud->AddComponent<HapticTimeControllerComponent>();
    hud->CreateChild("TimesUp")->AddComponent<TimesUpComponent>()->bannerSeconds = Tuning::TIMES_UP_BANNER_SECONDS;

    tivra::SceneObject* canvas = scene.CreateObject("Canvas");
    auto* start = canvas->CreateChild("Start")->AddComponent<StartScreen>();
    tivra::SceneObject* pagesObject = canvas->CreateChild("HowToPlay");
    auto* pages = pagesObject->AddComponent<HowToPlayPopUp>();
    for (const char* name : {"Place", "Clear", "Combos", "Tiles"}) {
        pages->_pages.emplace_back(pagesObject->CreateChild(name));
    }
    for (const char* name : {"Turbo", "TurboClock"}) {
        pages->turboPages.emplace_back(pagesObject->CreateChild(name));
    }
    pagesObject->SetActive(false);
    start->_howToPlayPopUp = tivra::Ref<HowToPlayPopUp>(pages);
    tivra::SceneObject* endObject = canvas->CreateChild("End");
    auto* end = endObject->AddComponent<EndScreen>();
    end->animationSeconds = Tuning::END_SCREEN_ANIMATION_SECONDS;
    endObject->SetActive(false);
    canvas->CreateChild("Pause")->AddComponent<PausePopup>();

    // No interface draws the screens yet: they answer themselves, as a player who starts, pages through the
    // rules and submits.
    start->onDisplayed = [start] {
        After<StartScreen>(start, Tuning::HEADLESS_START_DELAY, [](StartScreen& s) { s.OnStartButton(); });
    };
    pages->OnShow = [pages] {
        After<HowToPlayPopUp>(pages, Tuning::HEADLESS_PAGES_DELAY, [](HowToPlayPopUp& p) {
            while (p.nextShown) {
                p.ShowNextPage();
            }
            p.Hide();
        });
    };
    end->onDisplayed = [end] {
        After<EndScreen>(end, Tuning::HEADLESS_SUBMIT_DELAY, [](EndScreen& e) { e.PressSubmit(); });
    };

    // Last, so that every screen exists when it looks for them.
    scene.CreateObject(Tivra3Runtime::OBJECT_NAME)->AddComponent<Tivra3Runtime>();
}

}  // namespace Tivra3PrimeTilepath
