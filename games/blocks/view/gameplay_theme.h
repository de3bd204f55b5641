#pragma once
// The game's look from its theme bundle ("bp_" + the join record's theme in lower case + "_theme"): the piece
// colours, the skies of the start screen and of play, and the combo and streak pictures. Placers on the scene's
// objects take one feature each; the manager walks the scene and tells each to place it, then announces it.

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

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

// A sky: the day picture, and the night one faded over it as the clock runs down.
struct ThemeSky {
    std::string day;
    std::string night;
};

struct GameplayTheme {
    std::string bundle;
    ThemeSky StartBackground;
    std::vector<tivra::Color> PieceColors;
    std::vector<MessageData> StreakMessages;
    std::vector<MessageData> ComboMessages;
    ThemeSky GameplayBackground;

    // Null for text that is no theme; colours are "#rrggbb".
    static std::optional<GameplayTheme> Parse(const std::string& json, std::string bundle);
    // A picture of the theme's bundle (or, failing that, of the scene's), in interface points.
    tivra::SpritePtr Picture(const std::string& name) const;
};

class ThemeManager : public tivra::Component {
public:
    static constexpr const char* OBJECT_NAME = "ThemeManager";
    static ThemeManager* GetThemeManager();

    // None until a theme is loaded.
    std::optional<GameplayTheme> Theme;

    // The theme asset T + "GameplayTheme" of the bundle "bp_" + lower-case T + "_theme"; false when missing.
    bool LoadTheme(const std::string& themeName);
    void ApplyTheme();
    void ClearTheme();
    bool InitialSceneThemingComplete() const { return _initialSceneThemingComplete; }

    static std::string BundleName(const std::string& themeName);
    static std::string AssetName(const std::string& themeName);

private:
    bool _initialSceneThemingComplete = false;
};

class CustomThemePlacer : public tivra::Component {
public:
    virtual void PlaceTheme() = 0;
    virtual void ClearTheme() = 0;

protected:
    // Placers made after the first theme pass theme themselves.
    void OnCreate() override;
};

// The sky behind the screens: the start background until the intro, the gameplay background after it.
class BackgroundControllerThemePlacer : public CustomThemePlacer,
                                        public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<tivra::Image> day, night;
    GameplayThemeFeature feature = GameplayThemeFeature::StartBackground;

    void PlaceTheme() override;
    void ClearTheme() override;
    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnStartIntro(const BaseGameEvent&);
};

}  // namespace Tivra3PrimeTilepath
