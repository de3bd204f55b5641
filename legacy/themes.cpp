/*
 * Walks the object trees of all loaded scenes and has each placer it finds put theme values on the
 * target beside it, or clear them. ThemeManager holds the theme and a flag that the first full
 * walk is done; a placer created after that reads the flag and themes itself. Values travel from
 * the theme through GetFeature as a variant, and a placer uses one only if it has the type its
 * property needs.
 */
#include "legacy/themes.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "legacy/utilities.h"

namespace Halvex::Skill::Games::Themes {

// Background gives a name, never a colour, and other features give nothing. An empty Background is
// still a value and is placed as an empty name.
std::optional<ThemeValue> GameplayTheme::GetFeature(GameplayThemeFeature feature) const {
    if (feature == GameplayThemeFeature::Background) {
        return ThemeValue(Background);
    }
    return std::nullopt;
}

ThemeManager* ThemeManager::GetThemeManager() {
    tivra::SceneObject* object = Tivra3PrimeLegacy::SingletonHelper::FindRoot(OBJECT_NAME);
    return object ? object->GetComponent<ThemeManager>() : nullptr;
}

void ThemeManager::ApplyTheme() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            ApplyTheme(*scene->Root(i));
        }
    }
    // Set after the walk, so during the first one new placers do not yet theme themselves. Nothing
    // here sets it back.
    _initialSceneThemingComplete = true;
}

// Goes depth first, parent before children, and does not ask whether an object is active, so
// hidden objects are themed before they are shown. One placer is taken from each object.
void ThemeManager::ApplyTheme(tivra::SceneObject& object) {
    if (auto* placer = object.GetComponent<CustomThemePlacer>()) {
        placer->PlaceTheme();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ApplyTheme(*object.Child(i));
    }
}

void ThemeManager::ClearTheme() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            ClearTheme(*scene->Root(i));
        }
    }
}

void ThemeManager::ClearTheme(tivra::SceneObject& object) {
    if (auto* placer = object.GetComponent<CustomThemePlacer>()) {
        placer->ClearTheme();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ClearTheme(*object.Child(i));
    }
}

// A subclass that overrides this must call it, or its late instances stay without a theme.
void CustomThemePlacer::OnCreate() {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    if (manager && manager->InitialSceneThemingComplete()) {
        PlaceTheme();
    }
}

void ImageThemePlacer::PlaceTheme() {
    ThemeTarget* target = Owner().GetComponent<ThemeTarget>();
    ThemeManager* manager = ThemeManager::GetThemeManager();
    if (!target || !manager) {
        return;
    }
    const GameplayTheme& theme = manager->Theme;
    if (ImageFeature != GameplayThemeFeature::None) {
        // Two checks are needed: the feature may have no value, and its value may be a colour. In
        // either case the property keeps what it had.
        if (auto value = theme.GetFeature(ImageFeature); value && std::holds_alternative<std::string>(*value)) {
            target->SetThemePicture(std::get<std::string>(*value));
        }
    }
    if (ColorFeature != GameplayThemeFeature::None) {
        if (auto value = theme.GetFeature(ColorFeature); value && std::holds_alternative<tivra::Vec4>(*value)) {
            target->SetThemeColor(std::get<tivra::Vec4>(*value));
        }
    }
    if (MaterialFeature != GameplayThemeFeature::None) {
        if (auto value = theme.GetFeature(MaterialFeature); value && std::holds_alternative<std::string>(*value)) {
            target->SetThemeMaterial(std::get<std::string>(*value));
        }
    }
}

// Needs no manager. It goes by which features are set, not by whether a value was ever placed.
void ImageThemePlacer::ClearTheme() {
    ThemeTarget* target = Owner().GetComponent<ThemeTarget>();
    if (!target) {
        return;
    }
    if (ImageFeature != GameplayThemeFeature::None) {
        target->SetThemePicture("");
    }
    if (ColorFeature != GameplayThemeFeature::None) {
        // A colour has no empty value, so clearing gives opaque black.
        target->SetThemeColor(tivra::Vec4(0, 0, 0, 1));
    }
    if (MaterialFeature != GameplayThemeFeature::None) {
        target->SetThemeMaterial("");
    }
}

}  // namespace Halvex::Skill::Games::Themes
