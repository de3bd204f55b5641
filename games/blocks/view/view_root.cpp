/*
 * Carries the game's views from setup to the end of play. Initialization hides the gameplay views,
 * registers for the start and end events and applies the theme at hand. When the assets are ready,
 * the join record's theme is loaded and applied, and the first pictures and sounds are read early.
 * The start event then shows the views and starts the sounds, and the end event stops the loops.
 */
#include "games/blocks/view/view_root.h"

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/blocks/model/constants.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/sounds.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

// Used both where the sounds are read ahead and where they are played, so the two places cannot
// drift apart in name.
constexpr const char* kGameplayBuildIn = "tp_sfx_gameplay_build_in";
constexpr const char* kAmbienceDayNight = "tp_sfx_ambience_day_night";

}  // namespace

// Takes the first match among the loaded scenes. An object at the path without a View does not end
// the search; the next scene is tried.
View* View::GetView() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        if (tivra::SceneObject* object = scene->Find(kObjectPath)) {
            if (auto* view = object->GetComponent<View>()) {
                return view;
            }
        }
    }
    return nullptr;
}

std::vector<IHoldEndScreenAnimation*> View::HoldEndScreenAnimations() {
    std::vector<IHoldEndScreenAnimation*> found;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            for (auto* holder : scene->Root(i)->GetComponentsInChildren<IHoldEndScreenAnimation>(true)) {
                // A template that a theme pass replaced goes at the end of the frame; it holds nothing meanwhile.
                auto* component = dynamic_cast<tivra::Component*>(holder);
                // The interface is not itself a component, hence the cast. A holder that is no
                // component has no owner to ask and is kept. The pointers are not owned by the
                // list, so use them at once rather than storing them.
                if (!component || !component->Owner().IsBeingDestroyed()) {
                    found.push_back(holder);
                }
            }
        }
    }
    return found;
}

void View::OnComponentsInitialized() {
    for (auto& view : gameplayViews) {
        if (tivra::SceneObject* o = view.TryGet()) {
            o->SetActive(false);
        }
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->GetPauseHandler().SetUserPauseEnabled(true);
    }
    if (!listening) {
        Listen(this, listening, Tivra3GameEventsTypes::startGameEventType, &View::OnGameStart);
        Listen(this, listening, Tivra3GameEventsTypes::endOfGameEventType, &View::OnGameEnd);
    }
    if (ThemeManager* manager = ThemeManager::GetThemeManager()) {
        manager->ApplyTheme();
    }
}

void View::OnAssetsReady() {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Leaving here also skips the sounds' early reading, which then happens when they are first
    // played.
    if (!manager || !sdk) {
        return;
    }
    // A join record that is not an object, or has no theme entry, leads to the name "Default".
    const tivra::Value* theme =
        sdk->GetJoinRecord().IsObject() ? sdk->GetJoinRecord().Find(Constants::JOIN_RECORD_THEME) : nullptr;
    ThemeLoader* loader = ThemeManager::GetThemeLoader();
    const std::string name = theme ? theme->ToText() : "Default";
    // Without a loader, or when loading gives nothing, the theme applied at initialization stays
    // in place.
    if (std::optional<GameplayTheme> loaded =
            loader ? loader->LoadTheme(ThemeManager::BundleName(name), ThemeManager::AssetName(name)) : std::nullopt) {
        // Must come before ApplyTheme, so that the manager applies the new theme. The local value
        // is moved from here, which is why the pictures below are reached through the manager.
        manager->Theme = std::move(loaded);
        manager->ApplyTheme();
        // The play background is placed a moment into the intro. Its two full-screen pictures are read now, in the
        // load, rather than in that frame of the intro (about 25 ms).
        if (const ThemeTemplate* sky = manager->Theme->GetTemplate(GameplayThemeFeature::GameplayBackground)) {
            manager->Theme->Picture(sky->Day);
            manager->Theme->Picture(sky->Night);
        }
    }
    // So are the sounds play begins with, which the theme may give (about 4 ms of the first frame of play).
    ReadPlaySoundsAhead();
}

void View::ReadPlaySoundsAhead() const {
    auto* manager = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    if (!manager || !soundOutput) {
        return;
    }
    // These names and channels match what OnGameStart plays; a sound added there needs an entry
    // here to be read early too.
    for (const auto& [name, channel] : {std::pair<const char*, int>{kGameplayBuildIn, AudioChannel::Sfx},
                                        {Sounds::kGameplayMusic, AudioChannel::Music},
                                        {kAmbienceDayNight, AudioChannel::Sfx}}) {
        const Tivra3PrimeLegacy::Sound* sound = manager->GetSound(name, channel);
        if (!sound) {
            continue;
        }
        // Gives the bundle and name the sound is really played from, which may differ from the
        // name asked for.
        const Tivra3PrimeLegacy::BundleSoundOutput::Lookup at = soundOutput->Find(*sound);
        std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::TryRequire(at.bundle);
        const bool music = channel == AudioChannel::Music;
        if (bundle && (music ? bundle->HasMusic(at.name) : bundle->HasSound(at.name))) {
            // The result is dropped, as the call is made for the reading alone.
            music ? bundle->LoadMusic(at.name) : bundle->LoadSound(at.name);
        }
    }
}

void View::OnDestroy() {
    Leave(this, listening, Tivra3GameEventsTypes::startGameEventType, &View::OnGameStart);
    Leave(this, listening, Tivra3GameEventsTypes::endOfGameEventType, &View::OnGameEnd);
}

// The build-in effect plays once, while the music and the ambience loop until OnGameEnd.
void View::OnGameStart(const GameStartedEvent&) {
    for (auto& view : gameplayViews) {
        if (tivra::SceneObject* o = view.TryGet()) {
            o->SetActive(true);
        }
    }
    PlayEffect(kGameplayBuildIn);
    PlayLoop(Sounds::kGameplayMusic, AudioChannel::Music);
    PlayLoop(kAmbienceDayNight, AudioChannel::Sfx);
}

// Only the two loops need stopping. The gameplay views stay active.
void View::OnGameEnd(const EndOfGameEvent&) {
    StopSound(Sounds::kGameplayMusic, AudioChannel::Music);
    StopSound(kAmbienceDayNight, AudioChannel::Sfx);
}

}  // namespace Tivra3PrimeTilepath
