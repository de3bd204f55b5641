#pragma once
// The game's look from its theme bundle ("bp_" + the join record's theme in lower case + "_theme"): the piece
// colours, the skies of the start screen and of play, and the combo and streak pictures. Placers on the scene's
// objects take one feature each; the manager walks the scene and tells each to place it, then announces it.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"
#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {

enum class GameplayThemeFeature {
    None = 0,
    StartBackground = 1,
    PieceColors = 2,
    HUDView = 3,
    GameplayView = 4,
    TimesUp = 5,
    StreakMessages = 6,
    ComboMessages = 7,
    GameplayBackground = 8,
    PiecesMobileLayout = 9,
    PiecesDesktopLayout = 10,
    RegisteredSoundEffectList = 11,
    RegisteredSoundMusicList = 12,
};

// One entry of a theme's message pictures: a combo of Count lines, or a streak of at least Count.
struct MessageData {
    int Count = 0;
    std::string Message;
};

struct GameplayTheme;

// A template of a theme: the name of a builder of the game's, and the pictures it dresses its objects with (a
// sky's day and night).
struct ThemeTemplate {
    std::string Template;
    std::string Day, Night;
    bool Empty() const { return Template.empty(); }
};

// The game's template builders by name: each builds its objects under the root it is given.
class ThemeTemplates {
public:
    using Builder = std::function<void(tivra::SceneObject& root, const GameplayTheme& theme, const ThemeTemplate&)>;
    static void Register(const std::string& name, Builder builder);
    static const Builder* Find(const std::string& name);
};

// A theme's value for one feature, of whatever kind that feature holds; empty for None.
using ThemeFeatureValue =
    std::variant<std::monostate, const ThemeTemplate*, const std::vector<tivra::Color>*,
                 const std::vector<MessageData>*, const std::vector<Tivra3PrimeLegacy::SoundClip>*, tivra::SpritePtr,
                 tivra::Color, tivra::MaterialPtr>;

struct GameplayTheme {
    std::string bundle;
    ThemeTemplate StartBackground;
    std::vector<tivra::Color> PieceColors;
    ThemeTemplate HUDView, GameplayView, TimesUp;
    std::vector<MessageData> StreakMessages;
    std::vector<MessageData> ComboMessages;
    ThemeTemplate GameplayBackground, PiecesMobileLayout, PiecesDesktopLayout;
    // Clips of the theme's bundle, registered with the sound manager under their names.
    std::vector<Tivra3PrimeLegacy::SoundClip> RegisteredSoundEffectList, RegisteredSoundMusicList;

    // Null for text that is no theme; colours are "#rrggbb".
    static std::optional<GameplayTheme> Parse(const std::string& json, std::string bundle);
    // The value of a feature; empty for None or a number that is no feature.
    ThemeFeatureValue GetFeature(GameplayThemeFeature feature) const;
    // The template of a template feature; null for any other feature.
    const ThemeTemplate* GetTemplate(GameplayThemeFeature feature) const;
    // A picture of the theme's bundle (or, failing that, of the scene's), in interface points.
    tivra::SpritePtr Picture(const std::string& name) const;
};

class ThemeLoader;

class ThemeManager : public tivra::Component {
public:
    static constexpr const char* kObjectName = "ThemeManager";
    static ThemeManager* GetThemeManager();
    // The loader beside the manager.
    static ThemeLoader* GetThemeLoader();

    // None until a theme is set.
    std::optional<GameplayTheme> Theme;

    void ApplyTheme();
    void ClearTheme();
    bool InitialSceneThemingComplete() const { return _initialSceneThemingComplete; }

    // A theme T lives in the bundle "bp_" + lower-case T + "_theme" as the asset of AssetName(T).
    static std::string BundleName(const std::string& themeName);
    static std::string AssetName(const std::string& themeName);

private:
    bool _initialSceneThemingComplete = false;
};

// Reads theme assets out of bundles: one the entry has loaded, or else one the build carries.
class ThemeLoader : public tivra::Component {
public:
    // None, with an error logged, when the bundle or the asset is missing or the asset is no theme.
    static std::optional<GameplayTheme> LoadAssetFromBundle(const std::string& bundleName,
                                                            const std::string& assetName);
    std::optional<GameplayTheme> LoadTheme(const std::string& bundleName, const std::string& assetName) const {
        return LoadAssetFromBundle(bundleName, assetName);
    }
    // The theme that the scene starts with, from the build's own bundles, before the entry has loaded any.
    static std::optional<GameplayTheme> LoadBuiltTheme(const std::string& bundleName, const std::string& assetName);
};

class CustomThemePlacer : public tivra::Component {
public:
    virtual void PlaceTheme() = 0;
    virtual void ClearTheme() = 0;

protected:
    // Placers made after the first theme pass theme themselves.
    void OnCreate() override;
};

// Places the theme's template of one feature as a child of its object, and replaces it on each theme pass.
class SceneObjectThemePlacer : public CustomThemePlacer {
public:
    GameplayThemeFeature ObjectFeature = GameplayThemeFeature::None;
    // Told of every instance placed, after its initialisation call: whoever wires into a template wires again.
    std::function<void(tivra::SceneObject& placed)> onPlaced;

    void PlaceTheme() override;
    void ClearTheme() override;
    tivra::SceneObject* ThemeObject() const { return _themeObject.TryGet(); }
    // Gives each component of a placed template its initialisation call, which the runtime's own pass came too
    // early for.
    static void SendInitializationMessage(tivra::SceneObject& object);

protected:
    // Placed by its owner, not by its creation.
    void OnCreate() override {}

private:
    tivra::Ref<tivra::SceneObject> _themeObject;
};

// Sets the picture, the colour and the material of the image on its object from the theme's features; None
// leaves that property as it is. A feature that holds something else is logged and left alone.
class ImageThemePlacer : public CustomThemePlacer {
public:
    GameplayThemeFeature ImageFeature = GameplayThemeFeature::None;
    GameplayThemeFeature ColorFeature = GameplayThemeFeature::None;
    GameplayThemeFeature MaterialFeature = GameplayThemeFeature::None;

    void PlaceTheme() override;
    // No picture, opaque black and no material, each only where a feature is set.
    void ClearTheme() override;
};

// The same for the sprite renderer on its object.
class SpriteRendererThemePlacer : public CustomThemePlacer {
public:
    GameplayThemeFeature ImageFeature = GameplayThemeFeature::None;
    GameplayThemeFeature ColorFeature = GameplayThemeFeature::None;
    GameplayThemeFeature MaterialFeature = GameplayThemeFeature::None;

    void PlaceTheme() override;
    void ClearTheme() override;
};

// Registers the theme's sound and music clips with the scene's sound manager. A clip that the theme passed before
// already registered stays as it is, so a tune that plays goes on through a second pass.
class RegisteredSoundListThemePlacer : public CustomThemePlacer {
public:
    void PlaceTheme() override;
    void ClearTheme() override;

private:
    std::vector<Tivra3PrimeLegacy::SoundClip> _baseSoundManagerSFXList, _baseSoundManagerMusicList;
};

// The sky behind the screens: the start background until the intro, the gameplay background after it.
class BackgroundControllerThemePlacer : public tivra::Component,
                                        public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    static constexpr int kGameplayBackgroundDelayMs = 450;

    void OnComponentsInitialized() override;
    SceneObjectThemePlacer* Placer() const { return _goThemePlacer.TryGet(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    tivra::Ref<SceneObjectThemePlacer> _goThemePlacer;
    bool listening = false;
    void OnStartIntro(const StartIntroEvent&);
};

}  // namespace Tivra3PrimeTilepath
