#pragma once
// The launcher of a build that runs without the host app: a tile for every game of the registry, the preset
// tournaments of the chosen game, and a launch with a mock load record. It follows the loader's state: shown
// exactly while the runtime is in the container and no score waits to be shown.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"
#include "framework/content/debug_tournament.h"
#include "framework/content/game_data.h"
#include "sdk/loader/debug_customizable_tournament.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

namespace tivra {
class Label;
class Button;
class Scene;
class ScrollView;
}  // namespace tivra

namespace tivra {
class Bundle;
}

namespace Tivra3PrimeAPI {

// A game's tile: its display name; a click runs the callback.
class DebugGameTile : public tivra::Component {
public:
    tivra::Ref<tivra::Button> button;
    tivra::Ref<tivra::Label> gameNameText;
    std::function<void()> callback;
    std::shared_ptr<tivra::Bundle> pictureBundle;

    void Init(const std::string& gameName, std::function<void()> onClick);
    // Puts the game's tile picture (a sprite of its scene bundle) above its name, when it has one.
    void ShowPicture(const std::string& gameName, const std::string& pictureName);
    // The name without "tivra3" and "prime".
    static std::string ParseDisplayName(std::string gameName);
    void Click();
};

// A preset's button.
class DebugTournament : public tivra::Component {
public:
    tivra::Ref<tivra::Button> button;
    tivra::Ref<tivra::Label> releaseGameModeText;
    std::function<void()> callback;

    void Init(const std::string& gameModeName, const std::string& recordString, std::function<void()> onClick);
    void Click();
};

// Keeps a launcher screen to a column, its background filling the sides: on a phone's shape the whole width, on a
// squarer one a portrait column, and on a landscape one a column half again as wide as the screen is high, so that
// its lists show more than a row or two.
class LauncherColumn : public tivra::Component {
public:
    float minWidth = 540;

    // The column's width in canvas points on a canvas of `size`.
    static float WidthFor(tivra::Vec2 size, float minWidth);

protected:
    void OnUpdate() override;
};

// The launcher's backdrop: a night-sky gradient over the whole screen.
void AddLauncherSky(tivra::Ui parent);

class DebugStartScreen : public tivra::Component {
public:
    struct DebugTournamentEntry {
        tivra::Ref<DebugTournament> TournamentEntry;
        TivProto::DebugTournament TournamentData;
    };

    // The mock load record of launches from here: ids of a test entry, app identity and a payout table.
    std::string mockJoinResponse;
    tivra::Ref<tivra::SceneObject> gamesPanel;
    tivra::Ref<tivra::SceneObject> tournamentGroupPanel;
    tivra::Ref<tivra::SceneObject> tournamentPanel;
    tivra::Ref<tivra::SceneObject> gamesContainer;
    tivra::Ref<tivra::SceneObject> tournamentContainer;
    tivra::Ref<tivra::SceneObject> gamePanelBackButton;
    // The record-key editor of custom tournaments and the rows it fills.
    tivra::Ref<tivra::SceneObject> customPanel;
    tivra::Ref<tivra::SceneObject> customContainer;
    tivra::Ref<DebugCustomizableTournament> customTournament;
    tivra::Ref<tivra::Label> GameName;
    // The lists that scroll (games, presets, record keys); each new list starts at its top.
    std::vector<tivra::Ref<tivra::ScrollView>> scrollRects;
    std::vector<DebugTournamentEntry> debugTournamentEntries;
    bool hasMultipleGames = false;
    std::shared_ptr<TivProto::GameData> currentGameData;

    // Builds the launcher's panels on a canvas of their own, kept across scenes.
    static DebugStartScreen* Build(tivra::Scene& scene);

    void Initialize();
    void PopulateGames(const std::vector<std::shared_ptr<TivProto::GameData>>& games);
    void PopulateTournaments(const std::shared_ptr<TivProto::GameData>& gameData);
    void ShowGamePanel();
    // The editor of the current game's record keys in place of its presets, and back.
    void ShowCustomPanel();
    void ShowTournamentPanel();
    void PlayGame(const std::shared_ptr<TivProto::GameData>& gd, tivra::Value joinRecord, tivra::Value startRecord,
                  const TivProto::DebugTournament* debugTournament);
    // Fits a launch's test entry to the tournament of its join record: the record's player count as the entry's
    // slots, and a tournament instance of its own for every launch, whose id's prefix names the variable and
    // progressive schemes to the local server (which takes an entry only once, and keeps a finished tournament).
    static void FitEntryToTournament(tivra::Value& entry, const tivra::Value& joinRecord);
    static std::string InjectBrand(const std::string& json, const std::string& brand);
    void AppAction(const std::string& actionJson);

    // The start record of the launch made here, which the desktop host answers the game's request with.
    static tivra::Value& PendingStartRecord();
    // The app action of the launcher's daily lockers button: the host that serves the backend sets its
    // credentials; without them it is a bare daily action.
    static std::string& DailyRewardsAction();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnStateChanged(Tivra3PrimeContainerCommonLoader::ContainerState state);
    tivra::Routine LayoutFix();
    bool initialized = false;
};

}  // namespace Tivra3PrimeAPI
