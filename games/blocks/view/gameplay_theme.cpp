#include "games/blocks/view/gameplay_theme.h"

#include <algorithm>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/blocks/view/listening.h"
#include "games/common/art/art_library.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

constexpr int GAMEPLAY_BACKGROUND_DELAY_MS = 450;

ThemeSky ReadSky(const tivra::Value& record, const std::string& key) {
    ThemeSky sky;
    if (const tivra::Value* v = record.Find(key); v && v->IsObject()) {
        if (const tivra::Value* day = v->Find("Day"); day && day->IsString()) {
            sky.day = day->AsString();
        }
        if (const tivra::Value* night = v->Find("Night"); night && night->IsString()) {
            sky.night = night->AsString();
        }
    }
    return sky;
}

std::vector<MessageData> ReadMessages(const tivra::Value& record, const std::string& key) {
    std::vector<MessageData> list;
    const tivra::Value* v = record.Find(key);
    if (!v || !v->IsArray()) {
        return list;
    }
    for (const tivra::Value& entry : v->AsArray()) {
        const tivra::Value* count = entry.IsObject() ? entry.Find("Count") : nullptr;
        const tivra::Value* message = entry.IsObject() ? entry.Find("Message") : nullptr;
        if (count && count->IsInt() && message && message->IsString()) {
            list.push_back({int(std::clamp<int64_t>(count->AsInt(), INT32_MIN, INT32_MAX)), message->AsString()});
        }
    }
    return list;
}

template <typename F>
void Walk(tivra::SceneObject& object, const F& visit) {
    for (CustomThemePlacer* placer : object.GetComponents<CustomThemePlacer>()) {
        visit(*placer);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(*object.Child(i), visit);
    }
}

template <typename F>
void WalkScenes(const F& visit) {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            Walk(*scene->Root(i), visit);
        }
    }
}

}  // namespace

std::optional<GameplayTheme> GameplayTheme::Parse(const std::string& json, std::string bundle) {
    tivra::Value record;
    try {
        record = tivra::ParseJson(json);
    } catch (const std::exception& e) {
        Logger::Error(std::string("Tivra3PrimeTilepath => theme is no JSON: ") + e.what());
        return std::nullopt;
    }
    if (!record.IsObject()) {
        return std::nullopt;
    }
    GameplayTheme theme;
    theme.bundle = std::move(bundle);
    theme.StartBackground = ReadSky(record, "StartBackground");
    theme.GameplayBackground = ReadSky(record, "GameplayBackground");
    if (const tivra::Value* colors = record.Find("PieceColors"); colors && colors->IsArray()) {
        for (const tivra::Value& c : colors->AsArray()) {
            tivra::Color color;
            if (!c.IsString() || !tivra::ParseColor(c.AsString(), color)) {
                Logger::Error("Tivra3PrimeTilepath => theme colour is no colour: " + c.ToText());
                color = tivra::Color::White();
            }
            theme.PieceColors.push_back(color);
        }
    }
    theme.ComboMessages = ReadMessages(record, "ComboMessages");
    theme.StreakMessages = ReadMessages(record, "StreakMessages");
    return theme;
}

tivra::SpritePtr GameplayTheme::Picture(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    if (tivra::SpritePtr picture = Tivra3PrimeCommon::ArtLibrary::UiFrom(bundle, name)) {
        return picture;
    }
    return Tivra3PrimeCommon::ArtLibrary::Ui(name);
}

ThemeManager* ThemeManager::GetThemeManager() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        if (tivra::SceneObject* object = scene->Find(OBJECT_NAME)) {
            if (auto* manager = object->GetComponent<ThemeManager>()) {
                return manager;
            }
        }
    }
    return nullptr;
}

std::string ThemeManager::BundleName(const std::string& themeName) {
    std::string lower = themeName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "bp_" + lower + "_theme";
}

std::string ThemeManager::AssetName(const std::string& themeName) {
    // Asset names are lower snake case: "Default" gives default_gameplay_theme.
    std::string lower = themeName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower + "_gameplay_theme";
}

bool ThemeManager::LoadTheme(const std::string& themeName) {
    const std::string bundleName = BundleName(themeName);
    std::shared_ptr<tivra::Bundle> bundle;
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        bundle = sdk->GetLoadedBundle(bundleName);
    }
    if (!bundle) {
        bundle = tivra::Bundles::TryRequire(bundleName);
    }
    const std::string asset = AssetName(themeName);
    if (!bundle || !bundle->HasText(asset)) {
        Logger::Error("Tivra3PrimeTilepath => no theme " + asset + " in " + bundleName);
        return false;
    }
    std::optional<GameplayTheme> theme = GameplayTheme::Parse(bundle->ReadText(asset), bundleName);
    if (!theme) {
        return false;
    }
    Theme = std::move(theme);
    return true;
}

void ThemeManager::ApplyTheme() {
    WalkScenes([](CustomThemePlacer& placer) { placer.PlaceTheme(); });
    _initialSceneThemingComplete = true;
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->DispatchEvent(BaseGameEvent(EventConstants::THEME_APPLY_COMPLETE));
    }
}

void ThemeManager::ClearTheme() {
    WalkScenes([](CustomThemePlacer& placer) { placer.ClearTheme(); });
}

void CustomThemePlacer::OnCreate() {
    if (ThemeManager* manager = ThemeManager::GetThemeManager(); manager && manager->InitialSceneThemingComplete()) {
        PlaceTheme();
    }
}

void BackgroundControllerThemePlacer::PlaceTheme() {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    if (!manager || !manager->Theme) {
        return;
    }
    const ThemeSky& sky = feature == GameplayThemeFeature::GameplayBackground ? manager->Theme->GameplayBackground
                                                                              : manager->Theme->StartBackground;
    if (tivra::Image* image = day.TryGet()) {
        if (tivra::SpritePtr picture = manager->Theme->Picture(sky.day)) {
            image->sprite = picture;
        }
    }
    if (tivra::Image* image = night.TryGet()) {
        if (tivra::SpritePtr picture = manager->Theme->Picture(sky.night)) {
            image->sprite = picture;
        }
    }
}

void BackgroundControllerThemePlacer::ClearTheme() {}

void BackgroundControllerThemePlacer::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, EventConstants::START_INTRO, &BackgroundControllerThemePlacer::OnStartIntro);
    }
}

void BackgroundControllerThemePlacer::OnDestroy() {
    Leave(this, listening, EventConstants::START_INTRO, &BackgroundControllerThemePlacer::OnStartIntro);
}

void BackgroundControllerThemePlacer::OnStartIntro(const BaseGameEvent&) {
    feature = GameplayThemeFeature::GameplayBackground;
    int delay = GAMEPLAY_BACKGROUND_DELAY_MS;
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        if (RecordInt(sdk->GetJoinRecord(), ModelConstants::SKIP_START_JOIN_RECORD_NAME) == 1) {
            delay = 0;
        }
    }
    tivra::Ref<BackgroundControllerThemePlacer> self(this);
    TweenUtils::ExecuteDeferredCallback(
        [self] {
            if (BackgroundControllerThemePlacer* placer = self.TryGet()) {
                placer->PlaceTheme();
            }
        },
        delay);
}

}  // namespace Tivra3PrimeTilepath
