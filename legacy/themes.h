#pragma once
// A theme swaps pictures, colours and materials of a scene from one asset. Placers sit on scene objects and say
// which feature each property takes; applying the theme walks the loaded scenes, and placers created later theme
// themselves.

#include <optional>
#include <string>
#include <variant>

#include "engine/core/math.h"
#include "engine/scene/component.h"

// The runtime's general theme framework, apart from the block puzzle's own, larger one.
namespace Halvex::Skill::Games::Themes {

enum class GameplayThemeFeature { None = 0, Background = 1 };

// A picture or material by name, or a colour.
using ThemeValue = std::variant<std::string, tivra::Vec4>;

struct GameplayTheme {
    std::string Background;
    std::optional<ThemeValue> GetFeature(GameplayThemeFeature feature) const;
};

// What a placer themes: an image, or a sprite display.
class ThemeTarget {
public:
    virtual ~ThemeTarget() = default;
    virtual void SetThemePicture(const std::string& picture) = 0;
    virtual void SetThemeColor(tivra::Vec4 color) = 0;
    virtual void SetThemeMaterial(const std::string& material) = 0;
};

class ThemeManager : public tivra::Component {
public:
    static constexpr const char* OBJECT_NAME = "ThemeManager";
    // Not created when missing.
    static ThemeManager* GetThemeManager();

    GameplayTheme Theme;

    void ApplyTheme();
    void ApplyTheme(tivra::SceneObject& object);
    void ClearTheme();
    void ClearTheme(tivra::SceneObject& object);
    bool InitialSceneThemingComplete() const { return _initialSceneThemingComplete; }

private:
    bool _initialSceneThemingComplete = false;
};

class CustomThemePlacer : public tivra::Component {
public:
    virtual void PlaceTheme() = 0;
    virtual void ClearTheme() = 0;

protected:
    void OnCreate() override;
};

// Themes the ThemeTarget on its own object.
class ImageThemePlacer : public CustomThemePlacer {
public:
    GameplayThemeFeature ImageFeature = GameplayThemeFeature::None;
    GameplayThemeFeature ColorFeature = GameplayThemeFeature::None;
    GameplayThemeFeature MaterialFeature = GameplayThemeFeature::None;

    void PlaceTheme() override;
    void ClearTheme() override;
};

class SpriteRendererThemePlacer : public ImageThemePlacer {};

}  // namespace Halvex::Skill::Games::Themes
